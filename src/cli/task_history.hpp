// turvane-cli history and undo: the entries of the data folder's history, and taking back the
// changes from one entry on.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// --data. Returns the exit code: 0, or 2 for unusable arguments.
int history_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

// ENTRY and --data. Returns the exit code: 0; 1 when the entry is missing or damaged
// or the files cannot be written; 2 for unusable arguments; 3 when another program holds the
// folder.
int undo_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
