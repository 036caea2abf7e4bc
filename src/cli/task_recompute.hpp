// turvane-cli recompute: the ability recomputation (NORYOKU) of a data folder for a date, as the
// imports and the database management screen start it, with its progress line printed.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>

#include "base/clock.hpp"
#include "base/data_folder.hpp"

namespace turvane::cli {

// Recomputes UDATA.BAS of the folder against its CD01.BAS for the date "YYMM.DD" and prints the
// progress shown on the main screen. Returns the exit code: 0 done; 2 when the date is missing or
// malformed or UDATA.BAS or CD01.BAS is missing (nothing is changed); 1 when the file could not
// be written (it is left as it was).
int run_recompute(const base::DataFolder& data, const base::Clock& clock,
                  const std::optional<std::string>& date, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
