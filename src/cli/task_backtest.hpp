// turvane-cli backtest: an archive of race days replayed into the data folder (see
// backtest/backtest_run.hpp), a line of progress per day, then the scorecard of the days scored.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// ARCHIVE, --data, --from and --to. Returns the exit code: 0, 1 when an import was
// refused, 2 for unusable arguments.
int backtest_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
