// The points of a course's standards chart: the turf and dirt standard of every day of the course
// in CD01.BAS, and, where the last time-series adjustment changed a day, the value it had before.
// The adjustment keeps the file as it stood before its first correction as CD01.ADJ in the data
// folder (a copy of Turvane's own, apart from CD01.BAK, which only the course data computation
// writes); it sits beside CD01.BAS so that undoing the adjustment takes it back too.
#pragma once

#include <filesystem>
#include <vector>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "course/course_data_file.hpp"

namespace turvane::course {

struct StandardPoint {
    base::CalendarDate date;
    double value = 0;
};

struct StandardChartData {
    base::Text course;
    std::vector<StandardPoint> turf;  // oldest first; days without a standard (0) left out
    std::vector<StandardPoint> dirt;
    // The days the adjustment corrected, with their value before it.
    std::vector<StandardPoint> turf_before;
    std::vector<StandardPoint> dirt_before;
};

// Where the time-series adjustment keeps the course data it started from.
std::filesystem::path before_adjustment_path(const base::DataFolder& data);

// The course's points; `before` is the table the adjustment started from, or empty.
StandardChartData standard_chart_data(const CourseDataTable& table, const CourseDataTable& before,
                                      base::TextView course);

}  // namespace turvane::course
