// The simulated races as the provider delivers them: the race list entry, each runner's card line
// with its horse's pedigree and latest runs, the result of each runner and the run block the
// horse data file will carry for the run afterwards.
#pragma once

#include "demo/provider_model.hpp"
#include "demo/race_simulation.hpp"

namespace turvane::demo {

// The bracket (1-8) of a horse number in a field: the last brackets take the extra horses.
int frame_number(int horse_number, int field);

ProviderHorse provider_horse(const Horse& horse, const Population& population);

// The race without runners.
ProviderRace provider_race(const RaceConditions& race, const CourseProfile& course,
                           CalendarDate date, int race_no, char rail, RandomSource& random);

// A runner as the card lists it, with the horse's latest runs up to this race.
ProviderRunner provider_runner(const Entry& entry, const Population& population, CalendarDate date,
                               RandomSource& texts);

RunnerResult runner_result(const RunOutcome& run);

// The run block of a run, as the horse data file delivers it from now on.
HorseRun horse_run(const ProviderRace& listed, const RaceConditions& race, const Entry& entry,
                   const RunOutcome& run, const RaceRun& outcome, const DayTrack& track,
                   const Text& rival, int field, const Population& population, RandomSource& texts);

}  // namespace turvane::demo
