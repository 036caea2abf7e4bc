#include "horsedb/speed_rating.hpp"

namespace turvane::horsedb {

using base::TextView;

namespace {

const FieldText4 kNoStandard = field_text4(U"----");
const FieldText4 kZero = field_text4(U"0000");

}  // namespace

float adjusted_distance(float d, bool turf, TextView course) {
    const bool dirt = !turf;
    if (d == 16.0f)
        return d;
    if (d == 10.0f && turf && course == U"NI")
        return d / 1.09f;
    if (d < 12.0f)
        return turf ? d / 1.075f : d / 1.05f;
    if (d < 14.0f)
        return turf ? d / 1.035f : d / 1.025f;
    if (d < 16.0f)
        return d / 1.01f;
    if (d < 19.0f)
        return turf ? d * 1.01f : d * 1.015f;
    if (d < 21.0f)
        return turf ? d * 1.02f : d * 1.025f;
    if (d > 20.0f && dirt)
        return d * 1.03f;
    if (d < 24.0f)
        return d * 1.025f;
    if (d < 29.0f)
        return d * 1.03f;
    if (d > 29.0f)
        return d * 1.04f;
    return d;  // turf 2900 m
}

namespace {

float class_factor(char32_t race_class) {
    switch (race_class) {
        case U'A':
            return 1.006f;
        case U'B':
            return 1.003f;
        case U'C':
            return 1.0015f;
        default:
            return 1.0f;
    }
}

float place_factor(float place) {
    if (place == 1.0f)
        return 1.006f;
    if (place == 2.0f)
        return 1.003f;
    if (place == 3.0f)
        return 1.0015f;
    return 1.0f;
}

// The margin's factor: a small penalty for a run beaten by a margin (m above 0, halved from 10
// lengths on and capped at 15), a small bonus for a winner's margin, which counts more after a gain
// in places. `m` is the margin value brought to the scale of 1600 m for a short race.
float margin_factor(float m, float g, bool turf) {
    if (m >= 10.0f) {
        m = 10.0f + (m - 10.0f) / 2.0f;
        if (m > 15.0f)
            m = 15.0f;
    }
    if (m > 0.0f)
        return m < 6.0f ? 1.0f - 0.0001f * m : 1.0f - 0.00015f * m;
    if (m <= -15.0f)
        m = -15.0f;
    if (g > 2.0f)
        m *= g / 2.0f + 0.5f;
    return turf ? 1.0f - 0.00015f * m : 1.0f - 0.00012f * m;
}

// Above 10000 an index rises at half the pace, above 10100 at a quarter, and stops at 10150.
float capped(float x) {
    if (x > 10000.0f)
        x = 10000.0f + (x - 10000.0f) / 2.0f;
    if (x > 10100.0f)
        x = 10100.0f + (x - 10100.0f) / 2.0f;
    if (x > 10150.0f)
        x = 10150.0f;
    return x;
}

// An old run is worth a little less the older it is.
float aged(float x, int months_ago) {
    if (months_ago > 6 && x > 9500.0f)
        x *= 0.9995f;
    if (months_ago > 12 && x > 9500.0f)
        x *= 0.999f;
    if (months_ago > 18 && x > 9500.0f)
        x *= 0.999f;
    if (months_ago > 24 && x > 9500.0f)
        x *= 0.999f;
    return x;
}

}  // namespace

SpeedRating rate_by_speed(const RunFacts& run, float margin, int months_ago,
                          const CourseStandardIndex& standards) {
    const RunFacts::Values& v = run.values;
    if (v.field_size == 0.0f)
        return SpeedRating{kNoStandard, 0.0f, 0.0f, false};  // no field to place the run in
    if (v.distance == 0.0f)
        return SpeedRating{kZero, 0.0f, 0.0f, false};
    const CourseStandards* day = standards.find(run.race_date, run.course.view());
    if (day == nullptr)
        return SpeedRating{kNoStandard, 0.0f, 0.0f, false};

    const float field = v.field_size;
    const float place = v.finish_position;
    const float e = v.early_position > 40.0f ? v.early_position - 30.0f : v.early_position;
    float g = (e - place) / field * 10.0f;  // places gained from the early position
    if (v.horse_number < field / 3.0f)
        g *= 1.25f;
    const float p = ((field + v.horse_number) / 2.0f - e) / field * 15.0f;
    const float c = v.last3f / 6.0f;  // the closing pace per 100 m

    // The pace per adjusted 100 m, corrected for the weight carried, against the day's standard.
    const float ad = adjusted_distance(v.distance, run.turf, run.course.view());
    const float carried_kg = v.weight_carried / 10.0f;
    const float w = 2.0f * (carried_kg - 50.0f) / (50.0f - ad);
    const float q = v.time_tenths / ad - w;
    const float s = run.turf ? day->turf : day->dirt;

    float x = s / q * 10000.0f;
    if (g > 0.0f)
        x *= 1.0f + 0.001f * g;
    if (c != 0.0f) {
        const float k = s / c * 10000.0f;  // the closing index
        if (k > x)
            x = (2.0f * x + k) / 3.0f;
    }
    if (p > 0.0f)
        x *= 1.0f + 0.0015f * p;
    if (v.margin != 0.0f)
        x *= margin_factor(ad < 20.0f ? 16.0f * margin / ad : margin, g, run.turf);
    x *= place_factor(place);
    x *= class_factor(run.class_letter);
    x = aged(capped(x), months_ago);

    SpeedRating rating{kZero, 0.0f, 0.0f, run.turf ? s > 58.0f : s < 58.0f};
    // A negative value would lose its sign in the cut and read as a good run.
    if (!(x > 0.0f))
        return rating;
    const RunIndexText index = run_index(x);
    rating.value = x;
    if (index.value != 0.0f) {
        rating.text = index.text;
        rating.index = index.value;
    }
    return rating;
}

}  // namespace turvane::horsedb
