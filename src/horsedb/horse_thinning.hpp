// The thinning of the horse file: which horses the deletion of the database management window
// removes, by the date of their latest run or by their overall ability index.
#pragma once

#include <vector>

#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

enum class ThinningRule {
    by_date,   // removed when the latest run is on or before the limit ("YYMM.DD"), or none
    by_level,  // removed when the overall index is at or below the limit; "****" reads 0
};

bool thinned_out(const HorseRecord& record, ThinningRule rule, double limit);

// The records that stay, in table order.
std::vector<HorseRecord> records_kept(const std::vector<HorseRecord>& records, ThinningRule rule,
                                      double limit);

}  // namespace turvane::horsedb
