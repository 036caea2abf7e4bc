// turvane-cli import: the three imports of the main screen in a row, as a user presses the
// buttons after typing the day's date and course. Every question is answered with nothing (the
// course data computation is then left for another time); the events go to the output as in a
// scripted session's transcript.
#pragma once

#include <iosfwd>
#include <string>

#include "base/clock.hpp"
#include "base/data_folder.hpp"

namespace turvane::cli {

// Returns the process exit code: 0 when every import ran to its end, 1 when one was refused (its
// message is the last status line printed), 2 for a date or course of the wrong form.
int run_import_task(const base::DataFolder& data, const base::Clock& clock, const std::string& date,
                    const std::string& course, std::ostream& out);

}  // namespace turvane::cli
