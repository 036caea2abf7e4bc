/*
 * Plans the twelve races of a meeting day at one course. plan_day walks race numbers 1 to 12: race
 * 11 may become a graded race, race 4 sometimes a jump race, and any other slot an ordinary race
 * chosen by ordinary_race from the classes slot_choices lists, weighted by how many horses the
 * Supply still holds for each group and class. Every ordinary or jump race takes horses out of the
 * pool it draws on, so later races of the day see only what is left in the Supply passed in.
 * Graded races and special names are cached per Key, and claim_name keeps race names from
 * repeating by claiming each in race_names_.
 */
#include "demo/race_program.hpp"

#include <algorithm>
#include <cstdio>

namespace turvane::demo {

namespace {

// A candidate class for a slot: a supply group (or -1 for the month's young group), a class and
// its relative weight in the draw.
struct Choice {
    int group;
    Level level;
    double weight;
};

// The classes each race number is usually given: maidens early in the day, the better classes
// and the named races late.
std::vector<Choice> slot_choices(int race_no) {
    // ordinary_race replaces -1 by kGroupTwo and kGroupThree wherever young_pool_open lets that
    // group race at the class.
    const int young = -1;  // the young group of the month, resolved below
    const int older = kGroupOlder;
    switch (race_no) {
        case 1:
            return {{young, Level::maiden, 1.0}, {older, Level::win1, 0.15}};
        case 2:
            return {{young, Level::maiden, 1.0}, {older, Level::win1, 0.3}};
        case 3:
            return {{young, Level::maiden, 1.0},
                    {young, Level::newcomer, 0.3},
                    {older, Level::win1, 0.4}};
        case 4:
            return {{young, Level::maiden, 0.7}, {older, Level::win1, 0.5}};
        case 5:
            return {{young, Level::newcomer, 1.0},
                    {young, Level::maiden, 0.5},
                    {older, Level::win1, 0.5}};
        case 6:
            return {{older, Level::win1, 1.0},
                    {young, Level::newcomer, 0.6},
                    {young, Level::win1, 0.5}};
        case 7:
            return {
                {older, Level::win1, 1.0}, {older, Level::win2, 0.4}, {young, Level::win1, 0.5}};
        case 8:
            return {{older, Level::win1, 0.6}, {older, Level::win2, 0.8}};
        case 9:
            return {
                {older, Level::win2, 1.0}, {older, Level::win1, 0.5}, {young, Level::win1, 0.6}};
        case 10:
            return {
                {older, Level::win2, 0.6}, {older, Level::win3, 0.8}, {young, Level::open, 0.3}};
        case 11:
            return {
                {older, Level::open, 1.0}, {older, Level::win3, 0.4}, {young, Level::open, 0.4}};
        // Race 12 and any other number.
        default:
            return {{older, Level::win1, 1.0}, {older, Level::win2, 0.6}};
    }
}

// Whether the young age group races at this class in the month.
bool young_pool_open(int group, Level level, int month) {
    // Two-year-olds race from June, only in newcomer races in June and at every class from July;
    // the three-year-old group has newcomer races to March, maiden races to September, win1 races
    // to May, open races to October and no other class.
    if (group == kGroupTwo) {
        if (month < 6) {
            return false;
        }
        return level == Level::newcomer || month >= 7;
    }
    switch (level) {
        case Level::newcomer:
            return month <= 3;
        case Level::maiden:
            return month <= 9;
        case Level::win1:
            return month <= 5;
        case Level::open:
            return month <= 10;
        default:
            return false;
    }
}

AgeGroup age_group_of(int group, int month) {
    if (group == kGroupTwo) {
        return AgeGroup::two;
    }
    if (group == kGroupThree) {
        return AgeGroup::three;
    }
    // The older group races as four-and-up until May and as three-and-up from June.
    return month <= 5 ? AgeGroup::four_up : AgeGroup::three_up;
}

int nth_weekday(CalendarDate date) {
    // Days 1 to 7 give 1, 8 to 14 give 2; day 15 gives 3.
    return (date.day - 1) / 7 + 1;
}

// Distances are in hundreds of metres; when no course distance lies within low to high, any
// distance of the course may be drawn.
int pick_distance(RandomSource& random, const std::vector<int>& list, int low, int high) {
    std::vector<int> fitting;
    for (const int d : list) {
        if (d >= low && d <= high) {
            fitting.push_back(d);
        }
    }
    return fitting.empty() ? random.pick(list) : random.pick(fitting);
}

}  // namespace

int supply_group(const Horse& horse, CalendarDate date) {
    if (horse.jumper) {
        return kGroupJump;
    }
    const int age = racing_age(horse, date);
    if (age <= 2) {
        return kGroupTwo;
    }
    // A three-year-old stays in the three-year-old group through May, and after that only while it
    // has no win: a three-year-old with one win in July joins the older group.
    if (age == 3 && (date.month <= 5 || horse.wins == 0)) {
        return kGroupThree;
    }
    return kGroupOlder;
}

RaceProgram::RaceProgram(RandomSource random)
    : random_(random.derive(1)), names_random_(random.derive(2)) {}

Text RaceProgram::start_time(int race_no) {
    // Race 1 starts at 09:50, each later race 30 minutes after the one before, with 20 minutes
    // more from race 5 on: race 5 gives 590 + 120 + 20 = 730 minutes, 12:10.
    const int minutes = 9 * 60 + 50 + 30 * (race_no - 1) + (race_no >= 5 ? 20 : 0);
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d", minutes / 60 % 100, minutes % 60);
    // Only the five characters "HH:MM" are kept, without the terminator.
    return Text(buffer, buffer + 5);
}

const RaceConditions* RaceProgram::graded_race(const Key& key, const CourseProfile& course,
                                               int course_rank) {
    auto found = graded_.find(key);
    // A key that draws no graded race is cached as an empty optional, so it keeps getting nullptr.
    if (found == graded_.end()) {
        const auto& [month, weekday, nth, code, race_no] = key;
        // The same draws for the same key every year.
        std::uint64_t salt =
            static_cast<std::uint64_t>(month * 1000 + weekday * 100 + nth * 10 + course_rank);
        for (const char32_t c : code) {
            salt = salt * 131 + c;
        }
        RandomSource r = random_.derive(salt);
        const bool sunday = weekday == 0;
        // The chance the course hosts a graded race: on weekday 0 at the top-ranked course 0.85,
        // on any other day at a course ranked 2 or lower 0.1.
        const double host = sunday ? (course_rank == 0   ? 0.85
                                      : course_rank == 1 ? 0.35
                                                         : 0.25)
                                   : (course_rank == 0   ? 0.45
                                      : course_rank == 1 ? 0.25
                                                         : 0.1);
        std::optional<RaceConditions> race;
        if (r.chance(host)) {
            RaceConditions c;
            c.level = Level::open;
            const bool g1_season = month == 4 || month == 5 || (month == 6 && nth <= 2) ||
                                   month >= 10 || ((month == 2 || month == 3) && nth == 4);
            // A G1 needs weekday 0, the top-ranked course, a big course and the season, then wins
            // its 0.75 draw; otherwise G2 at 0.35 or G3.
            if (sunday && course_rank == 0 && course.big && g1_season && r.chance(0.75)) {
                c.grade = '0';
            } else {
                c.grade = r.chance(0.35) ? '1' : '2';
            }
            // Age group: the classics and trials for the three-year-olds in spring, the
            // juveniles' races from summer, the rest for older horses.
            if (month <= 5) {
                c.ages =
                    r.chance(c.grade == '0' ? 0.5 : 0.35) ? AgeGroup::three : AgeGroup::four_up;
            } else if (month >= 7 && r.chance(month == 12 && c.grade == '0' ? 0.5 : 0.18)) {
                c.ages = AgeGroup::two;
            } else if ((month == 9 || month == 10) && r.chance(0.25)) {
                c.ages = AgeGroup::three;
            } else {
                c.ages = AgeGroup::three_up;
            }
            c.fillies = r.chance(0.2);
            c.surface = r.chance(0.85) ? Surface::turf : Surface::dirt;
            // Graded races run from 1200 m, up to 2000 m for juveniles and 3600 m for the rest.
            const int high = c.ages == AgeGroup::two ? 20 : 36;
            c.distance = pick_distance(r, course.distances(c.surface), 12, high);
            const bool young = c.ages == AgeGroup::two || c.ages == AgeGroup::three;
            if (c.grade == '0') {
                c.weight_terms = young ? U"01" : U"03";
            } else {
                // One draw sets the terms: below 0.45 別定; below 0.75 a handicap, for older horses
                // only; otherwise 馬齢 for the young and 定量 for the older.
                const double terms = r.uniform();
                c.weight_terms = terms < 0.45             ? U"00"
                                 : terms < 0.75 && !young ? U"02"
                                 : young                  ? U"01"
                                                          : U"03";
            }
            const RaceName name = claim_name([&](RandomSource& nr) {
                // Some are named after their course.
                return nr.chance(0.3) ? make_graded_race_name(nr, course.name)
                                      : make_graded_race_name(nr);
            });
            c.name = name.name;
            c.short_name = name.short_name;
            race = c;
        }
        found = graded_.emplace(key, race).first;
    }
    // The pointer refers to the cached entry in graded_.
    return found->second ? &*found->second : nullptr;
}

RaceName RaceProgram::claim_name(const std::function<RaceName(RandomSource&)>& make) {
    // Up to 200 freshly made names are tried until one has not been claimed yet.
    for (int attempt = 0; attempt < 200; ++attempt) {
        RaceName name = make(names_random_);
        if (race_names_.claim(name.name)) {
            return name;
        }
    }
    // The stems are used up: the name gets a number.
    RaceName name = make(names_random_);
    // The number starts at full-width ２ and counts up until a claim succeeds; the short name keeps
    // no number.
    for (char32_t digit = U'２';; ++digit) {
        if (race_names_.claim(name.name + digit)) {
            return {name.name + digit, name.short_name};
        }
    }
}

const RaceName& RaceProgram::special_name(const Key& key) {
    auto found = named_.find(key);
    if (found == named_.end()) {
        // Cached per key, so the same course, date pattern and race number get the same name on a
        // later call.
        found = named_.emplace(key, claim_name(make_special_race_name)).first;
    }
    return found->second;
}

RaceConditions RaceProgram::ordinary_race(CalendarDate date, const CourseProfile& course,
                                          int race_no, Supply& supply) {
    const int month = date.month;
    std::vector<Choice> choices;
    for (const Choice& c : slot_choices(race_no)) {
        if (c.group >= 0) {
            choices.push_back(c);
            continue;
        }
        for (const int group : {kGroupTwo, kGroupThree}) {
            if (young_pool_open(group, c.level, month)) {
                choices.push_back({group, c.level, c.weight});
            }
        }
    }
    std::vector<double> weights;
    for (const Choice& c : choices) {
        const double horses = supply.at(c.group, c.level).horses;
        // A class with fewer than 6 horses is out; otherwise its weight grows with the horses,
        // capped at 1.5 times: 10 horses halve a weight of 1.0, 40 horses give 1.5.
        weights.push_back(horses >= 6 ? c.weight * std::min(1.5, horses / 20.0) : 0.0);
    }
    Choice chosen{kGroupOlder, Level::win1, 1};
    // All weights zero, including when no choice survived the young expansion.
    if (std::all_of(weights.begin(), weights.end(), [](double w) { return w <= 0; })) {
        // Nothing on the usual list has horses: take the class with most horses waiting, or
        // else the class that always has horses.
        double best = 5;
        for (int group = kGroupTwo; group <= kGroupOlder; ++group) {
            for (int level = 0; level < 6; ++level) {
                const Level l = static_cast<Level>(level);
                const bool open_now =
                    group == kGroupOlder ? l >= Level::win1 : young_pool_open(group, l, month);
                if (open_now && supply.at(group, l).horses > best) {
                    best = supply.at(group, l).horses;
                    chosen = {group, l, 1};
                }
            }
        }
    } else {
        chosen = choices[random_.weighted(weights)];
    }

    RaceConditions race;
    race.ages = age_group_of(chosen.group, month);
    race.level = chosen.level;
    PoolSupply& pool = supply.at(chosen.group, chosen.level);
    // An empty pool counts as half turf lovers; the turf chance then runs from 0.15 with no turf
    // lovers to 0.85 with all.
    const double turf_share = pool.horses > 0 ? pool.turf_lovers / pool.horses : 0.5;
    race.surface = random_.chance(0.15 + 0.7 * turf_share) ? Surface::turf : Surface::dirt;
    // Ordinary races run from 1000 m, up to 2000 m for juveniles, 2400 m for newcomer and maiden
    // races and 3600 m otherwise.
    const int high = race.ages == AgeGroup::two ? 20 : race.level <= Level::maiden ? 24 : 36;
    race.distance = pick_distance(random_, course.distances(race.surface), 10, high);
    // The fillies draw is made only for classes up to win2, so other classes leave random_
    // untouched here.
    race.fillies = race.level <= Level::win2 && random_.chance(0.12) && race.ages != AgeGroup::two;
    const bool young = race.ages == AgeGroup::two || race.ages == AgeGroup::three;
    race.weight_terms = young ? U"01" : U"03";
    // A race uses up to 14 horses, and turf lovers leave the pool in the same share as they make
    // up of it.
    const double used = std::min(pool.horses, 14.0);
    pool.turf_lovers -= pool.horses > 0 ? used * turf_share : 0;
    pool.horses -= used;
    return race;
}

std::vector<RaceConditions> RaceProgram::plan_day(CalendarDate date, const CourseProfile& course,
                                                  int course_rank, Supply& supply) {
    const int weekday = base::day_of_week(date);
    const int nth = nth_weekday(date);
    std::vector<RaceConditions> races;
    for (int race_no = 1; race_no <= 12; ++race_no) {
        const Key key{date.month, weekday, nth, course.code, race_no};
        // Race 11 falls through to the ordinary slots when the key draws no graded race.
        if (race_no == 11) {
            if (const RaceConditions* graded = graded_race(key, course, course_rank)) {
                races.push_back(*graded);
                continue;
            }
        }
        // On weekday 6 the jump chance doubles to 0.4.
        const double jump_chance = weekday == 6 ? 0.4 : 0.2;
        PoolSupply& jumpers_maiden = supply.at(kGroupJump, Level::maiden);
        PoolSupply& jumpers_open = supply.at(kGroupJump, Level::open);
        // A jump race needs the course to have jump distances and at least 8 jumpers across the
        // maiden and open pools.
        if (race_no == 4 && !course.jump.empty() &&
            jumpers_maiden.horses + jumpers_open.horses >= 8 && random_.chance(jump_chance)) {
            RaceConditions jump;
            jump.surface = Surface::jump;
            jump.ages = date.month <= 5 ? AgeGroup::four_up : AgeGroup::three_up;
            // The larger jump pool is drawn on, the maiden one on a tie, and up to 12 horses leave
            // it.
            PoolSupply& pool =
                jumpers_open.horses > jumpers_maiden.horses ? jumpers_open : jumpers_maiden;
            jump.level = &pool == &jumpers_open ? Level::open : Level::maiden;
            jump.distance = random_.pick(course.jump);
            jump.weight_terms = U"03";
            pool.horses -= std::min(pool.horses, 12.0);
            races.push_back(jump);
            continue;
        }
        RaceConditions race = ordinary_race(date, course, race_no, supply);
        // Race 11 is always named when its class is win1 or above, races 10, 9 and 12 only by
        // chance, the others never.
        const double named_chance = race_no == 11   ? 1.0
                                    : race_no == 10 ? 0.7
                                    : race_no == 9  ? 0.5
                                    : race_no == 12 ? 0.15
                                                    : 0.0;
        if (race.level >= Level::win1 && random_.chance(named_chance)) {
            const RaceName& name = special_name(key);
            race.name = name.name;
            race.short_name = name.short_name;
            // A named race of win2 or above may become a handicap unless it is for fillies or
            // juveniles; failing that, a named open race gets 別定 half the time.
            if (race.level >= Level::win2 && random_.chance(0.25) && !race.fillies &&
                race.ages != AgeGroup::two) {
                race.weight_terms = U"02";
            } else if (race.level == Level::open && random_.chance(0.5)) {
                race.weight_terms = U"00";
            }
        }
        races.push_back(race);
    }
    return races;
}

}  // namespace turvane::demo
