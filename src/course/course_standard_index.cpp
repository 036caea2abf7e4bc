/*
 * Builds the course standard index from every table row in file order, sized to the row count,
 * with each standard narrowed from double to float.
 */
#include "course/course_standard_index.hpp"

namespace turvane::course {

horsedb::CourseStandardIndex course_standard_index(const CourseDataTable& table) {
    horsedb::CourseStandardIndex index(table.row_count());
    for (const CourseDataRow& row : table.rows()) {
        index.add(
            row.date(), row.course(),
            {static_cast<float>(row.turf_standard()), static_cast<float>(row.dirt_standard())});
    }
    return index;
}

}  // namespace turvane::course
