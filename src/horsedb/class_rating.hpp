// Rating by class, for a run on a local or overseas course: a base value by the race's class, less
// the margin, with the winner's bonus, the course grade factors and the weight and distance terms.
#pragma once

#include "horsedb/index_text.hpp"
#include "horsedb/run_fields.hpp"

namespace turvane::horsedb {

struct ClassRating {
    FieldText4 text;     // the run index text: " 974", "1010" or "----"
    float value = 0.0f;  // the index value the text was cut from; 0 without one
    float index = 0.0f;  // the numeric value of the text
};

// Rates a turf or dirt run of a local or overseas course. `margin` is the margin value of the run
// steps; the old turf and dirt indices of the horse bound an overseas run from below. Gives "----"
// when the value comes to 0.
ClassRating rate_by_class(const RunFacts& run, float margin, float old_turf_index,
                          float old_dirt_index);

}  // namespace turvane::horsedb
