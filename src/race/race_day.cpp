/*
 * Computes the race-day figures. going_constants settles the going and picks its speed base and
 * weight divisor. pace_figure averages the earliest early positions of the field and bends the
 * result by field size, distance and going. day_rating starts from a runner's base rating and
 * applies, in this order, the rest penalty, the run-abroad penalty, heavy going, the draw, either
 * the late-summer rule or the form mark, and finally the pull towards the 24-month average. Most
 * steps round through single() or whole_part(), so each step works on the already rounded result
 * of the step before.
 */
#include "race/race_day.hpp"

#include <algorithm>
#include <vector>

namespace turvane::race {

namespace {

using base::mid;
using base::numeric_value;
using base::rounded;
using base::single;
using base::whole_part;

// Rest: a long break costs more for a horse that races from behind, and in winter.
double with_rest(const RunnerRating& runner, double d, double race_month, double race_day) {
    double rest = runner.months_since_last;
    // A runner that races further back has its rest scaled up: 4 months at an early position of 50
    // counts as 8.
    if (runner.early_position_pct > 25) {
        rest = rounded(rest * runner.early_position_pct / 25);
    }
    // Only a rest of more than 2 months costs anything. It is scaled by 1.5 in January and
    // February and by 1.2 before 15 March, and capped at 15. The cost is 5 × rest − 10, so 4
    // months cost 10 and the cap costs 65.
    if (rest > 2) {
        if (race_month < 3) {
            rest = rounded(rest * 1.5);
        }
        if (race_month == 3 && race_day < 15) {
            rest = rounded(rest * 1.2);
        }
        rest = std::min(rest, 15.0);
        d = single(d - (5 * rest - 10));
    }
    return d;
}

// Heavy going: turf going 3, dirt going 1.
bool heavy_going(const DayInputs& race) {
    return (!race.dirt && race.going == U"3") || (race.dirt && race.going == U"1");
}

// On heavy going the heavy-going aptitude pulls the rating towards it; on turf a horse without
// one loses a little.
double with_heavy_going(const RunnerRating& runner, double d, bool dirt) {
    // On turf, an aptitude above the rating pulls the rating 70% of the way to it; d 1000 with h
    // 1100 gives 1070. An aptitude between 1 and d mixes 40/60, and no aptitude at all costs 0.5%.
    // On dirt the first mix is 60/40, and an aptitude of 0 changes nothing.
    const double h = runner.heavy_index;
    if (!dirt) {
        if (h > d) {
            d = single(0.7 * h + 0.3 * d);
        } else if (h > 1) {
            d = single(0.4 * h + 0.6 * d);
        } else if (h == 0) {
            d = single(d * 0.995);
        }
    } else {
        if (h > d) {
            d = single(0.6 * h + 0.4 * d);
        } else if (h > 1) {
            d = single(0.4 * h + 0.6 * d);
        }
    }
    return static_cast<double>(whole_part(d));
}

// The draw counts in a field of more than 9 up to 2000 m, for a horse held up or racing
// prominently (early position `e`), more on KO and CH.
double with_draw(int e, int position, double d, const DayInputs& race) {
    const int n = race.runner_count;
    // Applies only to fields of 10 or more, distances up to 2000 m, and early positions outside
    // 26–39.
    if (n > 9 && race.distance <= 20 && !(e > 25 && e < 40)) {
        const double f = (race.course_code == U"KO" || race.course_code == U"CH") ? 1.1 : 1.0;
        // h is the middle of the field. With 16 runners, a held-up runner (e 60) drawn 2nd loses 6
        // × f at 1400 m and 3 × f at 1800 m.
        const double h = n / 2.0;
        const double s = position;
        if (e > 39) {
            // Held up: an inside draw gets shut in.
            if (s <= h) {
                if (race.distance < 16 && e > 55) {
                    d = single(d - (h - s) * f);
                }
                if (race.distance > 15 || e < 56) {
                    d = single(d - (h - s) / 2 * f);
                }
                d = static_cast<double>(whole_part(d));
            }
        } else {
            // Racing prominently: an outside draw costs ground.
            if (race.distance < 16 && e < 20) {
                // A prominent runner drawn inside the middle has a negative s − h, so it gains.
                d = single(d - (s - h) / 1.5 * f);
            }
            if (race.distance > 15 || e > 20) {
                d = single(d - (s - h) / 3 * f);
            }
            d = static_cast<double>(whole_part(d));
        }
    }
    return d;
}

// Late summer: from the 12th of August to the 29th of September.
bool in_late_summer(TextView race_date_text) {
    // Characters 3–7 read as month.day: "08.15" gives 8.15, which is in late summer; "09.30" gives
    // 9.3, which is not.
    const double month_day = numeric_value(mid(race_date_text, 3, 5));
    return month_day > 8.11 && month_day < 9.3;
}

// The form mark's effect on the day rating outside late summer.
double form_mark_effect(TextView mark, double race_month) {
    if (mark == U"☆") {
        return 8;
    }
    if (mark == U"△") {
        return 6;
    }
    if (mark == U"▽") {
        return -4;
    }
    if (mark == U"▼") {
        return -8;
    }
    if (mark == U"＊") {
        return 4;
    }
    // "％" adds its 2 only in January and February.
    if (mark == U"％" && race_month < 3) {
        return 2;
    }
    return 0;
}

// Late summer: rising form counts less, falling form not at all for a summer horse, and the
// summer aptitude decides more.
double late_summer_rating(const RunnerRating& runner, double rating) {
    const TextView mark = runner.trend_mark;
    if (mark == U"☆") {
        rating += 5;
    } else if (mark == U"△") {
        rating += 3;
    } else if (mark == U"＊") {
        rating += 2;
    }
    // Falling-form marks cost something only when the summer aptitude is not above the rating
    // after the rising-form bonus.
    if (!(runner.season_index > rating)) {
        if (mark == U"▽") {
            rating -= 2;
        } else if (mark == U"▼") {
            rating -= 4;
        } else if (mark == U"％") {
            rating -= 2;
        }
    }
    rating = single(rating);
    if (runner.season_index - rating > 5) {
        rating += 3;
    }
    if (runner.season_index - rating < -5) {
        rating -= 3;
    }
    return single(rating);
}

// The rating is pulled towards the 24-month average, harder from below.
double towards_24_month_average(double average, double d) {
    // An average of 0 means there is none. From below, the rating covers about 75% of the gap, so
    // 900 against 1000 becomes 975; from above it covers about 60%.
    if (average != 0) {
        if (d < average) {
            d = single(d + (average - d) / 1.33);
        } else if (d > average) {
            d = single(d + (average - d) / 1.66);
        }
    }
    return d;
}

}  // namespace

GoingConstants going_constants(TextView going, bool dirt, TextView front_box, TextView closer_box) {
    GoingConstants c;
    c.going = Text(going);
    const double value = numeric_value(going);
    // An empty going, or one outside 1 to 3, is treated as "2".
    if (c.going.empty() || value > 3 || value < 1) {
        c.going.assign(1, U'2');
    }
    if (c.going == U"1") {
        c.speed_base = dirt ? 58.25f : 56.0f;
        c.weight_divisor = 40;
    } else if (c.going == U"3") {
        c.speed_base = dirt ? 60.75f : 58.5f;
        c.weight_divisor = 10;
    } else {
        c.speed_base = dirt ? 59.5f : 57.25f;
        c.weight_divisor = 20;
    }
    // The 差し box is checked after the 先行 box, so a closer setting of 1 or 3 overrides the front
    // setting.
    if (c.going == U"2") {
        const double front = numeric_value(front_box);
        const double closer = numeric_value(closer_box);
        if (front == 1) {
            c.weight_divisor = 15;
        }
        if (front == 3) {
            c.weight_divisor = 30;
        }
        if (closer == 1) {
            c.weight_divisor = 30;
        }
        if (closer == 3) {
            c.weight_divisor = 15;
        }
    }
    return c;
}

float pace_figure(std::span<const int> early_position_pcts, const PaceInputs& race) {
    std::vector<int> values;
    values.reserve(early_position_pcts.size());
    for (const int e : early_position_pcts) {
        // A missing early position counts as 99, so it sorts to the back and stays out of the
        // average in most fields.
        values.push_back(e == 0 ? 99 : e);
    }
    std::sort(values.begin(), values.end());
    const int n = race.runner_count;
    // The k lowest (earliest) positions are averaged, with k being half the field plus one and at
    // least 4; 10 runners give k = 6. The sum is divided by k even when there are fewer values.
    const int k = std::max(n / 2 + 1, 4);
    double sum = 0;
    for (int i = 0; i < k && i < static_cast<int>(values.size()); ++i) {
        sum += values[static_cast<std::size_t>(i)];
    }
    double p = single(sum / k);
    // Small fields add 12 − n; fields over 12 at distances under 2000 m lose (n − 12)/3.
    if (n < 12) {
        p = single(p + (12 - n));
    } else if (n > 12 && race.distance < 20) {
        p = single(p - (n - 12) / 3.0);
    }
    // Adds 0.2 per 100 m plus 5, then moves the figure halfway towards 30 and clamps it to 25–35:
    // 20 becomes 25, and 40 becomes 35.
    p = single(p + race.distance * 0.2 + 5);
    if (p < 30) {
        p = single(p + (30 - p) / 2);
    }
    if (p < 25) {
        p = 25;
    }
    if (p > 30) {
        p = single(p - (p - 30) / 2);
    }
    if (p > 35) {
        p = 35;
    }
    // Going and dirt are applied after the clamp, so heavy dirt can reach 35 × 1.2 × 1.1 = 46.2.
    if (race.going == U"1") {
        p = single(p * 0.8);
    } else if (race.going == U"3") {
        p = single(p * 1.2);
    } else if (race.going == U"2" && race.weight_divisor < 20) {
        p = single(p * 1.1);
    } else if (race.going == U"2" && race.weight_divisor > 20) {
        p = single(p * 0.9);
    }
    if (race.dirt) {
        p = single(p * 1.1);
    }
    return single(p);
}

float day_rating(RunnerRating& runner, int position, const DayInputs& race) {
    // An unrated runner returns before the early-position cap, so its stored value is left
    // unchanged.
    if (runner.base_rating == 0) {
        return 0;
    }
    // The month is read from characters 3–4 and the day from characters 6–7 of the race date.
    const double race_month = numeric_value(mid(race.race_date_text, 3, 2));
    const double race_day = numeric_value(mid(race.race_date_text, 6, 2));
    double d = with_rest(runner, runner.base_rating, race_month, race_day);
    if (runner.abroad_flag == 1) {
        d = single(d - 30);
    }
    if (heavy_going(race)) {
        d = with_heavy_going(runner, d, race.dirt);
    }
    if (runner.early_position_pct > 75) {
        runner.early_position_pct = 75;
    }
    const int e = runner.early_position_pct;
    bool late_summer = false;
    // With no early position, both the draw step and the late-summer rule are skipped, so the form
    // mark applies whatever the date.
    if (e != 0) {
        d = with_draw(e, position, d, race);
        late_summer = in_late_summer(race.race_date_text);
        if (late_summer) {
            d = late_summer_rating(runner, d);
        }
    }
    if (!late_summer) {
        d = single(d + form_mark_effect(runner.trend_mark, race_month));
    }
    return single(towards_24_month_average(runner.avg24, d));
}

}  // namespace turvane::race
