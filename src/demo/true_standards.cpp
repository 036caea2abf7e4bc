/*
 * Computes one course's true turf and dirt standards for a day from the simulator's own runs. A
 * run must pass a distance and time filter before it counts. Each usable run becomes a pace: its
 * time over an adjusted distance, scaled by its true surface index. The paces are then averaged by
 * surface into a course data row. A first pass keeps only runs inside index windows. A second pass
 * without the windows is used when the first pass finds fewer than ten runs.
 */
#include "demo/true_standards.hpp"

#include <cmath>

#include "demo/season_calendar.hpp"

namespace turvane::demo {

namespace {

// The adjusted distance of the course data computation.
float adjusted_distance(float hundreds) {
    // Below 14 the distance only shrinks a little: 12 gives about 11.76. From 14 up it grows: 16
    // gives 14 + 2 × 1.04^1.6, about 16.13.
    if (hundreds < 14) {
        return hundreds / 1.02f;
    }
    return 14 + (hundreds - 14) * std::pow(1.04f, hundreds / 10);
}

bool usable(const TrueRun& run) {
    const int d = run.distance;
    // Accepts turf from 12 to 24 and dirt from 12 to 20. Jump runs pass this check but fail the
    // surface test below.
    if (d < 12 || (run.surface == Surface::turf && d > 24) ||
        (run.surface == Surface::dirt && d > 20)) {
        return false;
    }
    // The time as the run slot writes it, "MSST", read by its first two digits.
    const int first_two = run.time / 600 * 10 + run.time % 600 / 100;
    return run.surface != Surface::jump && first_two >= 5 && first_two <= 40;
}

bool in_windows(const TrueRun& run) {
    const long overall = std::lround(run.overall_index);
    const long surface = std::lround(run.surface_index);
    // Indices are rounded before the test, so an overall index of 949.6 counts as 950 and passes.
    return overall >= 950 && overall <= 1100 && surface >= 930 && surface <= 1020;
}

}  // namespace

std::optional<course::CourseDataRow> true_course_row(CalendarDate date, const CourseTruth& truth) {
    // The computation's windows; a day too thin for them still gets a row from all its runs.
    for (const bool windows : {true, false}) {
        float turf_sum = 0;
        float dirt_sum = 0;
        int turf_count = 0;
        int dirt_count = 0;
        for (const TrueRun& run : truth.runs) {
            // Usable runs are only turf or dirt, so every run that is not turf is added to the
            // dirt sums.
            if (!usable(run) || (windows && !in_windows(run))) {
                continue;
            }
            // Time 965 at distance 16 with surface index 1010 gives 965 / 16.13 × 1.010, about
            // 60.4.
            const float pace = static_cast<float>(run.time) /
                               adjusted_distance(static_cast<float>(run.distance)) *
                               (static_cast<float>(run.surface_index) / 1000.0f);
            if (run.surface == Surface::turf) {
                turf_sum += pace;
                ++turf_count;
            } else {
                dirt_sum += pace;
                ++dirt_count;
            }
        }
        // The windowed pass needs ten runs across both surfaces. The open pass needs one, so
        // nullopt means no usable run at all.
        if (turf_count + dirt_count >= (windows ? 10 : 1)) {
            // A surface with no counted run is written as 0 rather than left out of the row.
            const float turf = turf_count > 0 ? turf_sum / static_cast<float>(turf_count) : 0.0f;
            const float dirt = dirt_count > 0 ? dirt_sum / static_cast<float>(dirt_count) : 0.0f;
            return course::CourseDataRow::make(date_text(date), truth.course,
                                               course::value_field(turf),
                                               course::value_field(dirt));
        }
    }
    return std::nullopt;
}

}  // namespace turvane::demo
