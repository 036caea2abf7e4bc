// The data folder a command works on, as --data, $TURVANE_DATA or the default names it; a folder
// named by --data that is not there is said plainly rather than reported as missing files.
#pragma once

#include <optional>
#include <ostream>
#include <string>

#include "base/data_folder.hpp"

namespace turvane::cli {

// The folder; nothing, after telling err why, when --data names no folder.
std::optional<base::DataFolder> chosen_data_folder(const std::optional<std::string>& data_option,
                                                   std::ostream& err);

}  // namespace turvane::cli
