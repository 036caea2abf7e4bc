/*
 * Decides who may enter a race and how the race is written in the provider's codes. eligible and
 * class_fit read the horse's own class from level_of and compare classes through level_rank, so
 * they rely on the declared order of Level as the order of classes. The other functions turn a
 * RaceConditions into the class field, conditions text, race kind digit and weight carried of the
 * run blocks.
 */
#include "demo/race_conditions.hpp"

#include <algorithm>
#include <cmath>

namespace turvane::demo {

namespace {

// The enumerator's value is the class rank, so rank comparisons follow the order Level is declared
// in.
int level_rank(Level level) {
    return static_cast<int>(level);
}

bool age_fits(const Horse& horse, AgeGroup ages, CalendarDate date) {
    const int age = racing_age(horse, date);
    switch (ages) {
        case AgeGroup::two:
            return age == 2;
        case AgeGroup::three:
            return age == 3;
        case AgeGroup::three_up:
            return age >= 3;
        case AgeGroup::four_up:
            return age >= 4;
    }
    // Reached only for a value outside the four enumerators.
    return false;
}

bool young_group(AgeGroup ages) {
    return ages == AgeGroup::two || ages == AgeGroup::three;
}

}  // namespace

bool age_group_races(AgeGroup ages, int month) {
    switch (ages) {
        case AgeGroup::two:
            return month >= 6;
        case AgeGroup::three:
            return month <= 10;
        case AgeGroup::three_up:
            return month >= 6;
        case AgeGroup::four_up:
            return month <= 5;
    }
    return false;
}

bool eligible(const Horse& horse, const RaceConditions& race, CalendarDate date) {
    if (horse.retired || !age_fits(horse, race.ages, date)) {
        return false;
    }
    // Sex '1' is the code weight_carried also treats as a filly.
    if (race.fillies && horse.sex != '1') {
        return false;
    }
    // Any jump race other than open takes only jumpers without a jump win.
    if (race.jump()) {
        return horse.jumper &&
               (race.level == Level::open ? horse.jump_wins >= 1 : horse.jump_wins == 0);
    }
    if (horse.jumper) {
        return false;
    }
    const Level own = level_of(horse, date);
    if (race.level == Level::open) {
        if (race.graded() && young_group(race.ages)) {
            return own != Level::maiden;
        }
        // Other open races take the class just below open or open itself.
        return level_rank(own) >= level_rank(Level::open) - 1;
    }
    // Only the young age groups let a newcomer into a maiden race.
    if (race.level == Level::maiden && own == Level::newcomer && !young_group(race.ages)) {
        return false;
    }
    if (race.level == Level::maiden) {
        return own == Level::maiden || own == Level::newcomer;
    }
    if (race.level == Level::newcomer) {
        return own == Level::newcomer;
    }
    // A horse may run above its class, one class up.
    return own == race.level ||
           (own != Level::newcomer && level_rank(own) + 1 == level_rank(race.level));
}

// Below is the number of classes the horse steps up: a win1 horse in a win2 race gets 0.35, two or
// more classes up 0.12, its own class or a lower one 1.0.
double class_fit(const Horse& horse, const RaceConditions& race, CalendarDate date) {
    if (race.jump()) {
        return 1.0;
    }
    const Level own = level_of(horse, date);
    if (race.level == Level::maiden && own == Level::newcomer) {
        return 0.25;
    }
    const int below = level_rank(race.level) - level_rank(own);
    return below <= 0 ? 1.0 : below == 1 ? 0.35 : 0.12;
}

Text class_field(const RaceConditions& race) {
    switch (race.level) {
        case Level::newcomer:
            return U"00001";
        case Level::maiden:
            return U"00003";
        case Level::win1:
            return U"05000";
        case Level::win2:
            return U"10000";
        case Level::win3:
            return U"16000";
        case Level::open:
            break;
    }
    // Open, and any value the switch does not name, fall through to here.
    return U"00004";
}

Text conditions_text(const RaceConditions& race) {
    const Text prefix = race.jump() ? U"障害" : U"サラ系";
    switch (race.ages) {
        case AgeGroup::two:
            return prefix + U"２歳";
        case AgeGroup::three:
            return prefix + U"３歳";
        case AgeGroup::three_up:
            return prefix + U"３歳以上";
        case AgeGroup::four_up:
            break;
    }
    return prefix + U"４歳以上";
}

char race_kind(const RaceConditions& race) {
    // Graded is tested first, so a named graded race still gets '3'.
    return race.graded() ? '3' : race.named() ? '1' : '0';
}

int weight_carried(const Horse& horse, const RaceConditions& race, CalendarDate date,
                   double strength) {
    const bool filly = horse.sex == '1';
    const int age = racing_age(horse, date);
    if (race.jump()) {
        // An open jump race adds a kilogram for each jump win after the first, at most three; a
        // colt with two jump wins carries 600 + 10 = 610.
        return (filly ? 580 : 600) +
               (race.level == Level::open ? 10 * std::min(3, horse.jump_wins - 1) : 0);
    }
    // The weight for age: the young carry less, fillies and mares two kilograms less.
    int base = 0;
    if (age == 2) {
        base = 550;
    } else if (race.ages == AgeGroup::three) {
        base = 570;
    } else if (age == 3) {
        base = date.month <= 9 ? 560 : 570;
    } else {
        base = 580;
    }
    if (filly) {
        // A three-year-old filly in a three-and-up race in August carries 560 - 20 = 540.
        base -= age == 2 ? 10 : 20;
    }
    if (race.weight_terms == U"02") {  // handicap: placed by the handicapper's view
        const double kg = 55.0 + 2.0 * strength;
        // The handicap ignores the weight for age and rounds to the half kilogram: strength 0.6
        // gives 56.2 kg, 112.4 half-kilos rounded to 112, times 5 is 560 tenths.
        const int tenths = static_cast<int>(std::lround(std::clamp(kg, 50.0, 59.5) * 2)) * 5;
        return tenths;
    }
    if (race.weight_terms == U"00") {  // 別定: extra for more wins
        // One kilogram for each win beyond the third, at most three: five wins add 20 tenths.
        return base + 10 * std::clamp(horse.wins - 3, 0, 3);
    }
    return base;
}

}  // namespace turvane::demo
