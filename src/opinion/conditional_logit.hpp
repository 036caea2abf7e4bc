// The conditional logit of a race: each runner's win chance is exp(b·x) over the sum of exp(b·x)
// of the field, x its (standardised) features and b the coefficients. The fit maximises the
// log-likelihood of the winners over many races, less a small ridge penalty, by Newton's method;
// the standard errors are the square roots of the diagonal of the inverse of the penalised
// information.
#pragma once

#include <vector>

namespace turvane::opinion {

using Vector = std::vector<double>;

struct LogitRace {
    std::vector<Vector> runners;  // one feature vector each, all of the same length
    int winner = 0;               // index into runners
};

// The win chances of the field, summing to 1 (empty for an empty field).
Vector win_chances(const std::vector<Vector>& runners, const Vector& coefficients);

// The natural log of the winner's chance.
double winner_log_chance(const LogitRace& race, const Vector& coefficients);

// The mean over the races of the winner's log chance; 0 without races.
double mean_log_likelihood(const std::vector<LogitRace>& races, const Vector& coefficients);

struct LogitFit {
    Vector coefficients;
    Vector standard_errors;
    double log_likelihood = 0;  // summed over the races, without the penalty
    int iterations = 0;
    bool converged = false;
};

// `features` is the length of every runner's vector; `ridge` the penalty on the squared
// coefficients (a small positive value keeps the fit defined when a feature does not vary).
LogitFit fit_conditional_logit(const std::vector<LogitRace>& races, int features,
                               double ridge = 1.0);

}  // namespace turvane::opinion
