// turvane-cli scorecard: how good the recorded predictions were, from the scores the results
// imports kept under DATA/predictions/; and turvane-cli backtest: an archive of race days
// replayed into a data folder, ending with the scorecard of the days it scored.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "base/clock.hpp"
#include "cli/command_line.hpp"
#include "scorecard/scorecard.hpp"

namespace turvane::cli {

// A date option: YYYY-MM-DD or YYYYMMDD.
std::optional<base::CalendarDate> option_date(const std::string& text);
// "20250705".
base::Text result_date(base::CalendarDate date);
// The date of the option (--from, --to) when given; nothing, after telling err why, when it is
// not a date.
std::optional<std::optional<base::CalendarDate>> date_option(const Arguments& arguments,
                                                             const char* name, std::ostream& err);

// --data, --from, --to and --by. Returns the exit code: 0, 1 for unreadable scores,
// 2 for unusable arguments.
int scorecard_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
