// What a race is open to and how it is framed: the age group, the class, fillies only or not,
// surface and distance, name and grade, weight terms; who may enter it; and the provider codes
// that describe it (class field, conditions text, weights carried).
#pragma once

#include "demo/course_profiles.hpp"
#include "demo/horse_population.hpp"

namespace turvane::demo {

enum class AgeGroup { two, three, three_up, four_up };

struct RaceConditions {
    AgeGroup ages = AgeGroup::three_up;
    Level level = Level::win1;
    char grade = ' ';  // ' ' none, '0' G1, '1' G2, '2' G3
    bool fillies = false;
    Surface surface = Surface::turf;
    int distance = 16;  // hundreds of metres
    Text name;          // empty for an ordinary race
    Text short_name;
    Text weight_terms = U"03";  // "00" 別定, "01" 馬齢, "02" ハンデ, "03" 定量

    bool named() const { return !name.empty(); }
    bool graded() const { return grade != ' '; }
    bool jump() const { return surface == Surface::jump; }
};

// The age groups that race in a month: two-year-olds from June, three-year-olds among themselves
// until the autumn, the older ones as four-and-up until May and three-and-up from June.
bool age_group_races(AgeGroup ages, int month);

// Whether the horse may run: its age, sex, jumping, and its class (a horse may step up one
// class; graded races for the young take any horse that has raced).
bool eligible(const Horse& horse, const RaceConditions& race, CalendarDate date);
// How much the horse belongs in the race rather than stepping up into it: 1 for its own class.
double class_fit(const Horse& horse, const RaceConditions& race, CalendarDate date);

// The provider's five-character class field: class number, and the fifth character 1 newcomer,
// 3 maiden, 4 open.
Text class_field(const RaceConditions& race);
// The conditions text of the horse data's run blocks ("サラ系３歳以上", "障害４歳以上").
Text conditions_text(const RaceConditions& race);
// The race kind digit of the run blocks: '3' graded, '1' named, '0' ordinary.
char race_kind(const RaceConditions& race);

// The weight carried in tenths of a kilogram before an apprentice's allowance, by the terms;
// `strength` places a horse in a handicap (0 the field's average, +1 one spread better).
int weight_carried(const Horse& horse, const RaceConditions& race, CalendarDate date,
                   double strength);

}  // namespace turvane::demo
