/*
 * Supplies the fixed course profiles and the reference values used to make demo data.
 * make_profiles builds the list once into a function-local static, and lookups by code fall back
 * to its first entry. The reference time and last3f values come from distance tables by
 * piecewise-linear interpolation. The going factors and shifts come from four-step tables after
 * clamping the going to 0..3.
 */
#include "demo/course_profiles.hpp"

#include <utility>

namespace turvane::demo {

namespace {

using Points = std::vector<std::pair<int, double>>;

// Linear between the points, straight on beyond the last two.
double interpolate(const Points& points, int x) {
    // At or below the first distance, the first two points are extended. For kTurfTimes at 8: 55 +
    // 12.5 × (8 − 10) / 2 = 42.5.
    if (x <= points.front().first) {
        const auto& [x0, y0] = points[0];
        const auto& [x1, y1] = points[1];
        return y0 + (y1 - y0) * (x - x0) / static_cast<double>(x1 - x0);
    }
    for (std::size_t i = 1; i < points.size(); ++i) {
        // Interior: kTurfTimes at 17 gives 92.5 + 13.5 × 1 / 2 = 99.25. Past the last point, the
        // last pair is extended: kDirtTimes at 26 gives 149 + 6.5 × 2 = 162.
        if (x <= points[i].first || i + 1 == points.size()) {
            const auto& [x0, y0] = points[i - 1];
            const auto& [x1, y1] = points[i];
            return y0 + (y1 - y0) * (x - x0) / static_cast<double>(x1 - x0);
        }
    }
    // Reached only when the list holds one point and x lies beyond it.
    return points.back().second;
}

// Winning times of ordinary races, shaded a little faster for the standard horse.
const Points kTurfTimes = {{10, 55.0},  {12, 67.5},  {14, 79.7},  {15, 86.0},
                           {16, 92.5},  {18, 106.0}, {20, 119.0}, {22, 131.5},
                           {23, 137.8}, {24, 144.0}, {25, 150.0}, {26, 158.0},
                           {30, 184.0}, {32, 197.0}, {34, 210.5}, {36, 224.0}};
const Points kDirtTimes = {{10, 58.1},  {12, 70.8},  {13, 77.5},  {14, 83.5},
                           {16, 95.3},  {17, 104.5}, {18, 112.0}, {19, 118.5},
                           {20, 124.3}, {21, 130.5}, {24, 149.0}, {25, 155.5}};
const Points kJumpTimes = {{28, 182.0}, {29, 188.5}, {30, 195.0}, {31, 202.0},
                           {32, 208.0}, {33, 215.0}, {35, 229.0}, {36, 236.0}};

const Points kTurfLast3f = {{10, 33.0}, {12, 33.6}, {14, 33.8}, {16, 33.8}, {18, 34.1},
                            {20, 34.5}, {22, 34.7}, {24, 34.4}, {26, 35.0}, {36, 35.0}};
const Points kDirtLast3f = {{10, 35.5}, {12, 36.4}, {13, 36.7}, {14, 36.6}, {16, 35.7}, {17, 38.0},
                            {18, 37.7}, {19, 37.5}, {20, 36.8}, {21, 37.5}, {24, 37.7}, {25, 37.7}};

std::vector<CourseProfile> make_profiles() {
    // Takes the distance lists by value and moves them into the profile.
    auto course = [](const char32_t* code, const char32_t* provider, const char32_t* name,
                     bool east, bool big, int max_field, std::vector<int> turf,
                     std::vector<int> dirt, std::vector<int> jump, double turf_factor,
                     double dirt_factor, double turf_last3f_shift) {
        CourseProfile p;
        p.code = code;
        p.provider_code = provider;
        p.name = name;
        p.east = east;
        p.big = big;
        p.max_field = max_field;
        p.turf = std::move(turf);
        p.dirt = std::move(dirt);
        p.jump = std::move(jump);
        p.turf_factor = turf_factor;
        p.dirt_factor = dirt_factor;
        p.turf_last3f_shift = turf_last3f_shift;
        return p;
    };
    // The first entry matters, because course_profile returns it for any unknown code.
    return {
        course(U"SP", U"08", U"札幌", true, false, 16, {12, 12, 15, 18, 18, 20, 26},
               {10, 17, 17, 17, 24}, {}, 1.010, 0.998, 0.8),
        course(U"HK", U"09", U"函館", true, false, 16, {12, 12, 18, 18, 20, 26}, {10, 17, 17, 24},
               {}, 1.012, 0.997, 0.9),
        course(U"FK", U"06", U"福島", true, false, 16, {12, 12, 18, 18, 20, 26}, {12, 17, 17, 24},
               {28, 33}, 1.004, 1.002, 0.3),
        course(U"NI", U"07", U"新潟", true, false, 18, {10, 12, 14, 16, 16, 18, 18, 20, 22, 24},
               {12, 12, 18, 18, 25}, {29, 32}, 0.996, 1.003, -0.2),
        course(U"TO", U"04", U"東京", true, true, 18, {14, 14, 16, 16, 18, 18, 20, 20, 23, 24, 34},
               {13, 14, 14, 16, 16, 21, 21}, {31, 33}, 0.995, 1.000, -0.3),
        course(U"NA", U"05", U"中山", true, true, 16, {12, 12, 16, 16, 18, 20, 20, 22, 25, 36},
               {12, 12, 18, 18, 24}, {29, 32, 35}, 1.004, 1.004, 0.3),
        course(U"CH", U"02", U"中京", false, true, 18, {12, 14, 16, 16, 20, 20, 22},
               {12, 14, 18, 18, 19}, {30, 33}, 1.003, 1.004, 0.2),
        course(U"KY", U"00", U"京都", false, true, 18, {12, 14, 16, 16, 18, 20, 20, 22, 24, 30, 32},
               {12, 14, 18, 18, 19}, {29, 31, 35}, 0.997, 0.999, -0.1),
        course(U"HA", U"01", U"阪神", false, true, 18, {12, 14, 16, 16, 18, 20, 22, 24, 30},
               {12, 14, 18, 18, 20}, {30, 31, 33}, 1.001, 1.002, 0.1),
        course(U"KO", U"03", U"小倉", false, false, 16, {12, 12, 18, 18, 20, 26}, {10, 17, 17, 24},
               {28, 33}, 0.997, 0.996, 0.2),
    };
}

}  // namespace

const std::vector<CourseProfile>& course_profiles() {
    // Built on the first call; the returned reference stays valid for the rest of the program.
    static const std::vector<CourseProfile> profiles = make_profiles();
    return profiles;
}

const CourseProfile& course_profile(TextView code) {
    for (const CourseProfile& p : course_profiles()) {
        if (p.code == code) {
            return p;
        }
    }
    // An unknown code gets the SP profile rather than an error.
    return course_profiles().front();
}

double reference_time(Surface surface, int distance) {
    switch (surface) {
        case Surface::turf:
            return interpolate(kTurfTimes, distance);
        case Surface::dirt:
            return interpolate(kDirtTimes, distance);
        // The break sends jump, and any value outside the enum, to the jump table.
        case Surface::jump:
            break;
    }
    return interpolate(kJumpTimes, distance);
}

double reference_last3f(Surface surface, int distance) {
    switch (surface) {
        case Surface::turf:
            return interpolate(kTurfLast3f, distance);
        case Surface::dirt:
            return interpolate(kDirtLast3f, distance);
        case Surface::jump:
            break;
    }
    // Jump races get one fixed value at every distance.
    return 39.5;
}

double going_time_factor(Surface surface, int going) {
    static const double turf[] = {1.0, 1.008, 1.018, 1.030};
    static const double dirt[] = {1.0, 0.995, 0.990, 0.987};
    static const double jump[] = {1.0, 1.010, 1.020, 1.035};
    // The going is clamped, so -1 reads as 0 and 5 as 3; turf at going 2 gives 1.018.
    const int g = going < 0 ? 0 : going > 3 ? 3 : going;
    switch (surface) {
        case Surface::turf:
            return turf[g];
        case Surface::dirt:
            return dirt[g];
        case Surface::jump:
            break;
    }
    return jump[g];
}

double going_last3f_shift(Surface surface, int going) {
    static const double turf[] = {0.0, 0.5, 1.2, 2.0};
    static const double dirt[] = {0.0, -0.3, -0.5, -0.6};
    const int g = going < 0 ? 0 : going > 3 ? 3 : going;
    switch (surface) {
        case Surface::turf:
        // Jump races share the turf shifts.
        case Surface::jump:
            return turf[g];
        case Surface::dirt:
            break;
    }
    // The dirt shifts run negative as the going index rises, unlike the turf ones.
    return dirt[g];
}

}  // namespace turvane::demo
