// The relatives list ("K" at the runner menu): the horses of the database out of the same dam as
// the current horse, then those by the same sire out of a mare by the same dam's sire, paged
// every 18 lines on the main screen.
#pragma once

#include "app/program.hpp"

namespace turvane::race {

inline constexpr int kRelativesPageLines = 18;

// Lists the relatives of current_record's horse from UID.BAS, each with its indices from
// HorseTable; a horse absent from HorseTable is not listed. Without an ID record of its own the
// horse gets only the line saying its pedigree is not registered.
void relatives_list(app::Program& program);

}  // namespace turvane::race
