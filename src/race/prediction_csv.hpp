// The prediction table of an analysed race as a CSV table: the race's date, course and number,
// then every column of the table, one row per runner in predicted order.
#pragma once

#include <vector>

#include "app/day_settings.hpp"
#include "base/csv_table.hpp"
#include "race/prediction_table.hpp"

namespace turvane::race {

// The table's shown figures as numbers: an index column as its tenth (the table's "*****" a blank
// cell), the estimated time in seconds, the recent-run column as its months and its form mark.
base::CsvTable prediction_csv(const app::DaySettings& settings, bool dirt,
                              const std::vector<PredictionRow>& rows);

}  // namespace turvane::race
