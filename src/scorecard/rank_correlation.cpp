/*
 * average_ranks turns values into 1-based ranks, with ties sharing their average place, and
 * spearman applies Pearson's formula to the ranks of the first n pairs.
 */
#include "scorecard/rank_correlation.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace turvane::scorecard {

// Values {10,30,10} sort to the indices 0, 2, 1. The two tied 10s share places 1 and 2, so the
// result is {1.5, 3, 1.5}.
std::vector<double> average_ranks(const std::vector<double>& values) {
    std::vector<std::size_t> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) {
            ++j;
        }
        const double rank = (static_cast<double>(i) + static_cast<double>(j)) / 2.0 + 1.0;
        for (std::size_t k = i; k <= j; ++k) {
            ranks[order[k]] = rank;
        }
        i = j + 1;
    }
    return ranks;
}

double spearman(const std::vector<double>& x, const std::vector<double>& y) {
    // When the lengths differ, the extra values on the longer side are ignored.
    const std::size_t n = std::min(x.size(), y.size());
    if (n < 2) {
        return 0.0;
    }
    const std::vector<double> rx = average_ranks(std::vector<double>(x.begin(), x.begin() + n));
    const std::vector<double> ry = average_ranks(std::vector<double>(y.begin(), y.begin() + n));
    // Ranks 1..n average to (n+1)/2 even with ties, because averaging tied places keeps their sum.
    const double mean = (static_cast<double>(n) + 1.0) / 2.0;
    double sxy = 0;
    double sxx = 0;
    double syy = 0;
    for (std::size_t i = 0; i < n; ++i) {
        sxy += (rx[i] - mean) * (ry[i] - mean);
        sxx += (rx[i] - mean) * (rx[i] - mean);
        syy += (ry[i] - mean) * (ry[i] - mean);
    }
    // A constant side has zero spread, so 0 is returned instead of dividing by zero.
    if (sxx == 0 || syy == 0) {
        return 0.0;
    }
    return sxy / std::sqrt(sxx * syy);
}

}  // namespace turvane::scorecard
