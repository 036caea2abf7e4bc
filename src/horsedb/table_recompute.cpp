/*
 * Builds a new table by recomputing each record, in order, for the day, reporting the running
 * count after each, and keeps the source table's path.
 */
#include "horsedb/table_recompute.hpp"

namespace turvane::horsedb {

HorseTable recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                 const AfterRecord& after_record) {
    std::vector<HorseRecord> records;
    records.reserve(horses.horse_count());
    for (const HorseRecord& record : horses.records()) {
        records.push_back(recompute_record(record, day));
        if (after_record)
            after_record(records.size());
    }
    HorseTable table(std::move(records));
    table.set_path(horses.path());
    return table;
}

}  // namespace turvane::horsedb
