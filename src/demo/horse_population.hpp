// The horses of the demo world and the people around them: sires and mares shared across horses,
// jockeys and trainers, and every horse's hidden traits (a true ability that grows with age and
// fades late, form, preferred distance and surface, going preference, running style) and its
// racing state (starts, wins, when it is ready to run again, its latest runs as the provider
// delivers them). New two-year-olds arrive every year; horses retire.
#pragma once

#include <vector>

#include "base/clock.hpp"
#include "demo/japanese_names.hpp"
#include "demo/provider_model.hpp"
#include "demo/random_source.hpp"

namespace turvane::demo {

struct Stallion {
    Text name;
    double ability = 0;  // index points passed on
    double surface = 0;  // + turf, - dirt
    double distance = 17;
    double heavy = 0;
    double speed = 0.5;  // early speed
    double popularity = 1;
};

struct Mare {
    Text name;
    int sire = 0;  // index into the dam sires
    double ability = 0;
};

struct Person {
    Text name;  // family name and given name, no blank
    bool east = true;
    double skill = 0;   // index points a jockey adds
    Text mark;          // apprentice's mark (▲ △ ☆), empty for others
    int allowance = 0;  // kilograms off for an apprentice
};

// A class of ability as the races are framed: the wins decide it.
enum class Level { newcomer, maiden, win1, win2, win3, open };

struct Horse {
    int id = 0;
    Text name;
    char sex = '0';  // '0' colt, '1' filly, '2' gelding
    CalendarDate birth;
    int coat = 3;
    int sire = 0;
    int dam = 0;
    int trainer = 0;
    Text owner;
    Text breeder;

    // Hidden traits.
    double peak = 960;        // true ability at maturity, index points
    double precocity = 0;     // months ahead (+) or behind in development
    double surface_pref = 0;  // + better on turf
    double best_distance = 17;
    double distance_width = 3.5;
    double heavy_pref = 0;  // index points on bad going
    double early_speed = 0.5;
    double body_weight = 470;
    double form = 0;

    // Racing state.
    int starts = 0;
    int wins = 0;
    int jump_wins = 0;
    bool jumper = false;
    bool retired = false;
    long ready_day = 0;  // days since 1970: not entered before this day
    long last_run_day = -1;
    long entered_day = -1;
    long retire_after = 0;         // a maiden leaves for local racing after this day
    std::vector<HorseRun> recent;  // newest first, at most five
};

class Population {
  public:
    Population(RandomSource random, int active_target);

    std::vector<Stallion> sires;
    std::vector<Stallion> dam_sires;
    std::vector<Mare> mares;
    std::vector<Person> jockeys;
    std::vector<Person> trainers;
    std::vector<Horse> horses;

    // The horses racing on the first day: every age group as it stands early in autumn, the
    // youngest partly still unraced.
    void populate(CalendarDate start);
    // The crop that turns two on the 1st of January of `year`; they debut from June on.
    void add_crop(int year);
    // Retirements and the switch of some older horses to jumping, at the turn of a year.
    void year_end(int year);

    int crop_size() const { return crop_size_; }
    RandomSource& random() { return random_; }
    NameRegistry& names() { return names_; }

  private:
    Horse make_horse(int birth_year);
    int pick_sire();
    void make_people();
    void make_stallions();

    RandomSource random_;
    NameRegistry names_;
    NameRegistry jockey_shorts_;
    int crop_size_;
};

// The age as racing counts it: the year of the date less the year of birth.
int racing_age(const Horse& horse, CalendarDate date);
// The true ability on a date: the peak, less what the horse has still to grow, less what age has
// taken.
double true_ability(const Horse& horse, CalendarDate date);
// The class the horse runs in on a date (three-year-olds meet only their own age until June and
// run as open horses from two wins).
Level level_of(const Horse& horse, CalendarDate date);

}  // namespace turvane::demo
