// The race-day stage: the going constants, the pace figure (展開指数) and each runner's day
// rating, the base rating with the penalties and bonuses of the day (rest, a run abroad, heavy
// going, the draw, the form marks) and the pull towards its 24-month average.
#pragma once

#include <span>

#include "base/text_number.hpp"
#include "race/runner_rating.hpp"

namespace turvane::race {

struct GoingConstants {
    Text going;            // "1", "2" or "3": an empty or unknown going is taken as "2"
    float speed_base = 0;  // seconds per 1000 m of an index-1000 horse
    int weight_divisor = 0;
};

// The going (the going box's "1" to "3", anything else "2") and its constants; on going "2" the
// 先行 and 差し boxes may change the weight divisor.
GoingConstants going_constants(TextView going, bool dirt, TextView front_box, TextView closer_box);

struct PaceInputs {
    int runner_count = 0;
    double distance = 0;  // hundreds of metres
    Text going;
    int weight_divisor = 0;
    bool dirt = false;
};

// The pace figure from the early positions of runners 1 to N (0 counts as 99).
float pace_figure(std::span<const int> early_position_pcts, const PaceInputs& race);

struct DayInputs {
    Text going;
    bool dirt = false;
    double distance = 0;
    int runner_count = 0;
    Text course_code;
    Text race_date_text;
};

// The day rating of the runner at card position `position`; 0 for an unrated runner. The
// runner's early position above 75 is stored back as 75.
float day_rating(RunnerRating& runner, int position, const DayInputs& race);

}  // namespace turvane::race
