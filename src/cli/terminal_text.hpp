// Text bound for the terminal: the characters of files and screens in UTF-8, with every control
// character shown in caret notation ("^[" for ESC), so that bytes from a data file never reach
// the terminal as commands.
#pragma once

#include <string>

#include "base/text_number.hpp"

namespace turvane::cli {

std::string terminal_text(base::TextView text);

}  // namespace turvane::cli
