/*
 * Runs the race-day stage of one analysis in a fixed order, with each step feeding the next. Every
 * card position is reset, then runners 1 to n are rated, and the going constants are derived and
 * written back to the settings. The pace figure, day ratings, course geometry and estimated times
 * follow, then the gaps are compressed and the time texts and order are built. Positions above n
 * keep their default values.
 */
#include "race/analysis.hpp"

#include <algorithm>

namespace turvane::race {

namespace {

using base::numeric_value;

}  // namespace

void rate_field(Analysis& a, app::DaySettings& s, const StyleBoxes& boxes) {
    // Clamped to the card size so the per-position loops stay inside the arrays, where at() would
    // throw.
    const int n = std::clamp(a.runner_count, 0, kCardPositions);
    const RaceContext race{s.surface_symbol, s.distance_text, s.course_code, s.analysis_date,
                           s.race_date_text};
    const bool dirt = race.dirt();

    // Resets every position, not only the first n, so nothing is left over from an earlier race
    // with a bigger field.
    a.references = ReferenceRaces();
    for (int p = 1; p <= kCardPositions; ++p) {
        a.rating(p) = RunnerRating();
        a.time(p) = RunnerTime();
    }
    for (int p = 1; p <= n; ++p) {
        const CardEntry& runner = a.card.at(p);
        a.rating(p) = rate_runner(runner.runner_record, runner.runner_label, race, a.references);
    }

    a.going = going_constants(s.going, dirt, boxes.front, boxes.closer);
    // Writes the normalised going back, so later stages and the settings see the same value.
    s.going = a.going.going;
    const double distance = numeric_value(s.distance_text);

    std::vector<int> early(static_cast<std::size_t>(n));
    for (int p = 1; p <= n; ++p) {
        early[static_cast<std::size_t>(p - 1)] = a.rating(p).early_position_pct;
    }
    a.pace_figure = pace_figure(
        early, PaceInputs{a.runner_count, distance, a.going.going, a.going.weight_divisor, dirt});

    const DayInputs day{a.going.going,  dirt,          distance,
                        a.runner_count, s.course_code, s.race_date_text};
    for (int p = 1; p <= n; ++p) {
        a.time(p).day_rating = day_rating(a.rating(p), p, day);
    }

    a.effective_distance = effective_distance(distance);
    a.pre3f_length = pre3f_length(
        a.effective_distance,
        CourseInputs{s.course_code, dirt, distance, a.info.course_loop, a.runner_count});
    const TimeInputs timing{a.going.speed_base,   a.pace_figure,  a.going.weight_divisor,
                            a.effective_distance, a.pre3f_length, s.front_weight,
                            s.closer_weight,      dirt,           distance};
    // estimate_time scales and stores back each runner's early position and gain. compress_field
    // must run only after every runner is timed, since it needs the fastest time.
    for (int p = 1; p <= n; ++p) {
        estimate_time(a.time(p), a.rating(p), numeric_value(a.card.at(p).runner_weight), timing);
    }
    compress_field(std::span<RunnerTime>(a.times.data(), static_cast<std::size_t>(n)),
                   std::span<RunnerRating>(a.ratings.data(), static_cast<std::size_t>(n)));

    std::vector<Text> texts;
    texts.reserve(static_cast<std::size_t>(n));
    for (int p = 1; p <= n; ++p) {
        RunnerTime& t = a.time(p);
        t.time_text = time_text(t);
        t.distance_apt = distance_aptitude(a.rating(p), dirt, distance);
        texts.push_back(t.time_text);
    }
    // The order compares the time texts, so the texts must be set first.
    a.order = predicted_order(texts);
}

}  // namespace turvane::race
