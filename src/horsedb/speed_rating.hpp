// Rating by speed, for a run on a JRA course: the run's pace per adjusted 100 m, corrected for the
// weight carried, against the standard of its day and course, then the bonuses and penalties for
// the way it was run, the place, the class and the margin, the caps and the age of the run.
#pragma once

#include "horsedb/course_standards.hpp"
#include "horsedb/index_text.hpp"
#include "horsedb/run_fields.hpp"

namespace turvane::horsedb {

// The distance in hundreds of metres adjusted for the surface and the course, by the first row of
// the distance table that matches.
float adjusted_distance(float distance, bool turf, base::TextView course);

struct SpeedRating {
    FieldText4 text;         // the run index text: " 987", "1012", "0000" or "----"
    float value = 0.0f;      // the index value the text was cut from; 0 without one
    float index = 0.0f;      // the numeric value of the text
    bool heavy_day = false;  // a turf standard above 58 or a dirt standard below 58
};

// Rates a turf or dirt run of a JRA course. `margin` is the margin value of the run steps (signed,
// scaled to 2000 m for long races); `months_ago` is today's month number less the run's.
// A run whose field size reads 0 cannot be placed in its field and is rated like a run without
// course data: "----".
SpeedRating rate_by_speed(const RunFacts& run, float margin, int months_ago,
                          const CourseStandardIndex& standards);

}  // namespace turvane::horsedb
