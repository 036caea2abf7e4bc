// The course standards the recomputation rates runs against, taken from the rows of CD01.BAS: each
// row's date (positions 1-7) and course (8-9) with its turf and dirt standards, the first row of a
// date and course standing for it, as a search from the top of the file finds it.
#pragma once

#include "course/course_data_file.hpp"
#include "horsedb/course_standards.hpp"

namespace turvane::course {

horsedb::CourseStandardIndex course_standard_index(const CourseDataTable& table);

}  // namespace turvane::course
