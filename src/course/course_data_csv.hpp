// CD01.BAS as a CSV table: every row with its date, course and both standards.
#pragma once

#include "base/csv_table.hpp"
#include "course/course_data_file.hpp"

namespace turvane::course {

// One row per row of the table, in file order; a standard of 0 (" 00.00", a day without usable
// runs) is a blank cell.
base::CsvTable course_data_csv(const CourseDataTable& table);

}  // namespace turvane::course
