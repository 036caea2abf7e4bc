#include "horsedb/run_steps.hpp"

#include <cmath>

#include "horsedb/class_rating.hpp"
#include "horsedb/speed_rating.hpp"

namespace turvane::horsedb {

using base::TextView;

namespace {

TextView part(TextView text, std::size_t pos, std::size_t len) {
    return pos < text.size() ? text.substr(pos, len) : TextView();
}

const FieldText4 kTooOld = field_text4(U"0000");
const FieldText4 kNotFinished = field_text4(U"中止  ");

}  // namespace

int month_number(TextView date) {
    const double months =
        base::numeric_value(part(date, 0, 2)) * 12 + base::numeric_value(part(date, 2, 2));
    return static_cast<int>(base::round_half_even(months));
}

float margin_value(const RunFacts& run) {
    const float margin = run.values.margin;
    const bool winner = run.values.finish_position == 1.0f;
    if (margin == 0.0f && winner)
        return 0.0f;
    float m = std::fabs(margin);
    // A long race spreads the field wider: its margin is brought to the scale of 2000 m.
    const float distance = run.values.distance;
    if (distance > 20.0f)
        m = std::fabs(m * 20.0f / distance);
    return winner ? -m : m;
}

namespace {

// The run steps before the rating. Gives the rating's margin value when the run is rated by speed;
// a run rated by class is rated here, and the steps of any other run end here.
std::optional<float> steps_before_rating(const RunFacts& run, const RunContext& context,
                                         RunOutcome& outcome) {
    if (!run.values.dated)
        return std::nullopt;
    outcome.dated = true;
    outcome.turf = run.turf;
    outcome.dirt = run.dirt;

    const int months_ago = context.today_month - run.values.month_number;
    if (months_ago >= kRatedMonths) {
        outcome.index_text = kTooOld;
        return std::nullopt;
    }
    if (run.not_finished)
        outcome.index_text = kNotFinished;
    if (run.values.time == 0.0f || !(outcome.turf || outcome.dirt))
        return std::nullopt;  // not finished, no time, or a jump race: its index stays

    const float m = margin_value(run);
    if (!run.rated_by_class)
        return m;
    const ClassRating rating =
        rate_by_class(run, m, context.old_turf_index, context.old_dirt_index);
    outcome.index_text = rating.text;
    outcome.v = rating.index;
    return std::nullopt;
}

}  // namespace

RunOutcome rate_run(const RunFacts& run, const RunContext& context) {
    RunOutcome outcome;
    const std::optional<float> margin = steps_before_rating(run, context, outcome);
    if (!margin)
        return outcome;
    const SpeedRating rating = rate_by_speed(
        run, *margin, context.today_month - run.values.month_number, *context.standards);
    outcome.index_text = rating.text;
    outcome.v = rating.index;
    outcome.heavy_day = rating.heavy_day;
    return outcome;
}

}  // namespace turvane::horsedb
