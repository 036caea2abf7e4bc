/*
 * Builds a horse's index chart from its run slots. Each slot with a readable date, a positive
 * index and a turf ("*") or dirt ("/") surface becomes a point in the matching list, and both
 * lists are then put in date order. The overall index is set only for a record that is not
 * provisional and whose value is above 0.
 */
#include "horsedb/index_chart_data.hpp"

#include <algorithm>

#include "base/short_date.hpp"
#include "horsedb/code_tables.hpp"

namespace turvane::horsedb {

namespace {

bool before(const IndexPoint& a, const IndexPoint& b) {
    return base::days_from_civil(a.date) < base::days_from_civil(b.date);
}

}  // namespace

IndexChartData index_chart_data(const HorseRecord& record) {
    IndexChartData data;
    data.name = base::trim(record.horse_name());
    if (!record.provisional()) {
        if (const double overall = base::numeric_value(record.overall_index()); overall > 0) {
            data.overall_index = overall;
        }
    }
    for (int i = 1; i <= kSlotCount; ++i) {
        const RunSlot slot = record.slot(i);
        const auto date = base::short_date(slot.race_date());
        const double index = base::numeric_value(slot.run_index());
        const base::Text surface = slot.surface();
        // A slot that fails any test is skipped, so a surface other than "*" or "/" leaves the run
        // out.
        if (!date || index <= 0 || (surface != U"*" && surface != U"/")) {
            continue;
        }
        base::Text race_name = base::trim(slot.race_short_name());
        // The full-width asterisks stand for no race name and become empty.
        if (race_name == U"＊＊＊＊") {
            race_name.clear();
        }
        IndexPoint point{*date, index, race_name, course_display(base::trim(slot.course())),
                         base::trim(slot.finish_position())};
        (surface == U"*" ? data.turf : data.dirt).push_back(std::move(point));
    }
    // A stable sort by day count keeps two runs of one date in slot order.
    std::stable_sort(data.turf.begin(), data.turf.end(), before);
    std::stable_sort(data.dirt.begin(), data.dirt.end(), before);
    return data;
}

bool has_index_points(const IndexChartData& data) {
    return !data.turf.empty() || !data.dirt.empty();
}

base::Text no_index_points_message(const IndexChartData& data) {
    return base::trim(data.name) + U" には指数のある成績がありません。";
}

}  // namespace turvane::horsedb
