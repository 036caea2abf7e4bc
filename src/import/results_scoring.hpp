// The scoring that follows the results import: the runner results of each day they hold are
// set against the predictions recorded for that day, and the day's scores written beside them.
// A day without predictions is left alone.
#pragma once

#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "import/results_files.hpp"
#include "scorecard/race_scoring.hpp"

namespace turvane::import {

// The races of the runner results, each with its runners' horse numbers, finishing places and
// popularity, in file order.
std::vector<scorecard::RaceResult> race_results_of(const std::vector<RunnerResultLine>& runners);

// Scores every day of the results that has predictions; returns the races scored.
base::Result<int> score_recorded_predictions(const base::DataFolder& data,
                                             const std::vector<RunnerResultLine>& runners);

}  // namespace turvane::import
