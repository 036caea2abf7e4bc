// The programme of a course day: twelve races framed by the time of year and by which horses are
// ready to run (classes with many horses waiting get more races), named races in the later
// numbers, a graded race as the main race on many days, a jump race on some. Named and graded
// races keep their names from year to year: the same weekend of the month at the same course
// brings the same race again.
#pragma once

#include <array>
#include <functional>
#include <map>
#include <tuple>
#include <vector>

#include "demo/race_conditions.hpp"

namespace turvane::demo {

// Horses ready to run in a class of an age group: how many, and how many of them prefer turf.
struct PoolSupply {
    double horses = 0;
    double turf_lovers = 0;
};

// Ready horses by age group (two, three, older, jumpers) and class.
struct Supply {
    std::array<std::array<PoolSupply, 6>, 4> pools{};  // [group][level]

    PoolSupply& at(int group, Level level) {
        return pools[static_cast<std::size_t>(group)][static_cast<std::size_t>(level)];
    }
};

inline constexpr int kGroupTwo = 0;
inline constexpr int kGroupThree = 1;
inline constexpr int kGroupOlder = 2;
inline constexpr int kGroupJump = 3;

// The supply group a horse counts in on a date.
int supply_group(const Horse& horse, CalendarDate date);

class RaceProgram {
  public:
    explicit RaceProgram(RandomSource random);

    // The twelve races of `course` on `date`; `course_rank` is 0 for the day's main course.
    // The supply is reduced by the fields the races are expected to take.
    std::vector<RaceConditions> plan_day(CalendarDate date, const CourseProfile& course,
                                         int course_rank, Supply& supply);

    // The start time of a race number ("10:20").
    static Text start_time(int race_no);

  private:
    using Key = std::tuple<int, int, int, Text, int>;  // month, weekday, nth, course, race no

    // The graded race of a key, if that weekend's course has one.
    const RaceConditions* graded_race(const Key& key, const CourseProfile& course, int course_rank);
    const RaceName& special_name(const Key& key);
    // A race name not given to another race.
    RaceName claim_name(const std::function<RaceName(RandomSource&)>& make);
    RaceConditions ordinary_race(CalendarDate date, const CourseProfile& course, int race_no,
                                 Supply& supply);

    RandomSource random_;
    RandomSource names_random_;
    NameRegistry race_names_;
    std::map<Key, std::optional<RaceConditions>> graded_;
    std::map<Key, RaceName> named_;
};

}  // namespace turvane::demo
