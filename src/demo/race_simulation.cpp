/*
 * Turns a race card into results. draw_day_track rolls each course's going, weather and speed for
 * the day. run_race adds to each runner's expected_ability the going, form, jockey, weight, pace
 * and luck, turns that sum into seconds against a standard time, and orders the field by time.
 * Corner ranks, last-600 m times, path, body weight, popularity and margins are derived afterwards
 * from early-speed ranks, finishing positions and times, so positions must be set before those
 * fields are filled. Every draw comes from the caller's RandomSource, so the draw order fixes each
 * result.
 */
#include "demo/race_simulation.hpp"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace turvane::demo {

namespace {

// How wet each going digit is, for the horses that like or hate it.
constexpr double kWetness[] = {0.0, 0.35, 0.75, 1.0};

// The penalty is quadratic in how many widths the race distance lies from the horse's best: off =
// 1.5 gives -22.5, and from off ≈ 1.87 it is capped at -35. Jump races skip it.
double distance_fit(const Horse& horse, const RaceConditions& race) {
    if (race.jump()) {
        return 0.0;
    }
    const double off = (race.distance - horse.best_distance) / horse.distance_width;
    return std::max(-35.0, -10.0 * off * off);
}

// Half the surface preference, added on turf and subtracted on dirt: a preference of +6 is worth
// +3 on turf and -3 on dirt. Jumps ignore it.
double surface_fit(const Horse& horse, const RaceConditions& race) {
    switch (race.surface) {
        case Surface::turf:
            return 0.5 * horse.surface_pref;
        case Surface::dirt:
            return -0.5 * horse.surface_pref;
        case Surface::jump:
            break;
    }
    return 0.0;
}

// Gives each index its 1-based rank, with the largest value ranked 1. stable_sort keeps ties in
// index order, so {2, 5, 5} gives {3, 1, 2}.
std::vector<int> ranks_descending(const std::vector<double>& values) {
    std::vector<int> order(values.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        return values[static_cast<std::size_t>(a)] > values[static_cast<std::size_t>(b)];
    });
    std::vector<int> rank(values.size());
    for (std::size_t r = 0; r < order.size(); ++r) {
        rank[static_cast<std::size_t>(order[r])] = static_cast<int>(r) + 1;
    }
    return rank;
}

// Rounds to whole tenths, half away from zero: 71.25 s gives 713.
int tenths(double seconds) {
    return static_cast<int>(std::lround(seconds * 10.0));
}

}  // namespace

// Rain chance is 0.33 in months 6 and 7, 0.25 in 9 and 10, and 0.15 otherwise. On rain the going
// digit is drawn from 1 to 3 (weight 0 keeps it off good). Dry days are good, with a small chance
// of digit 1, and months up to 2 can turn the weather to snow.
DayTrack draw_day_track(RandomSource& random, CalendarDate date) {
    DayTrack track;
    const int m = date.month;
    const double rain = (m == 6 || m == 7) ? 0.33 : (m == 9 || m == 10) ? 0.25 : 0.15;
    if (random.chance(rain)) {
        track.turf_going = static_cast<int>(random.weighted({0, 0.5, 0.35, 0.15}));
        track.dirt_going = static_cast<int>(random.weighted({0, 0.45, 0.35, 0.2}));
        track.weather = random.chance(0.5) ? U"雨" : U"小雨";
    } else {
        track.turf_going = random.chance(0.1) ? 1 : 0;
        track.dirt_going = random.chance(0.25) ? 1 : 0;
        track.weather = random.chance(0.7) ? U"晴" : U"曇";
        if (m <= 2 && random.chance(0.05)) {
            track.weather = U"雪";
        }
    }
    // Each surface draws its own speed around 1.0, so turf and dirt times on one day vary
    // independently.
    track.turf_speed = random.normal(1.0, 0.004);
    track.dirt_speed = random.normal(1.0, 0.004);
    return track;
}

// Jump races fall through to the widest setting, 0.9.
double time_sensitivity(Surface surface) {
    switch (surface) {
        case Surface::turf:
            return 0.35;
        case Surface::dirt:
            return 0.45;
        case Surface::jump:
            break;
    }
    return 0.9;
}

// Shrinks the distance from 1000 by the surface's sensitivity: ability 1040 on turf gives 1000 +
// 0.35 × 40 = 1014.
double program_scale(double ability, Surface surface) {
    return 1000.0 + time_sensitivity(surface) * (ability - 1000.0);
}

// Only the parts known before the day. run_race adds going, form, jockey, weight, pace and luck on
// top.
double expected_ability(const Horse& horse, const RaceConditions& race, CalendarDate date) {
    return true_ability(horse, date) + surface_fit(horse, race) + distance_fit(horse, race);
}

RaceRun run_race(const RaceConditions& race, const CourseProfile& course, const DayTrack& track,
                 std::vector<Entry>& entries, CalendarDate date, RandomSource& random) {
    RaceRun result;
    const std::size_t n = entries.size();
    result.runs.resize(n);
    const Surface surface = race.surface;
    result.going = surface == Surface::dirt ? track.dirt_going : track.turf_going;

    // The pace: set by how keen the keenest three are to lead.
    std::vector<double> speeds;
    for (const Entry& e : entries) {
        speeds.push_back(e.horse->early_speed);
    }
    // Sorted descending so the first `top` values are the keenest. With fewer than three runners,
    // only those present are averaged.
    std::sort(speeds.rbegin(), speeds.rend());
    double keen = 0;
    const std::size_t top = std::min<std::size_t>(3, speeds.size());
    for (std::size_t i = 0; i < top; ++i) {
        keen += speeds[i] / static_cast<double>(top);
    }
    keen += random.normal(0, 0.08);
    // After noise, a mean keenness above 0.80 marks a high pace '0' and one below 0.64 a slow pace
    // '2'.
    result.pace = keen > 0.80 ? '0' : keen < 0.64 ? '2' : '1';
    // A high pace costs front-runners and helps closers through pace_sign, makes the time 0.3%
    // faster and the last 600 m 0.8 s slower. A slow pace does the reverse.
    const double pace_sign = result.pace == '0' ? -1.0 : result.pace == '2' ? 1.0 : 0.0;
    const double pace_time = result.pace == '0' ? 0.997 : result.pace == '2' ? 1.006 : 1.0;
    const double pace_last3f = result.pace == '0' ? 0.8 : result.pace == '2' ? -0.9 : 0.0;

    const double course_factor = surface == Surface::dirt ? course.dirt_factor : course.turf_factor;
    const double day_speed = surface == Surface::dirt ? track.dirt_speed : track.turf_speed;
    // The time a horse of ability 1000 would run on this course, going and day at this pace.
    const double standard = reference_time(surface, race.distance) * course_factor *
                            going_time_factor(surface, result.going) * day_speed * pace_time;
    const double k = time_sensitivity(surface);

    std::vector<double> early_score(n);
    std::vector<double> public_view(n);
    for (std::size_t i = 0; i < n; ++i) {
        Entry& e = entries[i];
        const Horse& h = *e.horse;
        RunOutcome& run = result.runs[i];
        const double style = h.early_speed - 0.5;
        // Every kilogram above 55 costs 1.6 points; weight is in tenths, so 570 costs 3.2. The
        // pace term moves a front-runner with early_speed 1.0 by 6 points.
        double ability = expected_ability(h, race, date) + h.heavy_pref * kWetness[result.going] +
                         h.form + e.jockey->skill - 1.6 * (e.weight / 10.0 - 55.0) +
                         12.0 * style * pace_sign + random.normal(0, 5.0);
        // Horses making their debut get a second noise draw, which widens their spread.
        if (h.starts == 0) {
            ability += random.normal(0, 5.0);
        }
        run.effective = ability;
        // Each ability point above 1000 shortens the time by k/1000 of the standard: on dirt,
        // ability 1020 runs 0.9% faster.
        run.seconds = standard * (1.0 - k * (ability - 1000.0) / 1000.0);
        // The failure to finish is 3% in jumps and 0.3% on the flat.
        run.finished = !random.chance(race.jump() ? 0.03 : 0.003);
        // The early score drives corner ranks; the small horse-number term lets lower numbers
        // break slightly quicker.
        early_score[i] = h.early_speed + random.normal(0, 0.12) - 0.004 * e.horse_number;
        // The public sees only half the form, no weight or pace, and has its own noise, so
        // popularity can differ from the finish.
        public_view[i] = expected_ability(h, race, date) + 0.5 * h.form + e.jockey->skill +
                         random.normal(0, 8.0);
    }

    // Finishing order by time; those who did not finish come last.
    std::vector<int> order(n);
    std::iota(order.begin(), order.end(), 0);
    // Finishers sort before non-finishers, then by time; exact ties keep entry order.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const RunOutcome& x = result.runs[static_cast<std::size_t>(a)];
        const RunOutcome& y = result.runs[static_cast<std::size_t>(b)];
        if (x.finished != y.finished) {
            return x.finished;
        }
        return x.seconds < y.seconds;
    });
    for (std::size_t r = 0; r < n; ++r) {
        result.runs[static_cast<std::size_t>(order[r])].position = static_cast<int>(r) + 1;
    }
    result.winner = order[0];
    // With a single runner there is no second, so second is -1.
    result.second = n > 1 ? order[1] : -1;
    const RunOutcome& winner = result.runs[static_cast<std::size_t>(result.winner)];
    // The winner's time in tenths is the base that every margin is measured from.
    const int winner_time = tenths(winner.seconds);

    const std::vector<int> early = ranks_descending(early_score);
    const std::vector<int> popularity = ranks_descending(public_view);
    std::vector<double> third_score(n);
    std::vector<double> late_score(n);
    for (std::size_t i = 0; i < n; ++i) {
        const double finish = result.runs[i].position;
        // The third-corner rank leans three-quarters on the early rank, while the late position
        // weighs early rank and finish equally with more noise. The scores are negated so the
        // lowest weighted rank comes first.
        third_score[i] = -(0.75 * early[i] + 0.25 * finish + random.normal(0, 0.8));
        late_score[i] = -(0.5 * early[i] + 0.5 * finish + random.normal(0, 1.2));
    }
    const std::vector<int> third = ranks_descending(third_score);
    const std::vector<int> late = ranks_descending(late_score);
    // Sprints have no corner before the third.
    const bool early_corner = race.distance > 14 || race.jump();

    // The winner's last 600 m scales the reference by how fast this race ran against standard,
    // then adds the pace, going and turf-course shifts.
    const double last3f_base =
        reference_last3f(surface, race.distance) * winner.seconds / standard + pace_last3f +
        going_last3f_shift(surface, result.going) +
        (surface == Surface::turf ? course.turf_last3f_shift : 0.0);
    for (std::size_t i = 0; i < n; ++i) {
        RunOutcome& run = result.runs[i];
        const Horse& h = *entries[i].horse;
        run.time = run.finished ? tenths(run.seconds) : 0;
        run.early_position = early_corner ? early[i] : 0;
        run.third_corner = third[i];
        run.late_position = late[i];
        run.popularity = popularity[i];
        const double behind = run.seconds - winner.seconds;
        // Runners behind lose more in the last 600 m the keener they are to lead. Closers with
        // early_speed below 0.5 gain up to 0.6 s. The result is clamped to 300–600 tenths.
        const double last3f = last3f_base + behind * (0.25 + 0.5 * h.early_speed) -
                              1.2 * (0.5 - h.early_speed) + random.normal(0, 0.3);
        run.last3f = run.finished ? std::clamp(tenths(last3f), 300, 600) : 0;
        // Early rank and horse number push a runner wide, and floor and clamp give '0' to '4'. For
        // the leader drawn 1 of 10 with no noise: 0 + 0.12 - 0.6 floors to -1, clamped to '0'.
        const double wide = 3.0 * (early[i] - 1.0) / std::max<double>(1.0, n - 1.0) +
                            1.2 * entries[i].horse_number / static_cast<double>(n) +
                            random.normal(0, 0.7) - 0.6;
        run.path = static_cast<char>('0' + std::clamp(static_cast<int>(std::floor(wide)), 0, 4));
        const int age = racing_age(h, date);
        // Two-year-olds show 18 under the stored weight, and three-year-olds show 6 under up to
        // month 6.
        const double growth = age == 2 ? -18.0 : age == 3 && date.month <= 6 ? -6.0 : 0.0;
        run.body_weight =
            static_cast<int>(std::lround(h.body_weight + growth + random.normal(0, 4.0)));
        if (!run.finished) {
            run.margin = 0;
        } else if (static_cast<int>(i) == result.winner) {
            // The winner's margin is its lead over the second in tenths, or 0 if the second did
            // not finish. Other finishers get their deficit, and every margin is clamped to 0–999.
            const bool second_finished =
                result.second >= 0 && result.runs[static_cast<std::size_t>(result.second)].finished;
            run.margin =
                second_finished
                    ? tenths(result.runs[static_cast<std::size_t>(result.second)].seconds) -
                          winner_time
                    : 0;
        } else {
            run.margin = run.time - winner_time;
        }
        run.margin = std::clamp(run.margin, 0, 999);
    }
    return result;
}

}  // namespace turvane::demo
