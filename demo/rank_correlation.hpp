// Spearman's rank correlation, by which the demo measures how well the computed indices order
// the horses by their true abilities.
#pragma once

#include <vector>

namespace turvane::demo {

// The ranks of the values, ties sharing the average of their places (1-based).
std::vector<double> average_ranks(const std::vector<double>& values);

// The correlation of the ranks of x and y (pairs at the same index); 0 when fewer than two
// pairs or when either side is constant.
double spearman(const std::vector<double>& x, const std::vector<double>& y);

}  // namespace turvane::demo
