/*
 * Ability classes: above 1000 is class 1, then one class per ten points down to class 11, which
 * spans 900 to 910; anything lower is 12, except zero, which gives 0.
 */
#include "horsedb/ability_ranking.hpp"

#include <gtest/gtest.h>

namespace turvane::horsedb {
namespace {

TEST(AbilityClass, BandsOfTenFromTheTopAndTheWideClassesAtTheEnds) {
    const std::pair<long long, int> cases[] = {
        {1200, 1}, {1001, 1}, {1000, 2}, {991, 2},  {990, 3}, {981, 3}, {951, 6}, {950, 7},
        {911, 10}, {910, 11}, {900, 11}, {899, 12}, {1, 12},  {-5, 12}, {0, 0},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(ability_class(value), expected) << value;
    }
}

}  // namespace
}  // namespace turvane::horsedb
