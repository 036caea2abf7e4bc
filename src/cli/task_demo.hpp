// turvane-cli demo DIR [--seed N] [--horses N] [--months N]: makes a demo data folder from a
// simulated season and reports what the program made of it.
#pragma once

#include <iosfwd>

namespace turvane::cli {

// The arguments after the word "demo"; returns the exit code (0 done, 1 the folder could not be
// made, 2 bad arguments).
int run_demo_task(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
