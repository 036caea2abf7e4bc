// Spearman's rank correlation: how well one order of a field follows another. The demo measures
// its computed indices against the true abilities by it, the scorecard a predicted order against
// the finish.
#pragma once

#include <vector>

namespace turvane::scorecard {

// The ranks of the values, ties sharing the average of their places (1-based).
std::vector<double> average_ranks(const std::vector<double>& values);

// The correlation of the ranks of x and y (pairs at the same index); 0 when fewer than two
// pairs or when either side is constant.
double spearman(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace turvane::scorecard
