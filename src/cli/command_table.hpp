// Every command of turvane-cli, with its arguments, options and help: the one place a command or
// an option is added.
#pragma once

#include <vector>

#include "cli/command_line.hpp"

namespace turvane::cli {

const std::vector<CommandSpec>& command_table();

// What `turvane-cli --help` prints below the commands.
extern const char kGeneralHelp[];

}  // namespace turvane::cli
