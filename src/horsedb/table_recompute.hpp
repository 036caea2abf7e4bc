// The recomputation of a whole horse table: every record in file order, into a new table that
// keeps the old table's path.
#pragma once

#include <cstddef>
#include <functional>

#include "horsedb/horse_file.hpp"
#include "horsedb/record_recompute.hpp"

namespace turvane::horsedb {

// Called once record i (1 to horse_count) is recomputed, for the progress shown meanwhile.
using AfterRecord = std::function<void(std::size_t)>;

// Recomputes records 1 to horse_count for the day.
HorseTable recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                 const AfterRecord& after_record = {});

}  // namespace turvane::horsedb
