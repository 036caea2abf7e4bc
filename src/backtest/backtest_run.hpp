// The backtest: an archive of race days replayed into a data folder as a user keeping the
// database current would have run them, day by day in date order, each prediction recorded and
// scored. For each day:
//   - the horse data import, its course data computation answered as in course_data_answers.hpp
//     (month mode back to the oldest new run) and the recomputation;
//   - for every race of every course of the day, the meeting import of the course and "R" with
//     the going box set from the day's race results (provider going 0 -> "1", 1 -> "2", 2 and
//     3 -> "3") and both running-style boxes at "2", which records the prediction;
//   - the results import, on the day after (the course data computation takes past days only),
//     with the computation in day mode for the day's courses, merged, and the recomputation; the
//     import scores the day.
// Days before `from` are imported as history, not analysed; days after `to` are left out; a day
// missing a file is reported and skipped, before anything of it is copied. A day the horse file
// already holds runs of (on or before its newest run) is passed over, so a folder made from the
// first months of a season takes the rest of the season's archive without importing a day twice.
//
// A run under way keeps a marker file in the folder; a run killed on the way leaves it, and the
// next run first undoes the killed run's history entry, so that it replays from where the killed
// run began and gives the figures of a run never interrupted.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "scorecard/prediction_file.hpp"

namespace turvane::backtest {

inline constexpr std::string_view kRunMarkerName = "BACKTEST.RUN";

struct BacktestOptions {
    std::optional<base::CalendarDate> from;
    std::optional<base::CalendarDate> to;
};

struct BacktestReport {
    int scored_days = 0;
    int history_days = 0;
    int skipped_days = 0;  // a file missing
    int held_days = 0;     // already in the horse file
    int analysed_races = 0;
    std::vector<scorecard::RaceScore> scores;  // the races of the scored days
};

using Progress = std::function<void(const std::string&)>;

// Refused when the folder is not a database to import into, or an import is refused (its status
// line says why); the days before it stay imported.
base::Result<BacktestReport> run_backtest(const std::filesystem::path& archive,
                                          const base::DataFolder& data,
                                          const BacktestOptions& options,
                                          const Progress& progress = {});

}  // namespace turvane::backtest
