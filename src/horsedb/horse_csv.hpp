// The horse database as CSV tables: one row per horse (name, pedigree, trainer, indices, runs) and
// one row per run of every horse, each field as a plain number, a date or a short label.
#pragma once

#include "base/csv_table.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::horsedb {

// One row per HorseRecord in file order. Sex, pedigree and trainer come from the last IdRecord
// of the same name (the provisional header's own where there is none); the indices are blank
// until the first recomputation and where no run counted.
base::CsvTable horses_csv(const HorseTable& horses, const IdTable& ids);

// One row per dated run slot, the horses in file order and each horse's runs latest first.
base::CsvTable runs_csv(const HorseTable& horses);

// The same tables of the folder's UDATA.BAS (and UID.BAS, when it is there), or the message of a
// file the load refuses.
base::Result<base::CsvTable> horses_csv(const base::DataFolder& data);
base::Result<base::CsvTable> runs_csv(const base::DataFolder& data);

// The race time in seconds ("1345" is 94.5); nothing for a horse that did not finish or a field
// that is not four digits.
std::optional<double> race_time_seconds(base::TextView race_time);

}  // namespace turvane::horsedb
