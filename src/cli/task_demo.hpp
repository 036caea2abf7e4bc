// turvane-cli demo DIR [--seed N] [--horses N] [--months N]: makes a demo data folder from a
// simulated season and reports what the program made of it.
#pragma once

#include <iosfwd>

#include "cli/command_line.hpp"

namespace turvane::cli {

// DIR and the season options; returns the exit code (0 done, 1 the folder could not be
// made, 2 bad arguments).
int demo_command(const Arguments& arguments, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
