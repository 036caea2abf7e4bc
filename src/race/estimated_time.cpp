/*
 * Turns each runner's ratings into estimated times. effective_distance and pre3f_length fix the
 * race's geometry, and estimate_time works out each runner's two part-times from it.
 * compress_field then pulls the field's gaps at the 600 m point together, and time_text and
 * predicted_order turn the results into the texts shown and the finishing order. Sums are rounded
 * to single precision step by step with single(), so results depend on the order of the additions.
 */
#include "race/estimated_time.hpp"

#include <algorithm>
#include <cmath>

namespace turvane::race {

namespace {

using base::round_half_even;
using base::single;
using base::whole_part;

bool one_of(TextView code, std::initializer_list<TextView> codes) {
    return std::find(codes.begin(), codes.end(), code) != codes.end();
}

// A course's corrections to the part before the last 600 m, in the order they are added: each
// sum is stored in single precision, so the order matters.
using Corrections = std::vector<double>;

// These courses get the big-field term with divisor 2 and a further fixed term.
bool small_course(TextView code) {
    return one_of(code, {U"FK", U"HK", U"SP", U"KO"});
}

// A sprint (under 1400 m) of more than 12 runners: each runner above 12 adds 1 / divisor.
void add_big_field(Corrections& corrections, const CourseInputs& c, double divisor) {
    // Distances are in hundreds of metres, so 14 is 1400 m. Example: 16 runners give 4 / 2 = 2.0
    // with divisor 2, or 4 / 3 ≈ 1.33 with divisor 3.
    if (c.distance < 14 && c.runner_count > 12) {
        corrections.push_back((c.runner_count - 12) / divisor);
    }
}

Corrections turf_corrections(const CourseInputs& c) {
    const TextView code = c.course_code;
    const double d = c.distance;
    const bool outer = c.course_loop == U"外";
    const bool inner = c.course_loop == U"内";
    // The inner loop adds 1, or 0.5 for each runner above 12.
    const double inner_field = c.runner_count < 13 ? 1.0 : (c.runner_count - 12) / 2.0;
    Corrections corrections;
    if (code == U"KY" && outer) {
        corrections.push_back(-0.5);
    }
    if (code == U"HA" && outer) {
        corrections.push_back(-1.2);
    }
    if (code == U"NI" && outer) {
        corrections.push_back(-1.5);
    }
    if ((code == U"KY" || code == U"HA") && inner) {
        corrections.push_back(inner_field);
    }
    if (code == U"CH") {
        corrections.push_back(0.5);
        add_big_field(corrections, c, 3);
    }
    if (code == U"TO" && d > 12) {
        corrections.push_back(-1.2);
    }
    if (code == U"NA" && d == 16) {
        corrections.push_back(-0.5);
    }
    if (small_course(code)) {
        add_big_field(corrections, c, 2);
        if (one_of(code, {U"HK", U"SP"})) {
            corrections.push_back(d < 14 ? 2.5 : 2.0);
        } else {
            corrections.push_back(d < 14 ? 1.8 : 1.2);
        }
    }
    return corrections;
}

Corrections dirt_corrections(const CourseInputs& c) {
    const TextView code = c.course_code;
    const double d = c.distance;
    Corrections corrections;
    if (code == U"KY") {
        // Dirt at this course uses d <= 14, so a 1400 m race takes the shorter-distance
        // correction.
        corrections.push_back(d <= 14 ? 1.0 : 0.5);
    }
    if (code == U"HA" && d > 14) {
        corrections.push_back(-1.0);
    }
    if (code == U"CH") {
        corrections.push_back(d <= 14 ? 1.0 : 0.5);
        add_big_field(corrections, c, 3);
    }
    if (code == U"TO" && d > 12) {
        corrections.push_back(-1.0);
    }
    if (code == U"NA") {
        corrections.push_back(1.0);
    }
    if (small_course(code)) {
        add_big_field(corrections, c, 2);
        corrections.push_back(d < 14 ? 2.5 : 2.0);
    }
    return corrections;
}

}  // namespace

float effective_distance(double d) {
    if (d < 14) {
        // Example: d = 10 gives 10 / (1.03 + 0.06) ≈ 9.17.
        return single(d / (1.03 + 0.015 * (14 - d)));
    }
    if (d > 29) {
        return single(1.033 * d);
    }
    if (d > 23) {
        return single(1.034 * d);
    }
    // Example: d = 20 gives 14 + 6 × 1.035^2 ≈ 20.43; d = 14 gives exactly 14.
    return single(14 + (d - 14) * std::pow(1.035, d / 10));
}

float pre3f_length(float effective, const CourseInputs& c) {
    // Takes away the last 600 m, which is 6 in hundreds, then adds each correction in its listed
    // order, rounding each sum.
    double l = single(effective - 6.0);
    for (const double correction : c.dirt ? dirt_corrections(c) : turf_corrections(c)) {
        l = single(l + correction);
    }
    return single(l);
}

int style_factor(int weight_code) {
    switch (weight_code) {
        case 0:
        case 2:
            return 50;
        case 1:
            return 55;
        case 3:
            return 45;
        // Any code outside 0 to 3 gives 0.
        default:
            return 0;
    }
}

void estimate_time(RunnerTime& time, RunnerRating& runner, double weight_carried,
                   const TimeInputs& race) {
    time.time_to_3f = 0;
    time.last_3f_time = 0;
    // Without a day rating or an average, both times stay 0, which later stages read as no
    // estimate.
    if (time.day_rating == 0 || runner.all_avg == 0) {
        return;
    }
    const double w_front = style_factor(race.front_weight);
    const double w_closer = style_factor(race.closer_weight);
    // Example: 40% with a front factor of 55 gives whole_part(40 × 105 / 100) = 42, capped at 60.
    // Because the scaled values are stored back, a second call on the same rating would scale it
    // again.
    const long long early = std::min<long long>(
        whole_part(static_cast<double>(round_half_even(runner.early_position_pct)) *
                   (50 + w_front) / 100),
        60);
    const long long gain =
        std::clamp<long long>(whole_part(static_cast<double>(round_half_even(runner.closing_gain)) *
                                         (50 + w_closer) / 100),
                              -15, 60);
    runner.early_position_pct = static_cast<int>(early);
    runner.closing_gain = static_cast<int>(gain);

    const double b = race.speed_base;
    const double p = race.pace_figure;
    const double r = time.day_rating;
    const double e = race.effective_distance;
    const double l = race.pre3f_length;
    const double divisor = race.weight_divisor;
    // A rating that makes either denominator zero gives an infinite or NaN time, which the
    // isfinite check catches.
    const double t1 = single(1000 * b / (r - early * p / 1000));
    const double t2 = single(1000 * b / (r + gain * (100 - p) / 1000));
    const double to_3f =
        single(t1 * l + (weight_carried - 50) * (l - 6) / divisor + early * p / 50 + l * p / 30);
    if (!std::isfinite(to_3f) || !std::isfinite(t2)) {
        return;  // a rating that leaves no pace to run at gives no estimate
    }
    time.time_to_3f = single(to_3f);
    if (to_3f > 0) {
        // The closing term uses 8 for races under 1300 m, or on dirt unless the closer code is 1;
        // otherwise it uses 12.
        const double c = (race.distance < 13 || (race.dirt && race.closer_weight != 1)) ? 8 : 12;
        time.last_3f_time = single(t2 * (e - l) + (weight_carried - 50) * (e - l) / divisor -
                                   c * gain / p + 20 - 0.5 * p);
    }
}

void compress_field(std::span<RunnerTime> times, std::span<RunnerRating> runners) {
    // 10000 acts as a sentinel above any real time. Untimed runners, whose time is 0, are skipped.
    double fastest = 10000;
    for (const RunnerTime& t : times) {
        if (t.time_to_3f > 0) {
            fastest = std::min<double>(fastest, t.time_to_3f);
        }
    }
    std::vector<double> gaps(times.size(), 0.0);
    double gap_sum = 0;
    int timed = 0;
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i].time_to_3f == 0) {
            continue;
        }
        if (i < runners.size() && runners[i].early_position_pct == 0) {
            runners[i].early_position_pct = 25;
        }
        gaps[i] = std::max(0.0, static_cast<double>(single(times[i].time_to_3f - fastest)));
        gap_sum += gaps[i];
        ++timed;
    }
    if (timed == 0) {
        return;
    }
    const double mean = single(gap_sum / timed);
    for (std::size_t i = 0; i < times.size(); ++i) {
        if (times[i].time_to_3f == 0) {
            continue;
        }
        double gap = gaps[i];
        // Example with mean 6: a gap of 9 becomes 7 and a gap of 3 becomes 2. Gaps of 0 or exactly
        // the mean are unchanged.
        if (gap > mean) {
            gap = single(mean + (gap - mean) / 3);
        } else if (gap > 0 && gap < mean) {
            gap = single(gap - (mean - gap) / 3);
        }
        // Each timed runner's time drops by half its adjusted gap. gap_at_3f keeps the whole part,
        // never below 0.
        times[i].time_to_3f = single(times[i].time_to_3f - gap / 2);
        times[i].gap_at_3f = static_cast<int>(std::max<long long>(whole_part(gap), 0));
    }
}

Text time_text(const RunnerTime& time) {
    if (time.time_to_3f == 0) {
        return kNoTimeText;
    }
    // Example: 963 tenths give minutes 963 / 600 → 1, seconds 363 / 10 → 36 and the tenths digit
    // from the last character, 3.
    const long long total =
        whole_part(static_cast<double>(time.last_3f_time) + static_cast<double>(time.time_to_3f));
    const auto number = [](long long n) {
        return base::signed_text_double(static_cast<double>(n));
    };
    const Text minutes = number(whole_part(static_cast<double>(total) / 600));
    const long long seconds = whole_part(static_cast<double>(total % 600) / 10);
    // A seconds value below 10 is padded to two digits, so 5 becomes " 05".
    const Text seconds_text =
        seconds < 10 ? U" 0" + base::right(number(seconds), 1) : number(seconds);
    return minutes + seconds_text + U" " + base::right(number(total), 1);
}

float distance_aptitude(const RunnerRating& runner, bool dirt, double d) {
    return dirt ? 0.0f : band_average(runner, d);
}

std::vector<int> predicted_order(const std::vector<Text>& time_texts) {
    const int n = static_cast<int>(time_texts.size());
    std::vector<int> order(time_texts.size());
    for (int i = 0; i < n; ++i) {
        order[static_cast<std::size_t>(i)] = i + 1;
    }
    const auto text_at = [&](int j) -> const Text& {
        return time_texts[static_cast<std::size_t>(order[static_cast<std::size_t>(j - 1)] - 1)];
    };
    // Each pass carries the smallest remaining text from the end up to position i - 1. The swap
    // happens whenever the earlier text is not smaller, so equal texts are exchanged too.
    for (int i = 2; i <= n; ++i) {
        for (int j = n; j >= i; --j) {
            if (!(base::compare_text(text_at(j - 1), text_at(j)) < 0)) {
                std::swap(order[static_cast<std::size_t>(j - 2)],
                          order[static_cast<std::size_t>(j - 1)]);
            }
        }
    }
    return order;
}

}  // namespace turvane::race
