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

}  // namespace

GoingConstants going_constants(TextView going, bool dirt, TextView front_box, TextView closer_box) {
    GoingConstants c;
    c.going = Text(going);
    const double value = numeric_value(going);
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
        values.push_back(e == 0 ? 99 : e);
    }
    std::sort(values.begin(), values.end());
    const int n = race.runner_count;
    const int k = std::max(n / 2 + 1, 4);
    double sum = 0;
    for (int i = 0; i < k && i < static_cast<int>(values.size()); ++i) {
        sum += values[static_cast<std::size_t>(i)];
    }
    double p = single(sum / k);
    if (n < 12) {
        p = single(p + (12 - n));
    } else if (n > 12 && race.distance < 20) {
        p = single(p - (n - 12) / 3.0);
    }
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
    if (runner.base_rating == 0) {
        return 0;
    }
    double d = runner.base_rating;
    const double race_month = numeric_value(mid(race.race_date_text, 3, 2));
    const double race_day = numeric_value(mid(race.race_date_text, 6, 2));

    // Rest: a long break costs more for a horse that races from behind, and in winter.
    double rest = runner.months_since_last;
    if (runner.early_position_pct > 25) {
        rest = rounded(rest * runner.early_position_pct / 25);
    }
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
    if (runner.abroad_flag == 1) {
        d = single(d - 30);
    }

    const bool heavy = (!race.dirt && race.going == U"3") || (race.dirt && race.going == U"1");
    if (heavy) {
        const double h = runner.heavy_index;
        if (!race.dirt) {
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
        d = static_cast<double>(whole_part(d));
    }

    if (runner.early_position_pct > 75) {
        runner.early_position_pct = 75;
    }
    const int e = runner.early_position_pct;
    bool late_summer = false;
    if (e != 0) {
        const int n = race.runner_count;
        if (n > 9 && race.distance <= 20 && !(e > 25 && e < 40)) {
            const double f = (race.course_code == U"KO" || race.course_code == U"CH") ? 1.1 : 1.0;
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
                    d = single(d - (s - h) / 1.5 * f);
                }
                if (race.distance > 15 || e > 20) {
                    d = single(d - (s - h) / 3 * f);
                }
                d = static_cast<double>(whole_part(d));
            }
        }
        const double month_day = numeric_value(mid(race.race_date_text, 3, 5));
        late_summer = month_day > 8.11 && month_day < 9.3;
        if (late_summer) {
            d = late_summer_rating(runner, d);
        }
    }
    if (!late_summer) {
        d = single(d + form_mark_effect(runner.trend_mark, race_month));
    }

    const double average = runner.avg24;
    if (average != 0) {
        if (d < average) {
            d = single(d + (average - d) / 1.33);
        } else if (d > average) {
            d = single(d + (average - d) / 1.66);
        }
    }
    return single(d);
}

}  // namespace turvane::race
