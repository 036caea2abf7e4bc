#include "horsedb/speed_rating.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <optional>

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

// The adjusted distances of the whole distances a slot can hold, worked out once by the table.
class AdjustedDistances {
  public:
    AdjustedDistances() {
        for (int d = 0; d < kCount; ++d) {
            const auto distance = static_cast<float>(d);
            turf_[d] = adjusted_distance(distance, true, U"");
            niigata_turf_[d] = adjusted_distance(distance, true, U"NI");
            dirt_[d] = adjusted_distance(distance, false, U"");
        }
    }
    float of(float d, bool turf, TextView course) const {
        const auto whole = static_cast<int>(d);
        if (!(d >= 0.0f && d < static_cast<float>(kCount)) || static_cast<float>(whole) != d)
            return adjusted_distance(d, turf, course);
        if (!turf)
            return dirt_[whole];
        return course == U"NI" ? niigata_turf_[whole] : turf_[whole];
    }

  private:
    static constexpr int kCount = 100;
    float turf_[kCount];
    float niigata_turf_[kCount];
    float dirt_[kCount];
};

const AdjustedDistances adjusted_distances;

}  // namespace

namespace {

// Four runs side by side: each operation works on the four values at once, exactly as it works
// on one value. The ratings of different runs do not wait for one another; rated one after the
// other, each would wait on its own long chain of divisions and multiplications.
constexpr std::size_t kLanes = 4;
using Floats = float __attribute__((vector_size(4 * kLanes)));
using Ints = std::int32_t __attribute__((vector_size(4 * kLanes)));

Floats all(float value) {
    return Floats{value, value, value, value};
}

// The numbers of up to four runs, one run a lane.
struct Lanes {
    Floats early{};
    Floats place{};
    Floats field{};
    Floats number{};
    Floats last3f{};
    Floats adjusted{};  // the adjusted distance
    Floats tenths{};    // the time in tenths of a second
    Floats carried{};   // the weight carried, in tenths of a kilogram
    Floats standard{};  // the day's standard of the run's surface
    Ints turf{};        // all bits set for a turf run
    Floats margin{};    // the margin value of the run steps
    Ints margin_field{};
    Floats class_factor{};
    Ints months_ago{};
};

// The index values of four runs: the steps of the rating that do not end it early.
Floats rate_lanes(const Lanes& l) {
    // Where the run's numbers decide, both values are worked out and one is chosen, lane by lane.
    // Multiplying by 1 where a factor does not apply leaves the value as it is.
    const Floats e = l.early > 40.0f ? l.early - 30.0f : l.early;
    const Floats gain = (e - l.place) / l.field * 10.0f;
    const Floats g = gain * (l.number < l.field / 3.0f ? all(1.25f) : all(1.0f));
    const Floats p = ((l.field + l.number) / 2.0f - e) / l.field * 15.0f;
    const Floats c = l.last3f / 6.0f;

    const Floats carried_kg = l.carried / 10.0f;
    const Floats w = 2.0f * (carried_kg - 50.0f) / (50.0f - l.adjusted);
    const Floats q = l.tenths / l.adjusted - w;
    const Floats s = l.standard;

    Floats x = s / q * 10000.0f;
    x *= g > 0.0f ? 1.0f + 0.001f * g : all(1.0f);
    const Floats k = s / c * 10000.0f;  // the closing index, when there is a closing speed
    x = (c != 0.0f) & (k > x) ? (2.0f * x + k) / 3.0f : x;
    x *= p > 0.0f ? 1.0f + 0.0015f * p : all(1.0f);

    Floats m = l.adjusted < 20.0f ? 16.0f * l.margin / l.adjusted : l.margin;
    const Floats halved = 10.0f + (m - 10.0f) / 2.0f;
    m = m >= 10.0f ? (halved > 15.0f ? all(15.0f) : halved) : m;
    const Floats behind = m < 6.0f ? 1.0f - 0.0001f * m : 1.0f - 0.00015f * m;
    // Winning by a margin (m at most 0) counts more after a gain in places.
    Floats ahead = m <= -15.0f ? all(-15.0f) : m;
    ahead *= g > 2.0f ? g / 2.0f + 0.5f : all(1.0f);
    ahead = l.turf != 0 ? 1.0f - 0.00015f * ahead : 1.0f - 0.00012f * ahead;
    x = l.margin_field != 0 ? x * (m > 0.0f ? behind : ahead) : x;

    x *= l.place == 1.0f
             ? all(1.006f)
             : (l.place == 2.0f ? all(1.003f) : (l.place == 3.0f ? all(1.0015f) : 1.0f));
    x *= l.class_factor;

    x = x > 10000.0f ? 10000.0f + (x - 10000.0f) / 2.0f : x;
    x = x > 10100.0f ? 10100.0f + (x - 10100.0f) / 2.0f : x;
    x = x > 10150.0f ? all(10150.0f) : x;

    // An old run is worth a little less the older it is.
    x *= (l.months_ago > 6) & (x > 9500.0f) ? all(0.9995f) : all(1.0f);
    x *= (l.months_ago > 12) & (x > 9500.0f) ? all(0.999f) : all(1.0f);
    x *= (l.months_ago > 18) & (x > 9500.0f) ? all(0.999f) : all(1.0f);
    x *= (l.months_ago > 24) & (x > 9500.0f) ? all(0.999f) : all(1.0f);
    return x;
}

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

// Puts the run into lane i when its rating goes all the way; otherwise gives its rating, which
// ends early.
std::optional<SpeedRating> fill_lane(const SpeedRun& speed_run,
                                     const CourseStandardIndex& standards, Lanes& l,
                                     std::size_t i) {
    const RunFacts& run = *speed_run.run;
    const RunFacts::Values& v = run.values;
    if (v.field_size == 0.0f)
        return SpeedRating{kNoStandard, 0.0f, 0.0f, false};  // no field to place the run in
    if (v.distance == 0.0f)
        return SpeedRating{kZero, 0.0f, 0.0f, false};
    const CourseStandards* day = run.standards_key != 0
                                     ? standards.find(run.standards_key)
                                     : standards.find(run.race_date, run.course.view());
    if (day == nullptr)
        return SpeedRating{kNoStandard, 0.0f, 0.0f, false};
    l.early[i] = v.early_position;
    l.place[i] = v.finish_position;
    l.field[i] = v.field_size;
    l.number[i] = v.horse_number;
    l.last3f[i] = v.last3f;
    l.adjusted[i] = adjusted_distances.of(v.distance, run.turf, run.course.view());
    l.tenths[i] = v.time_tenths;
    l.carried[i] = v.weight_carried;
    l.standard[i] = run.turf ? day->turf : day->dirt;
    l.turf[i] = run.turf ? -1 : 0;
    l.margin[i] = speed_run.margin;
    l.margin_field[i] = v.margin != 0.0f ? -1 : 0;
    l.class_factor[i] = class_factor(run.class_letter);
    l.months_ago[i] = speed_run.months_ago;
    return std::nullopt;
}

SpeedRating rating_of(float x, float standard, bool turf) {
    SpeedRating rating{kZero, 0.0f, 0.0f, turf ? standard > 58.0f : standard < 58.0f};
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

}  // namespace

void rate_by_speed(std::span<const SpeedRun> runs, const CourseStandardIndex& standards,
                   std::span<SpeedRating> out) {
    for (std::size_t first = 0; first < runs.size(); first += kLanes) {
        const std::size_t count = std::min(kLanes, runs.size() - first);
        Lanes lanes;
        // A lane without a run to rate rates a standard run of a standard day, whose rating is
        // not used.
        lanes.field = lanes.number = lanes.adjusted = lanes.tenths = lanes.standard = all(1.0f);
        std::array<bool, kLanes> rated{};
        for (std::size_t i = 0; i < count; ++i) {
            const std::optional<SpeedRating> early =
                fill_lane(runs[first + i], standards, lanes, i);
            rated[i] = !early;
            if (early)
                out[first + i] = *early;
        }
        const Floats x = rate_lanes(lanes);
        for (std::size_t i = 0; i < count; ++i) {
            if (rated[i])
                out[first + i] = rating_of(x[i], lanes.standard[i], lanes.turf[i] != 0);
        }
    }
}

SpeedRating rate_by_speed(const RunFacts& run, float margin, int months_ago,
                          const CourseStandardIndex& standards) {
    SpeedRating rating;
    const SpeedRun one{&run, margin, months_ago};
    rate_by_speed(std::span(&one, 1), standards, std::span(&rating, 1));
    return rating;
}

}  // namespace turvane::horsedb
