// The date of a horse's latest run and the order of the horse file by it, oldest first, as the
// deletion and the sort of the database management window read them.
#pragma once

#include <vector>

#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

// The race date of run slot 1, "YYMM.DD": question marks or asterisks when the horse has no run.
inline constexpr Field latest_run_date{83, 7};

// The numeric value of the latest run's date ("0812.28" -> 812.28); 0 without a run.
double latest_run_value(const HorseRecord& record);

// The records ordered by the date of their latest run, oldest first; records run on one day keep
// their order. Real dates (month 1-12, day 1-31) of the century's years 0 to current_yy are
// ordered; every other record (no run, a date of the 1990s or after current_yy) comes first in its
// old order, so the result always holds every record.
std::vector<HorseRecord> ordered_by_latest_run(std::vector<HorseRecord> records, int current_yy);

}  // namespace turvane::horsedb
