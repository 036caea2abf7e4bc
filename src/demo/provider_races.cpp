/*
 * Turns simulated horses, races and runs into the provider's records. provider_race gives the race
 * without runners. provider_runner gives the card line, with pedigree and trainer names looked up
 * in the Population and the horse's stored recent runs. runner_result and horse_run give the
 * finish and the later run block. The indices held by a Horse (sire, dam, trainer) and by a Mare
 * (sire) index the population's vectors directly, so they must be in range. Only provider_race,
 * provider_runner and horse_run draw random numbers.
 */
#include "demo/provider_races.hpp"

#include "demo/race_program.hpp"
#include "demo/run_texts.hpp"

namespace turvane::demo {

namespace {

// Turf and any surface other than dirt give '1'.
char surface_digit(Surface surface) {
    return surface == Surface::dirt ? '0' : '1';
}

}  // namespace

// Up to 8 runners each get their own bracket. In larger fields the brackets fill in order, each
// holding field/8 horses plus one for the last field%8 brackets. With 10 runners, brackets 1–6
// hold one horse each (cumulative 6), bracket 7 holds horses 7–8 and bracket 8 holds horses 9–10.
int frame_number(int horse_number, int field) {
    if (field <= 8) {
        return horse_number;
    }
    int number = 0;
    for (int frame = 1; frame <= 8; ++frame) {
        // Horses per bracket: the last (field mod 8) brackets take one more.
        const int size = field / 8 + (frame > 8 - field % 8 ? 1 : 0);
        number += size;
        if (horse_number <= number) {
            return frame;
        }
    }
    // Reached only when horse_number exceeds the field.
    return 8;
}

// The dam's sire is looked up in dam_sires through the mare's own index, not in sires.
ProviderHorse provider_horse(const Horse& horse, const Population& population) {
    ProviderHorse p;
    p.name = horse.name;
    p.birth = horse.birth;
    p.coat_code = horse.coat;
    p.sex = horse.sex;
    p.sire = population.sires[static_cast<std::size_t>(horse.sire)].name;
    const Mare& dam = population.mares[static_cast<std::size_t>(horse.dam)];
    p.dam = dam.name;
    p.dam_sire = population.dam_sires[static_cast<std::size_t>(dam.sire)].name;
    p.trainer = population.trainers[static_cast<std::size_t>(horse.trainer)].name;
    p.owner = horse.owner;
    return p;
}

// Only turf races keep the given rail letter; dirt races get '0'. Because of short-circuiting,
// random.chance is drawn only for turf races of 1600 m or more at big courses, so other races take
// no draw from `random`.
ProviderRace provider_race(const RaceConditions& race, const CourseProfile& course,
                           CalendarDate date, int race_no, char rail, RandomSource& random) {
    ProviderRace p;
    p.course = course.provider_code;
    p.race_no = race_no;
    p.date = date;
    p.jump = race.jump();
    p.name = race.name;
    p.short_name = race.short_name;
    p.grade = race.grade;
    p.weight_terms = race.weight_terms;
    p.class_field = class_field(race);
    p.surface = surface_digit(race.surface);
    // Longer turf races at the big courses often use the outer loop.
    p.course_loop =
        race.surface == Surface::turf && course.big && race.distance >= 16 && random.chance(0.35)
            ? '1'
            : '0';
    p.rail = race.surface == Surface::turf ? rail : '0';
    p.distance = race.distance;
    p.start_time = RaceProgram::start_time(race_no);
    return p;
}

// Any jockey mark, not only an apprentice's, sets weight_mark. The training texts are drawn in a
// fixed order. Unraced horses skip the previous-report draw entirely, so the texts drawn after it
// shift compared with a raced horse.
ProviderRunner provider_runner(const Entry& entry, const Population& population, CalendarDate date,
                               RandomSource& texts) {
    const Horse& h = *entry.horse;
    ProviderRunner r;
    r.horse_number = entry.horse_number;
    r.frame_number = entry.frame;
    r.horse = provider_horse(h, population);
    r.age = racing_age(h, date);
    r.weight_carried = entry.weight;
    r.weight_mark = !entry.jockey->mark.empty();
    r.jockey = entry.jockey->name;
    const bool east = population.trainers[static_cast<std::size_t>(h.trainer)].east;
    r.training_centre = east ? 1 : 2;
    if (h.starts > 0 && !texts.chance(0.1)) {
        r.training_prev = previous_training(texts, east);
    }
    if (texts.chance(0.6)) {
        r.training_mid = interim_training(texts, east);
    }
    // The latest report is left out with chance 0.05; when written, it depends on the horse's
    // current form.
    if (!texts.chance(0.05)) {
        r.training_now = latest_training(texts, east, h.form);
    }
    // The card carries whatever the horse's recent list holds at the time of the call.
    r.recent_runs = h.recent;
    return r;
}

// A horse that did not finish gets finish position 0. Its placed position appears only in
// horse_run's block.
RunnerResult runner_result(const RunOutcome& run) {
    RunnerResult r;
    r.popularity = run.popularity;
    r.finish_position = run.finished ? run.position : 0;
    r.race_time = run.time;
    r.margin = run.margin;
    r.extra_code3 = 0;
    r.last3f = run.last3f;
    r.early_position = run.early_position;
    r.alt_early_position = run.third_corner;
    r.late_position = run.late_position;
    r.path_code = run.path;
    r.body_weight = run.body_weight;
    return r;
}

// Builds the run block from the listed race (course, date, surface), the conditions, the entry and
// the run. The comment and rival name are the only parts drawn from `texts` or supplied from
// outside.
HorseRun horse_run(const ProviderRace& listed, const RaceConditions& race, const Entry& entry,
                   const RunOutcome& run, const RaceRun& outcome, const DayTrack& track,
                   const Text& rival, int field, const Population& population,
                   RandomSource& texts) {
    const Horse& h = *entry.horse;
    HorseRun r;
    r.course = listed.course;
    r.date = listed.date;
    r.race_kind = race_kind(race);
    r.jump = race.jump();
    r.race_name = race.name;
    r.short_name = race.short_name;
    r.grade = race.grade;
    r.conditions = conditions_text(race);
    r.surface = listed.surface;
    r.distance = race.distance;
    r.field_size = field;
    r.pace = outcome.pace;
    // The going is written as a digit counted from '0'; going 0..3 gives '0'..'3'.
    r.going = static_cast<char>('0' + outcome.going);
    r.weather = track.weather;
    r.horse_number = entry.horse_number;
    r.owner = h.owner;
    r.trainer = population.trainers[static_cast<std::size_t>(h.trainer)].name;
    r.weight_carried = entry.weight;
    r.body_weight = run.body_weight;
    r.breeder = h.breeder;
    r.jockey = entry.jockey->name;
    r.jockey_mark = entry.jockey->mark;
    // Blinkers depend only on the horse id, so a horse whose id is divisible by 11 shows Ｂ in
    // every run.
    r.gear = h.id % 11 == 0 ? U"Ｂ" : U"";
    r.popularity = run.popularity;
    if (run.finished) {
        r.finish_position = run.position;
        r.race_time = run.time;
    } else {
        // Did not finish: the provider gives the place it was put in and no time.
        r.finish_position = 0;
        // 41 lies above the threshold of 30 that marks a run as not finished normally.
        r.abnormality = 41;
        r.alt_finish_position = run.position;
        r.race_time = 0;
    }
    r.margin = run.margin;
    r.last3f = run.last3f;
    r.early_position = run.early_position;
    r.alt_early_position = run.third_corner;
    r.late_position = run.late_position;
    r.path_code = run.path;
    r.comment = run_comment(texts, run.position, field, run.finished, run.early_position);
    r.rival_name = rival;
    return r;
}

}  // namespace turvane::demo
