// turvane-cli scorecard: how good the recorded predictions were, from the scores the results
// imports kept under DATA/predictions/; and turvane-cli backtest: an archive of race days
// replayed into a data folder, ending with the scorecard of the days it scored.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "base/clock.hpp"
#include "scorecard/scorecard.hpp"

namespace turvane::cli {

inline constexpr char kScorecardUsage[] =
    "  scorecard [--data DIR] [--from DATE] [--to DATE]\n"
    "            [--by course|surface|class|month|field-size]\n"
    "      print the scorecard of the scored races: top-pick win %, winner-in-top-3 % and\n"
    "      mean rank correlation with 95 % intervals, against the favourite and a random pick\n";

// A date option: YYYY-MM-DD or YYYYMMDD.
std::optional<base::CalendarDate> option_date(const std::string& text);
// "20250705".
base::Text result_date(base::CalendarDate date);

// The arguments after the word "scorecard". Returns the exit code: 0, 1 for unreadable scores,
// 2 for unusable arguments.
int scorecard_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
