#include "course/course_standard_index.hpp"

namespace turvane::course {

namespace {

constexpr std::size_t kDateLength = 7;
constexpr std::size_t kCourseLength = 2;

}  // namespace

horsedb::CourseStandardIndex course_standard_index(const CourseDataTable& table) {
    horsedb::CourseStandardIndex index(table.row_count());
    for (const CourseDataRow& row : table.rows()) {
        const base::TextView text = row.text;
        const base::TextView date = text.substr(0, kDateLength);
        const base::TextView course =
            text.size() > kDateLength ? text.substr(kDateLength, kCourseLength) : base::TextView();
        index.add(
            date, course,
            {static_cast<float>(row.turf_standard()), static_cast<float>(row.dirt_standard())});
    }
    return index;
}

}  // namespace turvane::course
