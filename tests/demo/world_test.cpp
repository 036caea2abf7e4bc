// The pieces the season is built from: the random numbers (fixed for a seed on every library),
// names and the meeting calendar.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "base/cp932.hpp"
#include "demo/horse_population.hpp"
#include "demo/season_calendar.hpp"

namespace turvane::demo {
namespace {

// The draws are the demo's own arithmetic on the standard engine, so these values hold on every
// standard library; a change here changes every demo folder.
TEST(RandomSource, DrawsAreFixedForASeed) {
    RandomSource a(42);
    RandomSource b(42);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(a.integer(0, 1000000), b.integer(0, 1000000));
        ASSERT_EQ(a.normal(), b.normal());
    }
    RandomSource first(1);
    EXPECT_EQ(first.integer(0, 999999), 399003);
    EXPECT_DOUBLE_EQ(first.uniform(), 0.89269856320577545);
}

TEST(RandomSource, DerivedStreamsDoNotShiftEachOther) {
    const RandomSource root(9);
    RandomSource one = root.derive(1);
    RandomSource two = root.derive(2);
    const double first_of_two = two.uniform();
    for (int i = 0; i < 100; ++i) {
        (void)one.uniform();
    }
    EXPECT_EQ(root.derive(2).uniform(), first_of_two);
    EXPECT_NE(root.derive(1).uniform(), first_of_two);
}

TEST(RandomSource, DistributionsHaveTheirShape) {
    RandomSource r(3);
    double sum = 0;
    double squares = 0;
    int low = 0;
    int high = 0;
    const int n = 20000;
    for (int i = 0; i < n; ++i) {
        const double x = r.normal(10, 2);
        sum += x;
        squares += x * x;
        const int k = r.integer(1, 6);
        ASSERT_GE(k, 1);
        ASSERT_LE(k, 6);
        low += k == 1;
        high += k == 6;
    }
    const double mean = sum / n;
    EXPECT_NEAR(mean, 10, 0.05);
    EXPECT_NEAR(std::sqrt(squares / n - mean * mean), 2, 0.05);
    EXPECT_NEAR(low / static_cast<double>(n), 1.0 / 6, 0.01);
    EXPECT_NEAR(high / static_cast<double>(n), 1.0 / 6, 0.01);
}

bool katakana(char32_t c) {
    return (c >= U'ァ' && c <= U'ヴ') || c == U'ー';
}

TEST(Names, HorseNamesAreShortKatakanaAndEveryHorseHasItsOwn) {
    Population population(RandomSource(4), 2000);
    population.populate({2023, 10, 7});
    std::set<Text> names;
    for (const Horse& h : population.horses) {
        EXPECT_GE(h.name.size(), 2u);
        EXPECT_LE(h.name.size(), 9u);
        for (const char32_t c : h.name) {
            ASSERT_TRUE(katakana(c)) << base::to_utf8(h.name);
        }
        EXPECT_TRUE(names.insert(h.name).second) << base::to_utf8(h.name);
    }
    for (const Mare& m : population.mares) {
        EXPECT_TRUE(names.insert(m.name).second) << base::to_utf8(m.name);
    }
    EXPECT_GT(names.size(), 3000u);
}

// The race card and the run slots keep three characters of a jockey's name: they tell the
// jockeys apart.
TEST(Names, JockeysDifferInTheirFirstThreeCharacters) {
    Population population(RandomSource(4), 3000);
    std::set<Text> shorts;
    for (const Person& j : population.jockeys) {
        ASSERT_GE(j.name.size(), 3u);
        EXPECT_TRUE(shorts.insert(j.name.substr(0, 3)).second) << base::to_utf8(j.name);
        for (const char32_t c : j.name) {
            EXPECT_GE(base::encode_cp932(Text(1, c)).size(), 2u) << base::to_utf8(j.name);
        }
    }
}

struct CalendarCase {
    CalendarDate date;
    std::vector<Text> courses;
};

TEST(Calendar, CoursesRaceByTheTimeOfYear) {
    const std::vector<CalendarCase> cases = {
        {{2024, 1, 6}, {U"NA", U"KY", U"CH"}},  // a Saturday in January
        {{2024, 1, 8}, {}},                     // a Monday
        {{2024, 6, 2}, {U"TO", U"KY"}},         // early June: two courses
        {{2024, 8, 4}, {U"NI", U"CH", U"SP"}},  // the northern course in summer
        {{2024, 9, 1}, {U"NI", U"KO", U"SP"}},  // the last summer weekend
        {{2024, 9, 8}, {U"NA", U"HA"}},         // autumn begins
        {{2024, 11, 17}, {U"TO", U"KY", U"FK"}},
    };
    for (const CalendarCase& c : cases) {
        EXPECT_EQ(courses_on(c.date), c.courses) << c.date.month << "/" << c.date.day;
    }
}

TEST(Calendar, EveryCourseRacesAndTheNorthOnlyInSummer) {
    std::set<Text> seen;
    for (const CalendarDate& date : race_days({2024, 1, 1}, {2024, 12, 31})) {
        for (const Text& code : courses_on(date)) {
            seen.insert(code);
            if (code == U"SP" || code == U"HK") {
                EXPECT_GE(date.month, 6);
                EXPECT_LE(date.month, 9);
            }
        }
    }
    EXPECT_EQ(seen.size(), 10u);
    EXPECT_EQ(race_days({2024, 1, 1}, {2024, 12, 31}).size(), 104u);
}

TEST(Calendar, TheCalendarAnswerListsTheMonthsCourses) {
    EXPECT_EQ(calendar_answer(1), U"NAKYCH");
    EXPECT_EQ(calendar_answer(6), U"TOKYHAHK");
    EXPECT_EQ(calendar_answer(9), U"NIKOSPNAHA");
    EXPECT_EQ(date_text({2024, 3, 9}), U"2403.09");
    EXPECT_EQ(add_months({2024, 1, 31}, 1), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(first_saturday_from({2023, 10, 1}), (CalendarDate{2023, 10, 7}));
}

}  // namespace
}  // namespace turvane::demo
