// turvane-cli second-opinion fit: the second opinion's coefficients fitted on the scored races of
// the data folder, kept in its coefficients file and printed with their standard errors and the
// cross-validated log-likelihood beside the shipped defaults'; and second-opinion score: the
// scorecard with the second opinion scored again under the folder's coefficients.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr char kSecondOpinionUsage[] =
    "  second-opinion fit [--data DIR] [--before DATE]\n"
    "      fit the second opinion's win chances on the folder's scored races (at least 250;\n"
    "      --before: only the days before DATE) and keep the coefficients in the folder's\n"
    "      history; prints each coefficient with its standard error and the cross-validated\n"
    "      log-likelihood of the winners against the shipped defaults\n"
    "  second-opinion score [--data DIR] [--from DATE]\n"
    "      the scorecard of the scored races (from DATE) with the second opinion worked out\n"
    "      again from the recorded figures under the folder's coefficients (in-sample when\n"
    "      they were fitted on those races; the rank correlation is left out)\n";

// The arguments after the words "second-opinion". Returns the exit code: 0, 1 when the fit is
// refused or cannot be kept, 2 for unusable arguments, 3 when the folder is in use.
int second_opinion_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
