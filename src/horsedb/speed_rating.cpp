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

SpeedRating rate_by_speed(const RunFields& run, float m, int months_ago,
                          const CourseStandardIndex& standards) {
    SpeedRating rating{kNoStandard, 0.0f, false};
    const RunFields::Values& v = run.values;
    const bool turf = run.turf;

    float e = v.early_position;
    if (e > 40.0f)
        e -= 30.0f;
    const float place = v.finish_position;
    const float field = v.field_size;
    if (field == 0.0f)
        return rating;  // no gain or position to weigh in a field of no size
    const float number = v.horse_number;
    float g = (e - place) / field * 10.0f;
    if (number < field / 3.0f)
        g *= 1.25f;
    const float p = ((field + number) / 2.0f - e) / field * 15.0f;
    const float c = v.last3f / 6.0f;

    const float d = v.distance;
    if (d == 0.0f) {
        rating.text = kZero;
        return rating;
    }
    const float ad = adjusted_distance(d, turf, run.course.view());
    const float t = v.time_tenths;
    const float carried_kg = v.weight_carried / 10.0f;
    const float w = 2.0f * (carried_kg - 50.0f) / (50.0f - ad);
    const float q = t / ad - w;

    const CourseStandards* day = standards.find(run.race_date, run.course.view());
    if (day == nullptr)
        return rating;
    const float s = turf ? day->turf : day->dirt;
    rating.heavy_day = turf ? s > 58.0f : s < 58.0f;

    float x = s / q * 10000.0f;
    if (g > 0.0f)
        x *= 1.0f + 0.001f * g;
    if (c != 0.0f) {
        const float k = s / c * 10000.0f;
        if (k > x)
            x = (2.0f * x + k) / 3.0f;
    }
    if (p > 0.0f)
        x *= 1.0f + 0.0015f * p;

    if (ad < 20.0f)
        m = 16.0f * m / ad;
    if (v.margin != 0.0f) {
        if (m >= 10.0f) {
            m = 10.0f + (m - 10.0f) / 2.0f;
            if (m > 15.0f)
                m = 15.0f;
        }
        if (m > 0.0f && m < 6.0f) {
            x *= 1.0f - 0.0001f * m;
        } else if (m > 5.0f) {
            x *= 1.0f - 0.00015f * m;
        } else {
            if (m <= -15.0f)
                m = -15.0f;
            if (g > 2.0f)
                m *= g / 2.0f + 0.5f;
            x *= turf ? 1.0f - 0.00015f * m : 1.0f - 0.00012f * m;
        }
    }

    if (place == 1.0f)
        x *= 1.006f;
    else if (place == 2.0f)
        x *= 1.003f;
    else if (place == 3.0f)
        x *= 1.0015f;
    if (run.class_letter == U'A')
        x *= 1.006f;
    else if (run.class_letter == U'B')
        x *= 1.003f;
    else if (run.class_letter == U'C')
        x *= 1.0015f;

    if (x > 10000.0f)
        x = 10000.0f + (x - 10000.0f) / 2.0f;
    if (x > 10100.0f)
        x = 10100.0f + (x - 10100.0f) / 2.0f;
    if (x > 10150.0f)
        x = 10150.0f;

    // An old run is worth a little less the older it is.
    if (months_ago > 6 && x > 9500.0f)
        x *= 0.9995f;
    if (months_ago > 12 && x > 9500.0f)
        x *= 0.999f;
    if (months_ago > 18 && x > 9500.0f)
        x *= 0.999f;
    if (months_ago > 24 && x > 9500.0f)
        x *= 0.999f;

    // A negative value would lose its sign in the cut and read as a good run.
    if (!(x > 0.0f)) {
        rating.text = kZero;
        return rating;
    }
    rating.text = run_index_text(x);
    rating.value = x;
    if (field_value(rating.text.view()) == 0.0)
        rating.text = kZero;
    return rating;
}

}  // namespace turvane::horsedb
