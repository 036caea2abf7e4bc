// The 削除 button of the database management window: thins out the horse file, removing every
// horse whose latest run is on or before a date or whose overall index is at or below a level,
// once the user has seen how many go and confirmed. A declined confirmation writes nothing; the
// program's horse table stays as it was loaded.
#pragma once

#include "app/program.hpp"

namespace turvane::maint {

void 削除_click(app::Program& program);

}  // namespace turvane::maint
