// How well the second opinion's chances were kept: the recorded win chances of the scored races'
// runners in bands, each band's mean chance against how often its runners won (with the Wilson
// interval of that share).
#pragma once

#include <vector>

#include "opinion/opinion_fit.hpp"
#include "scorecard/scorecard.hpp"

namespace turvane::opinion {

struct CalibrationBand {
    double from = 0;  // the band's chances, from (included) to (excluded), 0 to 1
    double to = 0;
    int runners = 0;
    double mean_chance = 0;
    scorecard::ShareFigure won;  // the band's winners among its runners
};

// The bands 0-5 %, 5-10 %, 10-15 %, 15-20 %, 20-30 % and 30 % up, the empty ones included.
std::vector<CalibrationBand> calibration(const std::vector<TrainingRace>& races);

}  // namespace turvane::opinion
