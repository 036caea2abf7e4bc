// The recomputation of a whole horse table: every record in file order, into a new table that
// holds the recomputed file's bytes (its records are decoded when first used, like a loaded one).
// The records are recomputed over the processor's cores (chunks_in_order.hpp).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/record_recompute.hpp"

namespace turvane::horsedb {

// The recomputed table: its records are the bytes of the recomputed file (decoded when first
// used, like a loaded table's), and it keeps the old table's path.
using RecomputedHorses = HorseTable;

// What the caller follows of a recomputation as it goes.
struct RecomputeProgress {
    // Called once record i (1 to horse_count) is done.
    std::function<void(std::size_t)> after_record;
    // Given the recomputed file's bytes in order, a part at a time as they are made.
    std::function<void(std::string_view)> file_part;
};

// Recomputes records 1 to horse_count for the day.
RecomputedHorses recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                       const RecomputeProgress& progress = {});

}  // namespace turvane::horsedb
