/*
 * Fits and evaluates the conditional logit with plain vector-of-vector linear algebra.
 * fit_conditional_logit starts from zero coefficients and repeats Newton steps: derivatives gives
 * the penalised gradient and information matrix, cholesky factors that matrix, solve turns the
 * gradient into a step, and penalised judges each halved trial step. win_chances is the one
 * softmax that the fit, winner_log_chance and mean_log_likelihood all share. After the loop, a
 * factorisation of the final information gives the standard errors.
 */
#include "opinion/conditional_logit.hpp"

#include <algorithm>
#include <cmath>

namespace turvane::opinion {

namespace {

using Matrix = std::vector<Vector>;

// Sums only over the shorter length, so entries of either vector beyond the other's length
// contribute nothing.
double dot(const Vector& a, const Vector& b) {
    double sum = 0;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
        sum += a[i] * b[i];
    }
    return sum;
}

// The Cholesky factor L (lower) of a symmetric positive definite matrix; false when it is not.
bool cholesky(const Matrix& a, Matrix& l) {
    const std::size_t n = a.size();
    l.assign(n, Vector(n, 0.0));
    for (std::size_t j = 0; j < n; ++j) {
        double diagonal = a[j][j];
        for (std::size_t k = 0; k < j; ++k) {
            diagonal -= l[j][k] * l[j][k];
        }
        // The negated test refuses a NaN pivot as well as a zero or negative one.
        if (!(diagonal > 0)) {
            return false;
        }
        l[j][j] = std::sqrt(diagonal);
        for (std::size_t i = j + 1; i < n; ++i) {
            double sum = a[i][j];
            for (std::size_t k = 0; k < j; ++k) {
                sum -= l[i][k] * l[j][k];
            }
            l[i][j] = sum / l[j][j];
        }
    }
    return true;
}

// Solves L Lᵀ x = b.
Vector solve(const Matrix& l, const Vector& b) {
    const std::size_t n = l.size();
    Vector y(n);
    for (std::size_t i = 0; i < n; ++i) {
        double sum = b[i];
        for (std::size_t k = 0; k < i; ++k) {
            sum -= l[i][k] * y[k];
        }
        y[i] = sum / l[i][i];
    }
    Vector x(n);
    // i-- > 0 walks i from n-1 down to 0 without an unsigned wrap; back substitution with Lᵀ reads
    // column i of L as l[k][i].
    for (std::size_t i = n; i-- > 0;) {
        double sum = y[i];
        for (std::size_t k = i + 1; k < n; ++k) {
            sum -= l[k][i] * x[k];
        }
        x[i] = sum / l[i][i];
    }
    return x;
}

struct Derivatives {
    double log_likelihood = 0;  // without the penalty
    Vector gradient;            // of the penalised log-likelihood
    Matrix information;         // minus its Hessian
};

Derivatives derivatives(const std::vector<LogitRace>& races, const Vector& beta, double ridge) {
    const std::size_t n = beta.size();
    Derivatives d;
    d.gradient.assign(n, 0.0);
    d.information.assign(n, Vector(n, 0.0));
    for (const LogitRace& race : races) {
        if (race.runners.empty()) {
            continue;
        }
        // Within a race the gradient is the winner's features less the chance-weighted mean of the
        // field, and the information adds the chance-weighted covariance of the features about
        // that mean.
        const Vector p = win_chances(race.runners, beta);
        Vector mean(n, 0.0);
        for (std::size_t r = 0; r < race.runners.size(); ++r) {
            for (std::size_t i = 0; i < n; ++i) {
                mean[i] += p[r] * race.runners[r][i];
            }
        }
        const auto w = static_cast<std::size_t>(race.winner);
        // The 1e-300 floor keeps a chance that underflowed to 0 from giving minus infinity.
        d.log_likelihood += std::log(std::max(p[w], 1e-300));
        for (std::size_t i = 0; i < n; ++i) {
            d.gradient[i] += race.runners[w][i] - mean[i];
        }
        for (std::size_t r = 0; r < race.runners.size(); ++r) {
            for (std::size_t i = 0; i < n; ++i) {
                const double di = race.runners[r][i] - mean[i];
                // Only the lower triangle is accumulated here; the loop after the races mirrors it
                // into the upper one.
                for (std::size_t j = 0; j <= i; ++j) {
                    d.information[i][j] += p[r] * di * (race.runners[r][j] - mean[j]);
                }
            }
        }
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The penalty ridge·|b|² adds −2·ridge·b to the gradient and 2·ridge to each diagonal
        // entry, which keeps the matrix positive definite when a feature never varies.
        d.gradient[i] -= 2 * ridge * beta[i];
        d.information[i][i] += 2 * ridge;
        for (std::size_t j = 0; j < i; ++j) {
            d.information[j][i] = d.information[i][j];
        }
    }
    return d;
}

double penalised(const std::vector<LogitRace>& races, const Vector& beta, double ridge) {
    double sum = 0;
    for (const LogitRace& race : races) {
        if (!race.runners.empty()) {
            sum += winner_log_chance(race, beta);
        }
    }
    return sum - ridge * dot(beta, beta);
}

}  // namespace

Vector win_chances(const std::vector<Vector>& runners, const Vector& coefficients) {
    Vector scores;
    scores.reserve(runners.size());
    for (const Vector& x : runners) {
        scores.push_back(dot(x, coefficients));
    }
    if (scores.empty()) {
        return scores;
    }
    // Subtracting the top score before exp keeps exp from overflowing and cancels in the ratio:
    // scores 1000 and 999 become 1 and e⁻¹, giving about 0.731 and 0.269.
    const double top = *std::max_element(scores.begin(), scores.end());
    double total = 0;
    for (double& s : scores) {
        s = std::exp(s - top);
        total += s;
    }
    for (double& s : scores) {
        s /= total;
    }
    return scores;
}

double winner_log_chance(const LogitRace& race, const Vector& coefficients) {
    const Vector p = win_chances(race.runners, coefficients);
    return std::log(std::max(p.at(static_cast<std::size_t>(race.winner)), 1e-300));
}

double mean_log_likelihood(const std::vector<LogitRace>& races, const Vector& coefficients) {
    double sum = 0;
    int count = 0;
    for (const LogitRace& race : races) {
        if (!race.runners.empty()) {
            sum += winner_log_chance(race, coefficients);
            ++count;
        }
    }
    return count == 0 ? 0.0 : sum / count;
}

LogitFit fit_conditional_logit(const std::vector<LogitRace>& races, int features, double ridge) {
    const auto n = static_cast<std::size_t>(std::max(features, 0));
    LogitFit fit;
    fit.coefficients.assign(n, 0.0);
    // A ridge at or below zero is raised to 1e-9 so the information matrix stays positive
    // definite.
    ridge = std::max(ridge, 1e-9);
    double objective = penalised(races, fit.coefficients, ridge);
    Matrix l;
    for (fit.iterations = 1; fit.iterations <= 100; ++fit.iterations) {
        const Derivatives d = derivatives(races, fit.coefficients, ridge);
        if (!cholesky(d.information, l)) {
            break;
        }
        const Vector step = solve(l, d.gradient);
        // Newton's step, halved until the penalised likelihood does not fall.
        double scale = 1.0;
        Vector next(n);
        double next_objective = objective;
        for (int halving = 0; halving < 30; ++halving, scale /= 2) {
            for (std::size_t i = 0; i < n; ++i) {
                next[i] = fit.coefficients[i] + scale * step[i];
            }
            next_objective = penalised(races, next, ridge);
            // The step is accepted once the objective falls by no more than 1e-12; after 30
            // halvings the last trial, at scale 2⁻²⁹, is taken whatever its value.
            if (next_objective >= objective - 1e-12) {
                break;
            }
        }
        fit.coefficients = next;
        const bool settled =
            std::abs(next_objective - objective) < 1e-9 * (1 + std::abs(objective));
        objective = next_objective;
        // Stops when the objective moved by less than a relative 1e-9 or when gᵀ·step is below
        // 1e-12; a failed factorisation or 100 iterations leave converged false.
        if (settled || dot(step, d.gradient) < 1e-12) {
            fit.converged = true;
            break;
        }
    }
    const Derivatives d = derivatives(races, fit.coefficients, ridge);
    fit.log_likelihood = d.log_likelihood;
    fit.standard_errors.assign(n, 0.0);
    // Solving against the i-th unit vector gives column i of the inverse, whose diagonal entry is
    // the variance; if the final matrix cannot be factored the errors stay 0.
    if (cholesky(d.information, l)) {
        for (std::size_t i = 0; i < n; ++i) {
            Vector unit(n, 0.0);
            unit[i] = 1.0;
            fit.standard_errors[i] = std::sqrt(std::max(solve(l, unit)[i], 0.0));
        }
    }
    return fit;
}

}  // namespace turvane::opinion
