// turvane-cli export: the horse database, the course data, the notebook or a race's prediction
// table as CSV for spreadsheet programs. It only reads the data folder and takes no lock.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// KIND, --out and the race options. Returns the exit code: 0, 1 when the folder's files
// cannot be read or the race is refused, 2 for unusable arguments.
int export_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
