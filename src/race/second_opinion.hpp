// The second opinion of the analysed race: the conditional logit's win chances of the card's
// runners, from the features the horse file and the ID file give before the race day and the
// program's own estimated times, weighed by the folder's coefficients (or the shipped defaults).
#pragma once

#include <optional>
#include <vector>

#include "horsedb/horse_file.hpp"
#include "opinion/coefficients.hpp"
#include "race/analysis.hpp"

namespace turvane::race {

// `race_date` is "YYMM.DD"; nothing for a race without runners.
std::optional<opinion::RaceOpinion> second_opinion(const Analysis& analysis,
                                                   base::TextView race_date,
                                                   const horsedb::HorseTable& horses,
                                                   const horsedb::IdTable& ids,
                                                   const opinion::Coefficients& coefficients);

}  // namespace turvane::race
