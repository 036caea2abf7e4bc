// The steps the recomputation takes for one run slot: whether the run is dated and on which
// surface it counts, whether it is too old to rate ("0000"), not finished ("中止") or a jump race
// (left alone), the margin value, and the rating by speed or by class that gives its index.
#pragma once

#include <optional>

#include "horsedb/course_standards.hpp"
#include "horsedb/index_text.hpp"
#include "horsedb/run_fields.hpp"

namespace turvane::horsedb {

// Runs this many months old or more are no longer rated.
inline constexpr int kRatedMonths = 37;

// The month number of a "YYMM.DD" date: year × 12 + month, rounded to a whole number.
int month_number(base::TextView date);

// What the recomputation needs to know of the horse and the day to rate one of its runs.
struct RunContext {
    int today_month = 0;  // the month number of the recomputation's date
    const CourseStandardIndex* standards = nullptr;
    float old_turf_index = 0.0f;  // the header's indices before the recomputation
    float old_dirt_index = 0.0f;
};

struct RunOutcome {
    bool dated = false;                    // the slot holds a run; undated slots are left alone
    bool turf = false;                     // a dated turf run, counted in the header
    bool dirt = false;                     // a dated dirt run
    std::optional<FieldText4> index_text;  // the text written into run_index, if any
    float v = 0.0f;  // the written index's value; not 0 only for a run that counts further
    bool heavy_day = false;
};

RunOutcome rate_run(const RunFacts& run, const RunContext& context);

// The margin value of a run: the absolute margin, negative for the winner, and for a race over
// 2000 m scaled to 2000 m by the run's own distance.
float margin_value(const RunFacts& run);

}  // namespace turvane::horsedb
