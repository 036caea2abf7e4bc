// Estimated times: the course geometry (the race distance stretched by the distance curve, the
// part before the last 600 m with each course's corrections), each runner's time to the 600 m
// point and for the last 600 m, the field's gaps compressed, the time text, and the predicted
// finishing order by time.
#pragma once

#include <span>
#include <vector>

#include "base/text_number.hpp"
#include "race/runner_rating.hpp"

namespace turvane::race {

// The time text of a runner without an estimate.
inline constexpr char32_t kNoTimeText[] = U" ? ?? ?";

struct RunnerTime {
    float day_rating = 0;
    float time_to_3f = 0;  // tenths of a second to the 600 m point; 0 = no estimate
    float last_3f_time = 0;
    int gap_at_3f = 0;
    Text time_text = kNoTimeText;
    float distance_apt = 0;
};

// The race distance in hundreds of metres stretched by the distance curve.
float effective_distance(double distance);

struct CourseInputs {
    Text course_code;
    bool dirt = false;
    double distance = 0;
    Text course_loop;  // "内" inner, "外" outer
    int runner_count = 0;
};

// The part of the race before the last 600 m, with the course's corrections.
float pre3f_length(float effective, const CourseInputs& course);

// The share of the running-style effect a weight box code gives: 0 or 2 50, 1 55, 3 45.
int style_factor(int weight_code);

struct TimeInputs {
    float speed_base = 0;
    float pace_figure = 0;
    int weight_divisor = 20;
    float effective_distance = 0;
    float pre3f_length = 0;
    int front_weight = 0;
    int closer_weight = 0;
    bool dirt = false;
    double distance = 0;
};

// The runner's time to the 600 m point and for the last 600 m (when it has a day rating and an
// average); its early position and gain are scaled by the running-style weights and stored back.
void estimate_time(RunnerTime& time, RunnerRating& runner, double weight_carried,
                   const TimeInputs& race);

// Compresses the gaps of the timed runners towards their mean and sets each runner's gap at the
// 600 m point; an early position of 0 of a timed runner becomes 25.
void compress_field(std::span<RunnerTime> times, std::span<RunnerRating> runners);

// " 1 36 3" for 963 tenths; " ? ?? ?" without an estimate.
Text time_text(const RunnerTime& time);

// The turf band average of the race distance (0 on dirt).
float distance_aptitude(const RunnerRating& runner, bool dirt, double distance);

// The predicted order: card positions 1 to N ordered by their time texts by the exchange
// procedure (equal texts are exchanged, so their order follows the procedure).
std::vector<int> predicted_order(const std::vector<Text>& time_texts);

}  // namespace turvane::race
