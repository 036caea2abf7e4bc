// CD01.BAS as a CSV table: every row with its date, course and both standards.
#pragma once

#include "base/csv_table.hpp"
#include "course/course_data_file.hpp"

namespace turvane::course {

// One row per row of the table, in file order; a standard of 0 (" 00.00", a day without usable
// runs) is a blank cell.
base::CsvTable course_data_csv(const CourseDataTable& table);
// The same table of the folder's CD01.BAS, or the message of a file the load refuses.
base::Result<base::CsvTable> course_data_csv(const base::DataFolder& data);

}  // namespace turvane::course
