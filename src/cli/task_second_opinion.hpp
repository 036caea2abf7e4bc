// turvane-cli second-opinion fit: the second opinion's coefficients fitted on the scored races of
// the data folder, kept in its coefficients file and printed with their standard errors and the
// cross-validated log-likelihood beside the shipped defaults'; and second-opinion score: the
// scorecard with the second opinion scored again under the folder's coefficients.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// Return the exit code: 0, 1 when the fit is refused or cannot be kept, 2 for unusable
// arguments, 3 when the folder is in use.
int second_opinion_fit_command(const Arguments& arguments, std::ostream& out, std::ostream& err);
int second_opinion_score_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
