// turvane-cli import: the three imports of the main screen in a row, as a user keeping the
// database current presses the buttons after typing the day's date and course: the meeting
// import, the horse data import and, when the results are there, the results import. The course
// data computation each of the last two starts is answered as that user answers it (see
// course_data_answers.hpp), so the recomputation follows; or, on request, left for another time,
// with a warning that the indices are then stale. The events go to the output as in a scripted
// session's transcript, and after each import a line says what the computation merged.
#pragma once

#include <iosfwd>
#include <string>

#include "base/clock.hpp"
#include "base/data_folder.hpp"

namespace turvane::cli {

enum class CourseDataStep { compute, skip };

// Returns the process exit code: 0 when every import ran to its end, 1 when one was refused (its
// message is the last status line printed), 2 for a date or course of the wrong form.
int run_import_task(const base::DataFolder& data, const base::Clock& clock, const std::string& date,
                    const std::string& course, CourseDataStep course_data, std::ostream& out);

}  // namespace turvane::cli
