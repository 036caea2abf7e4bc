// The second opinion of one race: each runner's win chance from the conditional logit, the
// runners in order of it, and for each runner the two features that move its chance most against
// the field's average, with the way they move it.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "opinion/coefficients.hpp"
#include "opinion/runner_features.hpp"

namespace turvane::opinion {

struct Reason {
    int feature = 0;
    bool for_runner = true;  // the feature raises its chance ("+"), else lowers it ("−")
};

struct RunnerOpinion {
    double win_chance = 0;
    int rank = 0;  // 1 for the likeliest
    std::array<Reason, 2> reasons{};
};

struct RaceOpinion {
    std::vector<RunnerOpinion> runners;  // in card order
    std::vector<int> order;              // indices into runners, likeliest first
    std::vector<Features> features;      // the raw features, in card order
    std::string source;                  // the coefficients' source
    int races = 0;                       // the races they were fitted on
};

RaceOpinion race_opinion(const std::vector<Features>& raw, const Coefficients& c);

// "騎手 +", "近3走 −".
Text reason_text(const Reason& reason);

}  // namespace turvane::opinion
