// Spearman's rank correlation, ties sharing their ranks: the demo's survey and the scorecard's
// per-race figures both rest on it.
#include <gtest/gtest.h>

#include <vector>

#include "scorecard/rank_correlation.hpp"

namespace turvane::scorecard {
namespace {

struct RankCase {
    std::vector<double> x;
    std::vector<double> y;
    double rho;
};

TEST(RankCorrelation, Spearman) {
    const std::vector<RankCase> cases = {
        {{1, 2, 3, 4}, {10, 20, 30, 40}, 1.0},
        {{1, 2, 3, 4}, {40, 30, 20, 10}, -1.0},
        {{1, 2, 3, 4}, {1, 4, 9, 16}, 1.0},         // any increasing function
        {{1, 2, 3, 4, 5}, {2, 1, 4, 3, 5}, 0.8},    // 1 - 6·4 / (5·24)
        {{1, 1, 2, 2}, {1, 2, 3, 4}, 0.894427191},  // ties share their ranks
        {{1, 2, 3}, {5, 5, 5}, 0.0},                // one side constant
        {{1}, {1}, 0.0},
    };
    for (const RankCase& c : cases) {
        EXPECT_NEAR(spearman(c.x, c.y), c.rho, 1e-9);
    }
    EXPECT_EQ(average_ranks({3, 1, 3, 2}), (std::vector<double>{3.5, 1, 3.5, 2}));
}

}  // namespace
}  // namespace turvane::scorecard
