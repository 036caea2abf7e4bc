#include "opinion/conditional_logit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace turvane::opinion {
namespace {

// Races drawn from the model itself: features standard normal, the winner drawn from the chances
// the true coefficients give.
std::vector<LogitRace> simulated_races(const Vector& truth, int races, int field, unsigned seed) {
    std::mt19937 random(seed);
    const auto uniform = [&] { return (random() + 0.5) / 4294967296.0; };
    const auto normal = [&] {
        return std::sqrt(-2 * std::log(uniform())) * std::cos(6.283185307179586 * uniform());
    };
    std::vector<LogitRace> out;
    for (int r = 0; r < races; ++r) {
        LogitRace race;
        for (int i = 0; i < field; ++i) {
            Vector x;
            for (std::size_t f = 0; f < truth.size(); ++f) {
                x.push_back(normal());
            }
            race.runners.push_back(x);
        }
        const Vector p = win_chances(race.runners, truth);
        double draw = uniform();
        race.winner = field - 1;
        for (int i = 0; i < field; ++i) {
            draw -= p[static_cast<std::size_t>(i)];
            if (draw < 0) {
                race.winner = i;
                break;
            }
        }
        out.push_back(std::move(race));
    }
    return out;
}

TEST(ConditionalLogit, FitFindsTheCoefficientsOfSimulatedRaces) {
    const Vector truth{0.8, -0.5, 0.3, 0.0};
    const auto races = simulated_races(truth, 3000, 12, 7);
    const LogitFit fit = fit_conditional_logit(races, 4, 0.01);
    ASSERT_TRUE(fit.converged);
    for (std::size_t f = 0; f < truth.size(); ++f) {
        SCOPED_TRACE(f);
        EXPECT_GT(fit.standard_errors[f], 0.01);
        EXPECT_LT(fit.standard_errors[f], 0.06);
        EXPECT_LT(std::abs(fit.coefficients[f] - truth[f]), 3 * fit.standard_errors[f]);
    }
    // The fit is at least as likely as the truth on the races it was fitted on.
    EXPECT_GE(fit.log_likelihood / 3000, mean_log_likelihood(races, truth) - 1e-9);
}

TEST(ConditionalLogit, RidgeKeepsAConstantFeatureAtZero) {
    auto races = simulated_races({0.5, 0.0}, 400, 8, 3);
    for (LogitRace& race : races) {
        for (Vector& x : race.runners) {
            x[1] = 2.0;  // the same for every runner: no information
        }
    }
    const LogitFit fit = fit_conditional_logit(races, 2, 1.0);
    EXPECT_TRUE(fit.converged);
    EXPECT_NEAR(fit.coefficients[1], 0.0, 1e-9);
    EXPECT_NEAR(fit.coefficients[0], 0.5, 0.25);
}

TEST(ConditionalLogit, ChancesSumToOneAndSurviveLargeScores) {
    const Vector p = win_chances({{1000.0}, {999.0}, {-1000.0}}, {1.0});
    ASSERT_EQ(p.size(), 3u);
    EXPECT_NEAR(p[0] + p[1] + p[2], 1.0, 1e-12);
    EXPECT_NEAR(p[0], 1 / (1 + std::exp(-1.0)), 1e-12);
    EXPECT_EQ(p[2], 0.0);
    EXPECT_TRUE(win_chances({}, {1.0}).empty());
    // Every runner alike: the winner's chance is one in the field.
    EXPECT_NEAR(mean_log_likelihood({{{{0.0}, {0.0}, {0.0}, {0.0}}, 2}}, {3.0}), std::log(0.25),
                1e-12);
}

}  // namespace
}  // namespace turvane::opinion
