// The ten racecourses as the demo runs them: codes, the distances each offers on turf, dirt and
// over jumps, how fast each surface rides, and the reference times and last 600 m times of a
// standard horse (index 1000 on the program's scale) on good going.
#pragma once

#include <vector>

#include "base/text_number.hpp"

namespace turvane::demo {

using base::Text;
using base::TextView;

enum class Surface { turf, dirt, jump };

struct CourseProfile {
    Text code;           // "TO"
    Text provider_code;  // "04"
    Text name;           // 東京
    bool east = false;   // raced mostly by stables of the eastern training centre
    bool big = false;    // hosts the big races
    int max_field = 18;
    // Distances in hundreds of metres; a distance listed twice is run twice as often.
    std::vector<int> turf;
    std::vector<int> dirt;
    std::vector<int> jump;
    double turf_factor = 1.0;  // times are multiplied by these
    double dirt_factor = 1.0;
    double turf_last3f_shift = 0.0;  // seconds

    const std::vector<int>& distances(Surface surface) const {
        return surface == Surface::turf ? turf : surface == Surface::dirt ? dirt : jump;
    }
};

// The ten courses in the order SP HK FK NI TO NA CH KY HA KO.
const std::vector<CourseProfile>& course_profiles();
// The course of a two-letter code; the first course for an unknown one.
const CourseProfile& course_profile(TextView code);

// Seconds for the distance (hundreds of metres) by a standard horse on good going, before the
// course's factor.
double reference_time(Surface surface, int distance);
// The last 600 m of a standard horse that ran an even race, in seconds.
double reference_last3f(Surface surface, int distance);
// How the going (provider digit 0 good .. 3 bad) stretches times and the last 600 m.
double going_time_factor(Surface surface, int going);
double going_last3f_shift(Surface surface, int going);

}  // namespace turvane::demo
