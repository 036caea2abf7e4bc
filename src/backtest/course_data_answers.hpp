// The answers a user keeping the database current gives to the course data computation that the
// horse data and results imports start: after the horse data import, month mode from the month of
// the oldest run the import brought that the horse file did not hold; after the results import,
// day mode for the day's courses. Both end by merging the new rows, so the recomputation follows.
#pragma once

#include <optional>
#include <vector>

#include "base/clock.hpp"
#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"
#include "import/horse_data_file.hpp"
#include "import/results_files.hpp"

namespace turvane::backtest {

using Answers = std::vector<std::optional<base::Text>>;

// How many months before today's month the oldest new run lies (0 to 24, older runs taking 24): a
// delivered run is new when the horse file holds no run of that horse on that day at that course.
// Nothing when every delivered run is already held.
std::optional<int> months_back_to_new_runs(const horsedb::HorseTable& horses,
                                           const std::vector<import::HorseDataLine>& delivered,
                                           base::CalendarDate today);

// The days and courses of the runner results, "YYMM.DDCC", each once, in file order.
std::vector<base::Text> result_entries(const std::vector<import::RunnerResultLine>& runners);

// Month mode over `months_back` months, no listing of the new rows, merge.
Answers month_mode_answers(int months_back);
// Day mode for the entries (none: nothing computed, the merge still made so that the indices are
// recomputed), the computation confirmed, no listing, merge.
Answers day_mode_answers(const std::vector<base::Text>& entries);

}  // namespace turvane::backtest
