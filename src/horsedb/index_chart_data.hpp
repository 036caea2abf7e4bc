// The points of a horse's index chart: each run's index by its date, turf and dirt apart, and the
// horse's overall index. Runs without an index (not yet rated, "----", "0000", 中止) and jump
// races are left out.
#pragma once

#include <optional>
#include <vector>

#include "base/clock.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

struct IndexPoint {
    base::CalendarDate date;
    double index = 0;
    base::Text race_name;  // the race's short name; empty when the race has none
    base::Text course;     // the course code as the result table shows it
    base::Text finish;     // the finishing position as stored, trimmed
};

struct IndexChartData {
    base::Text name;
    std::vector<IndexPoint> turf;  // oldest first
    std::vector<IndexPoint> dirt;
    std::optional<double> overall_index;  // none before the first recomputation, or when 0
};

IndexChartData index_chart_data(const HorseRecord& record);

// Whether the chart has a run to show; a horse without one gets the message instead of an empty
// chart.
bool has_index_points(const IndexChartData& data);
base::Text no_index_points_message(const IndexChartData& data);

}  // namespace turvane::horsedb
