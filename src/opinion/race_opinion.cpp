/*
 * Builds one race's second opinion from raw features: each runner is standardised with the
 * coefficients, scored by win_chances, ranked by chance and given its two strongest reasons. A
 * feature's effect for a runner is its weight times the distance of the runner's standardised
 * value from the field's average, the part of its score that differs from an average runner.
 */
#include "opinion/race_opinion.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace turvane::opinion {

RaceOpinion race_opinion(const std::vector<Features>& raw, const Coefficients& c) {
    RaceOpinion opinion;
    opinion.features = raw;
    opinion.source = c.source;
    opinion.races = c.races;
    std::vector<Vector> z;
    for (const Features& x : raw) {
        z.push_back(standardised(x, c));
    }
    const Vector weights(c.weight.begin(), c.weight.end());
    const Vector chances = win_chances(z, weights);
    Vector average(kFeatureCount, 0.0);
    for (const Vector& row : z) {
        for (std::size_t f = 0; f < row.size(); ++f) {
            average[f] += row[f] / static_cast<double>(z.size());
        }
    }
    for (std::size_t r = 0; r < z.size(); ++r) {
        RunnerOpinion runner;
        runner.win_chance = chances[r];
        std::array<double, kFeatureCount> effect{};
        for (std::size_t f = 0; f < effect.size(); ++f) {
            effect[f] = weights[f] * (z[r][f] - average[f]);
        }
        std::array<int, kFeatureCount> features{};
        std::iota(features.begin(), features.end(), 0);
        // stable_sort puts lower feature numbers first among equal magnitudes, and ties in chance
        // keep card order in the ranking below. With effects 0.4, −0.7 and 0.1 on features 0 to 2
        // and the rest smaller, the reasons are feature 1 "−" then feature 0 "+".
        std::stable_sort(features.begin(), features.end(), [&](int a, int b) {
            return std::abs(effect[static_cast<std::size_t>(a)]) >
                   std::abs(effect[static_cast<std::size_t>(b)]);
        });
        for (std::size_t i = 0; i < runner.reasons.size(); ++i) {
            runner.reasons[i] =
                Reason{features[i], effect[static_cast<std::size_t>(features[i])] >= 0};
        }
        opinion.runners.push_back(runner);
    }
    opinion.order.resize(opinion.runners.size());
    std::iota(opinion.order.begin(), opinion.order.end(), 0);
    std::stable_sort(opinion.order.begin(), opinion.order.end(), [&](int a, int b) {
        return chances[static_cast<std::size_t>(a)] > chances[static_cast<std::size_t>(b)];
    });
    for (std::size_t i = 0; i < opinion.order.size(); ++i) {
        opinion.runners[static_cast<std::size_t>(opinion.order[i])].rank = static_cast<int>(i) + 1;
    }
    return opinion;
}

Text reason_text(const Reason& reason) {
    return Text(feature_label(reason.feature)) + (reason.for_runner ? U" +" : U" −");
}

}  // namespace turvane::opinion
