// A recorded prediction against its race's finish. The top pick is the first row with an
// estimated time; it won when it finished first (in a dead heat every first counts). The winner
// is in the top three when one of the first three rows with an estimate finished first. The
// rank correlation (Spearman) is taken between predicted rank and finishing place over the
// runners with an estimate that finished; a runner without an estimate, a non-finisher and a
// runner missing from the results are left out of it. The favourite order is the market's:
// every runner of the results by popularity, whether the program rated it or not, scored the
// same way, so the favourite is the most popular runner of the whole field. The second
// opinion's order, when it was recorded, is scored over every runner it gave a chance that has
// a result line.
#pragma once

#include <optional>
#include <vector>

#include "scorecard/prediction_file.hpp"

namespace turvane::scorecard {

struct RunnerResult {
    int horse_number = 0;
    int finish_position = 0;  // 0: did not finish
    int popularity = 0;       // 0: not given
};

struct RaceResult {
    Text date;  // "YYYYMMDD"
    Text course;
    int race_no = 0;
    std::vector<RunnerResult> runners;
};

// Nothing when no runner of the prediction had an estimate or none of them has a result line.
std::optional<RaceScore> score_race(const RacePrediction& prediction, const RaceResult& result);

// The day's predictions that have a result, each scored, in the order of the predictions.
std::vector<RaceScore> score_day(const std::vector<RacePrediction>& predictions,
                                 const std::vector<RaceResult>& results);

}  // namespace turvane::scorecard
