/*
 * Builds one course's chart points from the current course data table and the table kept before
 * the adjustment. Current rows of the course with a readable short date give the turf and dirt
 * points and are indexed by key. A row of the before table gives a before point only when its key
 * is in that index and its standard differs from the current one. Every list is then sorted by day
 * count.
 */
#include "course/standard_chart_data.hpp"

#include <algorithm>
#include <map>

#include "base/short_date.hpp"

namespace turvane::course {

namespace {

bool before(const StandardPoint& a, const StandardPoint& b) {
    return base::days_from_civil(a.date) < base::days_from_civil(b.date);
}

// A zero value gives no point, so a before value of 0 is left out as well.
void add(std::vector<StandardPoint>& points, base::CalendarDate date, double value) {
    if (value != 0) {
        points.push_back({date, value});
    }
}

}  // namespace

std::filesystem::path before_adjustment_path(const base::DataFolder& data) {
    return data.path_of("CD01.ADJ");
}

StandardChartData standard_chart_data(const CourseDataTable& table,
                                      const CourseDataTable& before_table, base::TextView course) {
    StandardChartData data;
    data.course = base::Text(course);
    std::map<base::Text, const CourseDataRow*> now;
    for (const CourseDataRow& row : table.rows()) {
        const auto date = base::short_date(row.date());
        if (!date || row.course() != course) {
            continue;
        }
        // With two rows of the same key, the later row is the one the before table is compared
        // against.
        now[row.key()] = &row;
        add(data.turf, *date, row.turf_standard());
        add(data.dirt, *date, row.dirt_standard());
    }
    for (const CourseDataRow& row : before_table.rows()) {
        const auto found = now.find(row.key());
        if (found == now.end()) {
            continue;
        }
        const auto date = base::short_date(row.date());
        if (row.turf_standard() != found->second->turf_standard()) {
            add(data.turf_before, *date, row.turf_standard());
        }
        if (row.dirt_standard() != found->second->dirt_standard()) {
            add(data.dirt_before, *date, row.dirt_standard());
        }
    }
    // The stable sort keeps points of the same date in table order.
    for (auto* points : {&data.turf, &data.dirt, &data.turf_before, &data.dirt_before}) {
        std::stable_sort(points->begin(), points->end(), before);
    }
    return data;
}

}  // namespace turvane::course
