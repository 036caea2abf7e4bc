// The data folder a command works on, as --data, $TURVANE_DATA or the default names it; a folder
// named by --data that is not there is said plainly rather than reported as missing files. And
// the clock, today's date or the one --today names.
#pragma once

#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "cli/command_line.hpp"

namespace turvane::cli {

// The folder; nothing, after telling err why, when --data names no folder.
std::optional<base::DataFolder> chosen_data_folder(const std::optional<std::string>& data_option,
                                                   std::ostream& err);

// The system clock, or a fixed one on the date of --today; nothing, after telling err why, when
// --today is not a date.
std::optional<std::unique_ptr<base::Clock>> chosen_clock(const Arguments& arguments,
                                                         std::ostream& err);

// The clock of --today and the folder of --data, as a command that works on a folder takes them;
// nothing, after telling err why, when either is unusable.
struct ClockAndFolder {
    std::unique_ptr<base::Clock> clock;
    base::DataFolder folder;
};
std::optional<ClockAndFolder> chosen_clock_and_folder(const Arguments& arguments,
                                                      std::ostream& err);

}  // namespace turvane::cli
