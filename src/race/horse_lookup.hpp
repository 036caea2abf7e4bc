// The 成績参照 button: look a horse up by the beginning of its name and show its result table and
// notebook entries, asking again until the answer is empty.
#pragma once

#include "app/program.hpp"

namespace turvane::race {

// The first record of the table whose name begins with `typed` (hiragana already converted), or 0.
std::size_t find_horse_by_prefix(const horsedb::HorseTable& horses, base::TextView typed);

void horse_lookup_click(app::Program& program);

}  // namespace turvane::race
