// LDLOOK: the notebook entries of a horse, printed under its result table, or in marker mode only
// whether the horse has any (the prediction table marks such runners with " ☆").
#pragma once

#include "app/program.hpp"

namespace turvane::race {

// The key of a horse in the notebook: the first nine characters of its name field.
base::Text notebook_key(base::TextView horse_name);

// Display mode (marker_mode 0): prints the entries of current_record's horse on the main screen,
// or "   　特記事項無し" when it has none.
// Marker mode (marker_mode 1): prints nothing and returns " ☆" when a notebook line carries
// `marker_key`, else the empty text.
base::Text LDLOOK(app::Program& program, base::TextView marker_key = {});

}  // namespace turvane::race
