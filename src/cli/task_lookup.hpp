// turvane-cli lookup: the result table and notebook entries of the first horse whose name begins
// with the given text, as the 成績参照 button shows them.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// NAME and --data. Returns the exit code: 0, 1 when no horse matches, or 2
// for unusable arguments or an unreadable horse file.
int lookup_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
