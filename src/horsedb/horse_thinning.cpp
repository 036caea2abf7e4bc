/*
 * Decides for each record whether the deletion removes it, by the latest run's date value or the
 * overall index against one limit, and copies the survivors in table order.
 */
#include "horsedb/horse_thinning.hpp"

#include "horsedb/latest_run_order.hpp"

namespace turvane::horsedb {

bool thinned_out(const HorseRecord& record, ThinningRule rule, double limit) {
    const double value = rule == ThinningRule::by_date
                             ? latest_run_value(record)
                             : base::numeric_value(record.overall_index());
    // A value equal to the limit is removed as well, not kept.
    return limit >= value;
}

std::vector<HorseRecord> records_kept(const std::vector<HorseRecord>& records, ThinningRule rule,
                                      double limit) {
    std::vector<HorseRecord> kept;
    kept.reserve(records.size());
    for (const HorseRecord& record : records) {
        if (!thinned_out(record, rule, limit)) {
            kept.push_back(record);
        }
    }
    return kept;
}

}  // namespace turvane::horsedb
