/*
 * Turns the course data table into CSV: a header row, then one row per table row with its date,
 * the course code with its blanks trimmed, and both standards. The folder overload loads CD01.BAS
 * through the checked CDLOAD first.
 */
#include "course/course_data_csv.hpp"

namespace turvane::course {

base::CsvTable course_data_csv(const CourseDataTable& table) {
    base::CsvTable csv{{U"日付", U"競馬場", U"芝基準", U"ダ基準"}, {}};
    for (const CourseDataRow& row : table.rows()) {
        csv.rows.push_back({base::date_cell(row.date()), base::trim(row.course()),
                            base::field_number_cell(row.turf_field(), true),
                            base::field_number_cell(row.dirt_field(), true)});
    }
    return csv;
}

base::Result<base::CsvTable> course_data_csv(const base::DataFolder& data) {
    auto table = CDLOAD(data);
    // A load failure is passed on with its message unchanged.
    if (!table) {
        return base::Failure{table.message()};
    }
    return course_data_csv(*table);
}

}  // namespace turvane::course
