#include "race/runner_rating.hpp"

#include <algorithm>
#include <functional>
#include <optional>

namespace turvane::race {

namespace {

using base::mid;
using base::numeric_value;
using base::round_half_even;
using base::rounded;
using base::single;
using base::whole_part;
using horsedb::Field;
using horsedb::HorseRecord;
using horsedb::RunSlot;
using horsedb::RunSlots;

// The overall index is read with its trailing blank, the surface indices as four characters.
constexpr Field kOverallIndex{63, 5};
constexpr Field kTurfIndex{68, 4};
constexpr Field kDirtIndex{73, 4};

bool begins_with_star(TextView text) {
    return !text.empty() && text[0] == U'＊';
}

// Overseas runs on the older codes: the early position is taken from the field size.
bool overseas_old_code(TextView course) {
    return course == U"外2" || course == U"AB" || course == U"外1";
}

DistanceBand band_of(double distance) {
    if (distance > 22) {
        return kLong;
    }
    if (distance >= 20) {
        return kMiddle;
    }
    if (distance < 14) {
        return kShort;
    }
    return kMile;
}

Text trend_mark_of(const RunnerRating& r) {
    if (r.recent_count == 0) {
        return U"　";
    }
    if (r.surface_index == 0) {
        // No index on today's surface to compare with: a steady mark.
        return r.recent_count == 1 ? U"・" : (r.recent_count <= 3 ? U"：" : U"％");
    }
    const double base = r.recent_count == 1 ? r.latest_index : r.trend_value;
    const double ratio = base / r.surface_index;
    if (r.recent_count == 1) {
        return ratio > 1.01 ? U"＊" : (ratio < 0.985 ? U"▽" : U"・");
    }
    if (ratio > 1.015) {
        return U"☆";
    }
    if (ratio > 1.01) {
        return U"△";
    }
    if (ratio < 0.985) {
        return U"▼";
    }
    if (ratio < 0.99) {
        return U"▽";
    }
    return r.recent_count <= 3 ? U"：" : U"％";
}

// The early position and the late gain of one run, as percentages of its field.
struct PositionSample {
    double early_pct;
    double gain;
};

std::optional<PositionSample> sample_positions(const horsedb::DecodedRun& run, double idx, int k,
                                               int reference_index) {
    const double stored_early = numeric_value(run.early_position);
    if (reference_index - idx >= 15 || (run.course == U"LO" && stored_early == 0)) {
        return std::nullopt;
    }
    const double n = numeric_value(run.field_size);
    if (n <= 0) {
        return std::nullopt;  // no field to take a share of
    }
    const double finish = numeric_value(run.finish_position);
    const double margin = numeric_value(run.margin);
    const double late = numeric_value(run.late_position);
    double early = stored_early;
    if (overseas_old_code(run.course)) {
        early = static_cast<double>(whole_part(n / 2.5));
    }
    if (early == 0 && late > 0) {
        early = late;
    }
    double bonus = 0;
    if (early > 40) {
        early -= 40;  // the stored position carries 40 extra
        if (early > 40 && k == 1) {
            bonus = 10;
        }
    }
    double gain = static_cast<double>(round_half_even((early - finish) * 100 / n)) + bonus;
    if (finish > margin / 2) {
        gain = static_cast<double>(round_half_even((early - margin / 2) * 100 / n));
    }
    if (gain < -10) {
        gain = static_cast<double>(round_half_even((gain + 10) / 2 - 10));
    }
    gain = static_cast<double>(whole_part(gain * 0.9));
    const double average_early =
        late > 0 ? static_cast<double>(whole_part((early + late) / 2)) : early;
    const double early_pct = static_cast<double>(whole_part(average_early * 100 / n * 0.75));
    return PositionSample{early_pct, gain};
}

// The finishing steps: each with_ step takes the base rating so far and returns it with one
// more of the runner's values weighed in, in single precision.

// A 24-month or course sum without runs is read as 1 over 100 runs.
void fill_empty_sums(RunSums& s) {
    if (s.recent24_count == 0) {
        s.recent24_sum = 1;
        s.recent24_count = 100;
    }
    if (s.course_count == 0) {
        s.course_sum = 1;
        s.course_count = 100;
    }
}

// A rating below the 24-month average (a little more for many runs above 975) is raised to it;
// a rating above it raises the average, unless the horse has no run on today's surface.
double with_24_month_average(RunnerRating& r, const RunSums& s, double b) {
    r.avg24 = single(static_cast<double>(s.recent24_sum) / s.recent24_count);
    float a = r.avg24;
    if (s.recent24_count > 2 && a > 975) {
        a = single(a + s.recent24_count / 4.0);
    }
    if (b < a) {
        b = a;
    } else if (b > r.avg24 && r.form_state != -1) {
        r.avg24 = single(b);
    }
    return b;
}

// One or no run on today's surface, and fewer than four runs in 24 months, cost points.
double with_run_counts(const RunnerRating& r, const RunSums& s, double b, bool dirt) {
    if (r.form_state == 1) {
        b = single(b - (dirt ? 6 : 8));
    } else if (r.form_state == -1) {
        b = single(b - (dirt ? 8 : 10));
    }
    if (s.recent24_count < 4) {
        b = single(b + (2 * s.recent24_count - 7));
    }
    return b;
}

// The turf band averages; without a long run, a middle band of two or more runs stands for it.
void set_band_averages(RunnerRating& r, const RunSums& s) {
    for (std::size_t i = 0; i < 4; ++i) {
        r.band_avg[i] = s.band_count[i] > 0
                            ? single(static_cast<double>(s.band_sum[i]) / s.band_count[i])
                            : 0.0f;
    }
    if (s.band_count[kLong] == 0 && s.band_count[kMiddle] > 1) {
        r.band_avg[kLong] = r.band_avg[kMiddle];
    }
}

// In the summer or winter months the season aptitude pulls the rating towards it; a horse
// without one is given one 30 below the rating.
double with_season(RunnerRating& r, double b) {
    if (r.season_text.empty()) {
        return b;
    }
    if (r.season_index != 0) {
        if (r.season_index > b) {
            b = single((b + r.season_index) / 2);
        } else if (r.season_index < b) {
            b = single((3 * b + r.season_index) / 4);
        }
    } else {
        r.season_index = rounded(b - 30);
    }
    return b;
}

// The average on today's course: 0 without a run on today's surface, less from a single run,
// and on NI and CH raised halfway to a higher left-turn aptitude.
float course_average(const RunnerRating& r, const RunSums& s, TextView course_code) {
    double course = single(static_cast<double>(s.course_sum) / s.course_count);
    if (r.form_state == -1) {
        course = 0;
    }
    if (s.course_count == 1) {
        course = single(course * 0.98);
    }
    if ((course_code == U"NI" || course_code == U"CH") && course < r.left_turn_index) {
        course = single((course + r.left_turn_index) / 2);
    }
    return single(course);
}

// A higher course average pulls the rating up, harder on the tight courses (KO, CH, SP);
// otherwise the rating is trimmed a little.
double with_course_average(double course, int course_count, double b, TextView course_code) {
    const bool tight_course = course_code == U"KO" || course_code == U"CH" || course_code == U"SP";
    if (!tight_course) {
        if (course > b && course_count > 1) {
            b = single(0.65 * course + 0.35 * b);
        } else if (course > b && course_count == 1) {
            b = single(0.5 * course + 0.5 * b);
        } else {
            b = single(b * 0.998);
        }
    } else {
        if (course > b && course_count > 1) {
            b = single(0.8 * course + 0.2 * b);
        } else if (course > b && course_count > 0) {
            b = single(0.6 * course + 0.4 * b);
        } else {
            b = single(b * 0.996);
        }
    }
    return b;
}

// The form trend pulls the rating towards it, the more recent runs, the harder.
double with_trend(const RunnerRating& r, double b) {
    if (r.recent_count == 0) {
        return b;
    }
    const double t = r.trend_value;
    if (r.recent_count < 3 && t < b) {
        b = single(0.75 * b + 0.25 * t);
    } else if (r.recent_count > 2 && t < b) {
        b = single(0.5 * b + 0.5 * t);
    } else if (r.recent_count > 2 && t > b) {
        b = single(0.1 * b + 0.9 * t);
    } else if (r.recent_count == 2 && t > b) {
        b = single(0.25 * b + 0.75 * t);
    } else if (r.recent_count == 1 && t > b) {
        b = single(0.4 * b + 0.6 * t);
    }
    return b;
}

// The best 24-month index, counting half of what lies more than 10 above the surface index,
// lifts a lower rating; none without a run on today's surface.
double with_best_index(RunnerRating& r, const RunSums& s, double b) {
    double best = s.best24;
    if (best > r.surface_index + 10) {
        best = single(best - (best - r.surface_index - 10) / 2);
    }
    if (r.form_state == -1) {
        best = 0;
    }
    r.best_index = single(best);
    if (r.best_index > b) {
        b = single(0.65 * b + 0.35 * r.best_index);
    }
    return b;
}

// A rating more than 10 below the average of all runs is pulled halfway up to it.
double with_all_average(const RunnerRating& r, double b) {
    if (b != 0 && b < r.all_avg - 10.0) {
        b = single(b + 0.5 * (r.all_avg - b));
    }
    return b;
}

// The early position and the late gain: the samples' averages up to 60, or without a sample
// read from the base rating.
void set_position_figures(RunnerRating& r, const RunSums& s) {
    if (s.sample_count > 0) {
        r.early_position_pct = static_cast<int>(
            std::min<long long>(whole_part(static_cast<double>(s.early_sum) / s.sample_count), 60));
        r.closing_gain = static_cast<int>(
            std::min<long long>(whole_part(static_cast<double>(s.gain_sum) / s.sample_count), 60));
    } else {
        r.early_position_pct = static_cast<int>(whole_part(1035.0 - r.base_rating));
        r.closing_gain = static_cast<int>(whole_part(r.base_rating - 1000.0));
    }
}

}  // namespace

void ReferenceRaces::add_key(TextView key) {
    if (key.empty() || begins_with_star(key) || keys.size() >= kCapacity ||
        std::find(keys.begin(), keys.end(), key) != keys.end()) {
        return;
    }
    keys.emplace_back(key);
    members.emplace_back();
}

void ReferenceRaces::add_member(TextView key, TextView runner_label, TextView slot) {
    const auto found = std::find(keys.begin(), keys.end(), key);
    if (found == keys.end()) {
        return;
    }
    auto& list = members[static_cast<std::size_t>(found - keys.begin())];
    if (list.size() < kCapacity) {
        list.push_back(base::left(runner_label, 12) + Text(slot));
    }
}

int month_count(TextView date) {
    return rounded(numeric_value(mid(date, 1, 2)) * 12 + numeric_value(mid(date, 3, 2)));
}

void prepare_rating(RunnerRating& r, const HorseRecord& record, const RaceContext& race) {
    const double month = numeric_value(mid(race.analysis_date, 3, 2));
    if (month == 7 || month == 8 || month == 9) {
        r.season_text = record.apt_summer();
    } else if (month == 1 || month == 2) {
        r.season_text = record.apt_winter();
    } else {
        r.season_text.clear();
    }
    r.season_index = rounded(numeric_value(r.season_text));
    if (race.dirt()) {
        r.heavy_index = single(numeric_value(record.apt_dirt_heavy()));
        r.left_turn_index = 0;
    } else {
        r.heavy_index = single(numeric_value(record.apt_turf_heavy()));
        r.left_turn_index = single(numeric_value(record.apt_left_turn()));
    }
}

void first_pass(RunnerRating& r, RunSlots& slots, const HorseRecord& record,
                const RaceContext& race, ReferenceRaces& references) {
    const double overall = numeric_value(record.field(kOverallIndex));
    if (overall == 0) {
        r.form_state = -1;
        r.reference_index = 0;
        r.surface_index = 0;
        r.trend_mark.clear();
        return;
    }
    r.surface_index = rounded(numeric_value(record.field(race.dirt() ? kDirtIndex : kTurfIndex)));
    r.reference_index = r.surface_index != 0 ? r.surface_index : rounded(overall * 0.995);

    const int race_months = month_count(race.race_date_text);
    const int recent_limit = numeric_value(mid(race.race_date_text, 6, 2)) > 14 ? 3 : 4;
    const double reference = r.reference_index;
    float recent_sum = 0;
    std::vector<float> nine_months;
    for (int k = 1; k <= horsedb::kSlotCount; ++k) {
        RunSlot& slot = slots.slot(k);
        const double idx = numeric_value(slot.run_index());
        const int gap = race_months - month_count(slot.race_date());
        if (k == 1) {
            r.months_since_last = gap;
        }
        if (idx == 0 || slot.surface() != race.surface_symbol) {
            continue;
        }
        if (gap > 36) {
            slot.set_run_index(U"0000");
            continue;
        }
        if (gap < 5 && gap <= recent_limit) {
            if (r.recent_count == 0) {
                r.latest_index = single(idx);
            }
            ++r.recent_count;
            recent_sum = single(recent_sum + idx);
            references.add_key(slot.race_short_name());
        }
        if (gap < 10) {
            nine_months.push_back(single(idx));
        }
        double clamped = idx;
        if (clamped - reference > 30) {
            clamped = reference + 30;
        } else if (clamped - reference <= 0) {
            clamped = static_cast<double>(whole_part((reference + clamped) / 2));
            if (reference - clamped >= 15) {
                clamped = reference - 15;
            }
        }
        ++r.same_surface_count;
        const Text written = base::signed_text(single(clamped));
        slot.set_run_index(
            base::pad_right(clamped < 1000 ? mid(written, 1, 4) : mid(written, 2, 4), 4));
    }

    r.nine_month_count = static_cast<int>(nine_months.size());
    if (nine_months.size() < 3) {
        r.base_rating = 0;
    } else {
        std::sort(nine_months.begin(), nine_months.end(), std::greater<>());
        r.base_rating =
            single((static_cast<double>(nine_months[0]) + nine_months[1] + nine_months[2]) / 3);
    }
    r.form_state = r.same_surface_count > 1 ? 0 : (r.same_surface_count == 1 ? 1 : -1);

    if (r.recent_count > 0) {
        const double latest = r.latest_index;
        double value = static_cast<double>(recent_sum) / r.recent_count;
        value = single(value);
        if (r.recent_count == 2 && latest < value) {
            value = single(0.2 * latest + 0.8 * value);
        } else if (r.recent_count == 2 && latest > value) {
            value = single(0.6 * latest + 0.4 * value);
        }
        if (r.recent_count == 3 && latest > value) {
            value = single(0.8 * latest + 0.2 * value);
        }
        if (r.recent_count > 3 && latest < value) {
            value = single(0.5 * latest + 0.5 * value);
        }
        r.trend_value = single(value);
        if (r.trend_value > r.base_rating) {
            r.base_rating = r.trend_value;
        }
    }
    r.trend_mark = trend_mark_of(r);
}

RunSums second_pass(RunnerRating& r, const RunSlots& slots, const RaceContext& race,
                    TextView runner_label, ReferenceRaces& references) {
    RunSums s;
    const int race_months = month_count(race.race_date_text);
    for (int k = 1; k <= horsedb::kSlotCount; ++k) {
        const RunSlot& slot = slots.slot(k);
        const horsedb::DecodedRun run = horsedb::JOCODE2(slot);
        if (k == 1) {
            r.abroad_flag = (!run.course.empty() && run.course[0] == U'外') ? 1 : 0;
        }
        const double idx = numeric_value(run.run_index);
        if (idx == 0) {
            continue;
        }
        const int gap = race_months - month_count(run.race_date);
        if (run.surface != race.surface_symbol && r.form_state == 0) {
            s.all_sum = single(s.all_sum + idx);
            ++s.all_count;
        } else {
            if (run.course == race.course_code) {
                ++s.course_count;
                s.course_sum = single(s.course_sum + idx);
            }
            if (gap < 25) {
                if (gap < 5) {
                    references.add_member(run.race_short_name, runner_label, slot.text);
                }
                s.best24 = std::max(s.best24, single(idx));
                s.recent24_sum = single(s.recent24_sum + idx);
                ++s.recent24_count;
                s.all_sum = single(s.all_sum + idx);
                ++s.all_count;
            }
        }
        if (s.sample_count < 6) {
            if (const auto sample = sample_positions(run, idx, k, r.reference_index)) {
                s.early_sum = single(s.early_sum + sample->early_pct);
                s.gain_sum = single(s.gain_sum + sample->gain);
                ++s.sample_count;
            }
        }
        if (run.surface == U"*") {
            const auto band = static_cast<std::size_t>(band_of(numeric_value(run.distance)));
            s.band_sum[band] = single(s.band_sum[band] + idx);
            ++s.band_count[band];
        }
    }
    return s;
}

float band_average(const RunnerRating& r, double distance) {
    if (distance < 14) {
        return r.band_avg[kShort];
    }
    if (distance > 23) {
        return r.band_avg[kLong];
    }
    if (distance > 19) {
        return r.band_avg[kMiddle];
    }
    return r.band_avg[kMile];
}

void finish_rating(RunnerRating& r, RunSums s, const RaceContext& race) {
    if (s.all_count == 0) {
        r.all_avg = 0;
        return;
    }
    fill_empty_sums(s);
    const bool dirt = race.dirt();
    double b = with_24_month_average(r, s, r.base_rating);
    r.all_avg = single(static_cast<double>(s.all_sum) / s.all_count);
    b = with_run_counts(r, s, b, dirt);
    if (!dirt) {
        set_band_averages(r, s);
        const double band = band_average(r, numeric_value(race.distance_text));
        b = single((b + 2 * band) / 3);
    }
    b = with_season(r, b);
    r.course_avg = course_average(r, s, race.course_code);
    b = with_course_average(r.course_avg, s.course_count, b, race.course_code);
    b = with_trend(r, b);
    b = with_best_index(r, s, b);
    b = with_all_average(r, b);
    r.base_rating = single(b);
    set_position_figures(r, s);
}

RunnerRating rate_runner(const HorseRecord& record, TextView runner_label, const RaceContext& race,
                         ReferenceRaces& references) {
    RunnerRating rating;
    prepare_rating(rating, record, race);
    RunSlots slots = horsedb::UMASPLIT(record);
    first_pass(rating, slots, record, race, references);
    const RunSums sums = second_pass(rating, slots, race, runner_label, references);
    finish_rating(rating, sums, race);
    return rating;
}

}  // namespace turvane::race
