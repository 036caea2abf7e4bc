// The record of an analysed race that the scorecard keeps: the race, the boxes the analysis ran
// with, and every runner in predicted order with its horse number, name and estimated time, and
// with the second opinion's rank, win chance and features when the analysis worked them out.
#pragma once

#include "app/day_settings.hpp"
#include "race/analysis.hpp"
#include "scorecard/prediction_file.hpp"

namespace turvane::race {

scorecard::RacePrediction prediction_record(const Analysis& analysis,
                                            const app::DaySettings& settings);

}  // namespace turvane::race
