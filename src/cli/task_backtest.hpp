// turvane-cli backtest: an archive of race days replayed into the data folder (see
// backtest/backtest_run.hpp), a line of progress per day, then the scorecard of the days scored.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr char kBacktestUsage[] =
    "  backtest ARCHIVE --data DIR [--from DATE] [--to DATE]\n"
    "      replay the race days of ARCHIVE (a folder a day, named with its date as YYYYMMDD,\n"
    "      holding that day's provider files) into DIR: the imports with their course data\n"
    "      computation and recomputation, \"R\" on every race with the day's going, each\n"
    "      prediction scored by the results import; days before --from are imported as\n"
    "      history only, days after --to left out; ends with the scorecard of the days scored\n";

// The arguments after the word "backtest". Returns the exit code: 0, 1 when an import was
// refused, 2 for unusable arguments.
int backtest_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
