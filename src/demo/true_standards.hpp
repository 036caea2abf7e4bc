// The course standards the simulator knows to be true: for a day and course, the pace value the
// course data computation would find if every horse's index were its true one. They seed the
// course data file for the days before the program has indices of its own to compute from.
#pragma once

#include <optional>

#include "course/course_data_file.hpp"
#include "demo/season.hpp"

namespace turvane::demo {

// The course data row of one course on one day: turf and dirt pace values averaged over the
// day's flat runs as the course data computation averages them (the same distances, index
// windows and adjusted distance), with the true indices. Nothing when the day had no usable run.
std::optional<course::CourseDataRow> true_course_row(CalendarDate date, const CourseTruth& truth);

}  // namespace turvane::demo
