// turvane-cli analyse: one race analysed as a user would on the main screen (start-up, the date,
// course, going and style boxes, the meeting import when the provider's race list is there, the
// race number and "R"), printing the title line, the header line and the table's rows.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// The race options of the table; --second-opinion adds the second opinion's table. Returns the
// exit code: 0, or 2 for a refused race or
// unusable arguments.
int analyse_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
