// The demo season, day by day: on each Saturday and Sunday the courses of the calendar race
// twelve races each; fields are drawn from the horses ready to run, the races are run, and the
// horses' records, classes, rests and retirements move on. A day comes back as the provider
// delivers it, together with what only the simulator knows: every run's true ability, from which
// the course standards of the first days are seeded.
#pragma once

#include <cstdint>
#include <vector>

#include "demo/horse_population.hpp"
#include "demo/provider_model.hpp"
#include "demo/race_program.hpp"
#include "demo/race_simulation.hpp"

namespace turvane::demo {

struct SeasonOptions {
    std::uint64_t seed = 1;
    // Racing horses aimed at. A full calendar of three courses a day needs about 3000; a smaller
    // world races at fewer courses a day (the main ones), one course for every thousand horses.
    int horses = 3000;
};

// One finished flat run as the simulator knows it.
struct TrueRun {
    Surface surface = Surface::turf;
    int distance = 16;
    int time = 0;                 // tenths of a second
    double surface_index = 1000;  // the horse's true index on the surface, program scale
    double overall_index = 1000;
};

struct CourseTruth {
    Text course;  // two-letter code
    std::vector<TrueRun> runs;
};

struct MeetingDay {
    CalendarDate date;
    std::vector<Text> courses;        // two-letter codes, the main course first
    std::vector<ProviderRace> races;  // course by course, race by race
    std::vector<CourseTruth> truth;   // per course, in the order of `courses`
};

class SeasonSimulator {
  public:
    // The world as it stands on `start` (an autumn day).
    SeasonSimulator(const SeasonOptions& options, CalendarDate start);

    // Plans, enters and runs the races of a day; the horses' states move on.
    MeetingDay run_day(CalendarDate date);
    // Plans and enters the races of a day without running them: the card of a coming meeting.
    MeetingDay card_day(CalendarDate date);

    const Population& population() const { return population_; }

  private:
    MeetingDay make_day(CalendarDate date, bool run);
    void turn_years_until(CalendarDate date);
    Supply count_supply(CalendarDate date, long today);
    std::vector<Horse*> choose_runners(const RaceConditions& race, const CourseProfile& course,
                                       CalendarDate date, long today, int target);
    int field_target(const RaceConditions& race, const CourseProfile& course);
    std::vector<Entry> make_entries(const std::vector<Horse*>& runners, const RaceConditions& race,
                                    const std::vector<const Person*>& jockeys, CalendarDate date);
    void after_run(Horse& horse, const RaceConditions& race, const RunOutcome& run,
                   CalendarDate date, long today);

    Population population_;
    RaceProgram program_;
    RandomSource fields_;
    RandomSource races_;
    RandomSource tracks_;
    RandomSource texts_;
    int year_;
    std::size_t courses_a_day_;
    std::vector<Horse*> available_;  // the horses that may be entered today
};

}  // namespace turvane::demo
