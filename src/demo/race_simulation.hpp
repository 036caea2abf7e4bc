// Running one race: each runner's effective ability on the day (true ability, form, distance,
// surface and going preferences, the jockey, the weight, how the pace suits its style, luck)
// becomes a time against the course's reference time; positions at the corners follow the
// running style, the last 600 m the pace and the horse's finish, margins the times.
#pragma once

#include <vector>

#include "demo/race_conditions.hpp"

namespace turvane::demo {

// The going, weather and track speed of one course on one day.
struct DayTrack {
    int turf_going = 0;  // provider digits 0 good .. 3 bad
    int dirt_going = 0;
    double turf_speed = 1.0;  // the day's own speed, times are multiplied by it
    double dirt_speed = 1.0;
    Text weather = U"晴";
};

DayTrack draw_day_track(RandomSource& random, CalendarDate date);

struct Entry {
    Horse* horse = nullptr;
    const Person* jockey = nullptr;
    int weight = 550;  // tenths of a kilogram, allowance taken off
    int horse_number = 1;
    int frame = 1;
};

struct RunOutcome {
    bool finished = true;
    double seconds = 0;
    int time = 0;  // tenths of a second
    int position = 0;
    int early_position = 0;  // 0 when the race has no early corner
    int third_corner = 0;
    int late_position = 0;
    int last3f = 0;  // tenths of a second
    int margin = 0;  // tenths of a second behind the winner; the winner's lead for the winner
    int popularity = 0;
    char path = '0';
    int body_weight = 470;
    double effective = 0;  // the ability shown on the day
};

struct RaceRun {
    char pace = '1';  // '0' high, '1' middle, '2' slow
    int going = 0;
    std::vector<RunOutcome> runs;  // in entry order
    int winner = -1;               // entry index
    int second = -1;
};

// How far a time moves for an ability point: turf fields finish closer than dirt fields.
double time_sensitivity(Surface surface);
// The index the program gives a standard run by a horse of this ability: abilities spread
// wider than times do.
double program_scale(double ability, Surface surface);
// The horse's ability on a surface and distance before the day's luck, for the handicapper, the
// betting public and the trainers.
double expected_ability(const Horse& horse, const RaceConditions& race, CalendarDate date);

RaceRun run_race(const RaceConditions& race, const CourseProfile& course, const DayTrack& track,
                 std::vector<Entry>& entries, CalendarDate date, RandomSource& random);

}  // namespace turvane::demo
