// The race-day stage: going constants, the pace figure, the day rating's penalties and bonuses,
// the course geometry, the estimated times, the field compression, the time text and the order.
#include <gtest/gtest.h>

#include <cmath>

#include "base/cp932.hpp"

#include "race/estimated_time.hpp"
#include "race/race_day.hpp"

namespace turvane::race {
namespace {

struct GoingCase {
    const char* what;
    Text going;
    bool dirt;
    Text front;
    Text closer;
    Text taken;
    float speed_base;
    int weight_divisor;
};
void PrintTo(const GoingCase& c, std::ostream* os) {
    *os << c.what;
}

class Going : public ::testing::TestWithParam<GoingCase> {};

// going_constants also hands back the going it used, so a fallback value can be checked.
TEST_P(Going, GivesTheSpeedBaseAndWeightDivisor) {
    const GoingCase& c = GetParam();
    const GoingConstants g = going_constants(c.going, c.dirt, c.front, c.closer);
    EXPECT_EQ(g.going, c.taken);
    EXPECT_FLOAT_EQ(g.speed_base, c.speed_base);
    EXPECT_EQ(g.weight_divisor, c.weight_divisor);
}

// An empty, 0 or 5 going falls back to 2. Turf 2 gives 57.25, dirt 2 gives 59.5, dirt 1 gives
// 58.25 and turf 3 gives 58.5. The divisor is 20 by default. A front box of 1 gives 15 and 3 gives
// 30. A closer box of 3 gives 15, and the "both boxes 1" case shows a closer box of 1 giving 30.
INSTANTIATE_TEST_SUITE_P(
    Cases, Going,
    ::testing::Values(GoingCase{"empty", U"", false, U"2", U"2", U"2", 57.25f, 20},
                      GoingCase{"five", U"5", false, U"2", U"2", U"2", 57.25f, 20},
                      GoingCase{"zero", U"0", true, U"2", U"2", U"2", 59.5f, 20},
                      GoingCase{"fast dirt", U"1", true, U"1", U"1", U"1", 58.25f, 40},
                      GoingCase{"slow turf", U"3", false, U"3", U"3", U"3", 58.5f, 10},
                      GoingCase{"more front", U"2", false, U"1", U"2", U"2", 57.25f, 15},
                      GoingCase{"less front", U"2", false, U"3", U"2", U"2", 57.25f, 30},
                      GoingCase{"less closer", U"2", false, U"2", U"3", U"2", 57.25f, 15},
                      // The 差し box is read last and wins.
                      GoingCase{"both boxes 1", U"2", false, U"1", U"1", U"2", 57.25f, 30},
                      GoingCase{"both boxes 3", U"2", false, U"3", U"3", U"2", 57.25f, 15}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(PaceFigure, AveragesTheFrontHalfOfTheField) {
    // Seven runners over 16 (1600 m), going 2, turf. The fourth value takes the weight divisors
    // that going_constants gives.
    const PaceInputs mile{7, 16, U"2", 20, false};
    // Seven runners: k = 4 of 10, 20, 30, 40 (0 counts as 99) = 25; + 5 for the small field;
    // + 3.2 + 5 = 38.2; above 30 halved back: 34.1.
    const std::vector<int> seven = {60, 10, 0, 30, 20, 50, 40};
    EXPECT_NEAR(pace_figure(seven, mile), 34.1f, 1e-4);
    // Three runners: still four values, the fourth missing counts 0: 60 / 4 = 15; + 9; + 8.2;
    // 32.2 halved back to 31.1.
    const std::vector<int> three = {10, 20, 30};
    EXPECT_NEAR(pace_figure(three, PaceInputs{3, 16, U"2", 20, false}), 31.1f, 1e-4);
    // A slow pace is lifted to 25 at least, then the going and dirt factors apply.
    const std::vector<int> leaders = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    // With every runner at 1 the front average is 1, lifted to 25. Going 3 with divisor 10 on dirt
    // expects × 1.2 × 1.1. Divisor 15 expects × 1.1 and divisor 30 expects × 0.9.
    EXPECT_NEAR(pace_figure(leaders, PaceInputs{12, 10, U"3", 10, true}), 25 * 1.2 * 1.1, 1e-4);
    EXPECT_NEAR(pace_figure(leaders, PaceInputs{12, 10, U"2", 15, false}), 25 * 1.1, 1e-4);
    EXPECT_NEAR(pace_figure(leaders, PaceInputs{12, 10, U"2", 30, false}), 25 * 0.9, 1e-4);
    // A big sprint field runs faster: 18 runners below 2000 m take (18 - 12) / 3 off.
    const std::vector<int> big(18, 30);
    // 30 - 2 = 28, plus 2.4 and 5 gives 35.4. Halving the 5.4 above 30 leaves 32.7, and × 0.8
    // gives 26.16.
    EXPECT_NEAR(pace_figure(big, PaceInputs{18, 12, U"1", 40, false}),
                (30 - 2 + 2.4 + 5 - (35.4 - 30) / 2) * 0.8, 1e-4);
}

struct DayCase {
    const char* what;
    float base;
    int months;
    int early;
    Text mark;
    int position;
    int runners;
    double distance;
    Text course;
    Text going;
    Text race_date;
    float heavy;
    float avg24;
    float expected;
};
void PrintTo(const DayCase& c, std::ostream* os) {
    *os << c.what;
}

class DayRating : public ::testing::TestWithParam<DayCase> {};

// season_index is fixed at 1000 so that only the fields of each case move the rating.
TEST_P(DayRating, AppliesTheDaysCorrections) {
    const DayCase& c = GetParam();
    RunnerRating runner;
    runner.base_rating = c.base;
    runner.months_since_last = c.months;
    runner.early_position_pct = c.early;
    runner.trend_mark = c.mark;
    runner.heavy_index = c.heavy;
    runner.avg24 = c.avg24;
    runner.season_index = 1000;
    const DayInputs race{c.going, false, c.distance, c.runners, c.course, c.race_date};
    EXPECT_NEAR(day_rating(runner, c.position, race), c.expected, 1e-3);
}

// An unrated horse (base 0) stays at 0. Slow turf lifts a horse with heavy index 1050 by 35 and
// takes 5 from one with no heavy runs. A late runner drawn at 12 of 16 loses nothing. Rising form
// ☆ adds 8 in July but only 5 in August. An avg24 of 1010 above the base pulls it up by 10 / 1.33.
INSTANTIATE_TEST_SUITE_P(
    Cases, DayRating,
    ::testing::Values(
        DayCase{"unrated", 0, 6, 30, U"☆", 1, 8, 16, U"TO", U"2", U"0912.12", 0, 0, 0},
        // Four months for a horse racing at 30%: 4.8 → 5 months, 5 × 5 - 10 off.
        DayCase{"rest", 1000, 4, 30, U"：", 1, 8, 16, U"TO", U"2", U"0912.12", 0, 0, 985},
        // In February the rest counts half again: 7.5 → 8, 30 off.
        DayCase{"winter rest", 1000, 4, 30, U"：", 1, 8, 16, U"TO", U"2", U"0902.07", 0, 0, 970},
        DayCase{"slow turf, a mudlark", 1000, 1, 30, U"：", 1, 8, 16, U"TO", U"3", U"0912.12", 1050,
                0, 1035},
        DayCase{"slow turf, no heavy runs", 1000, 1, 30, U"：", 1, 8, 16, U"TO", U"3", U"0912.12",
                0, 0, 995},
        // Held up from gate 2 of 16 over 1600 m: (8 - 2) / 2 off.
        DayCase{"held up inside", 1000, 1, 50, U"：", 2, 16, 16, U"TO", U"2", U"0912.12", 0, 0,
                997},
        DayCase{"held up outside", 1000, 1, 50, U"：", 12, 16, 16, U"TO", U"2", U"0912.12", 0, 0,
                1000},
        // A front runner drawn 14 of 16 over 1200 m at KO: (14 - 8) / 1.5 × 1.1 = 4.4 off.
        DayCase{"front runner outside", 1000, 1, 15, U"：", 14, 16, 12, U"KO", U"2", U"0912.12", 0,
                0, 995},
        DayCase{"rising form", 1000, 1, 30, U"☆", 1, 8, 16, U"TO", U"2", U"0907.20", 0, 0, 1008},
        DayCase{"rising form in late summer", 1000, 1, 30, U"☆", 1, 8, 16, U"TO", U"2", U"0908.20",
                0, 0, 1005},
        DayCase{"pulled up to the average", 1000, 1, 30, U"：", 1, 8, 16, U"TO", U"2", U"0912.12",
                0, 1010, 1000 + 10 / 1.33f}),
    [](const auto& info) { return std::to_string(info.index); });

// day_rating writes the cap back into the runner, so later steps see 75, not 90.
TEST(DayRating, CapsTheEarlyPositionAt75) {
    RunnerRating runner;
    runner.base_rating = 1000;
    runner.early_position_pct = 90;
    day_rating(runner, 1, DayInputs{U"2", false, 16, 8, U"TO", U"0912.12"});
    EXPECT_EQ(runner.early_position_pct, 75);
}

// Distances are in hundreds of metres. effective_distance stretches each one differently: 24
// becomes 24.816, 12 shrinks to 12 / 1.06 and 30 becomes 30.99. The length before the last 3F is
// the effective distance minus 6 plus a correction per course. That correction can also change
// with the last input: KY at 24 gives 2.0 with 16 but 1.0 with 12.
TEST(CourseGeometry, StretchesTheDistanceAndCorrectsByCourse) {
    EXPECT_NEAR(effective_distance(24), 24.816, 1e-4);
    EXPECT_NEAR(effective_distance(12), 12 / 1.06, 1e-4);
    EXPECT_NEAR(effective_distance(16), 14 + 2 * std::pow(1.035, 1.6), 1e-4);
    EXPECT_NEAR(effective_distance(30), 30.99, 1e-4);

    struct Case {
        CourseInputs course;
        double correction;
    };
    const std::vector<Case> cases = {
        {{U"TO", false, 24, U"外", 16}, -1.2},         {{U"TO", true, 16, U"内", 16}, -1.0},
        {{U"KY", false, 24, U"内", 16}, 2.0},          {{U"KY", false, 24, U"内", 12}, 1.0},
        {{U"KY", false, 16, U"外", 16}, -0.5},         {{U"HA", true, 18, U"内", 16}, -1.0},
        {{U"CH", true, 12, U"内", 16}, 1.0 + 4 / 3.0}, {{U"NA", false, 16, U"外", 16}, -0.5},
        {{U"NI", false, 16, U"外", 16}, -1.5},         {{U"FK", true, 10, U"内", 16}, 2.0 + 2.5},
        {{U"SP", false, 18, U"内", 14}, 2.0},          {{U"KO", false, 12, U"内", 10}, 1.8},
    };
    for (const Case& c : cases) {
        const float e = effective_distance(c.course.distance);
        EXPECT_NEAR(pre3f_length(e, c.course), e - 6 + c.correction, 1e-4)
            << base::to_utf8(c.course.course_code) << " " << c.course.distance;
    }
}

// A 1600 m turf race on going 2 (speed base 57.25, divisor 20, as in the Going cases). The front
// and closer weights are both 2, and the pre-3F length has no course correction.
TimeInputs mile_timing() {
    TimeInputs t;
    t.speed_base = 57.25f;
    t.pace_figure = 30;
    t.weight_divisor = 20;
    t.effective_distance = effective_distance(16);
    t.pre3f_length = t.effective_distance - 6;
    t.front_weight = 2;
    t.closer_weight = 2;
    t.distance = 16;
    return t;
}

// The expectations rebuild the formula. The speed to 3F divides the day rating less early × pace /
// 1000 into all_avg × speed base. The closing speed uses the gain against 100 - pace. The time to
// 3F also adds the weight term over the divisor and pace terms. The last 3F subtracts the gain
// term.
TEST(EstimatedTime, ComesFromTheDayRatingThePaceAndTheWeight) {
    RunnerRating runner;
    runner.all_avg = 1000;
    runner.early_position_pct = 40;
    runner.closing_gain = 10;
    RunnerTime time;
    time.day_rating = 1000;
    const TimeInputs t = mile_timing();
    estimate_time(time, runner, 57.0, t);
    const double l = t.pre3f_length;
    const double e = t.effective_distance;
    const double t1 = 1000 * 57.25 / (1000 - 40 * 30 / 1000.0);
    const double t2 = 1000 * 57.25 / (1000 + 10 * 70 / 1000.0);
    EXPECT_NEAR(time.time_to_3f, t1 * l + 7 * (l - 6) / 20 + 40 * 30 / 50.0 + l * 30 / 30, 0.01);
    EXPECT_NEAR(time.last_3f_time, t2 * (e - l) + 7 * (e - l) / 20 - 12 * 10 / 30.0 + 20 - 15,
                0.01);

    // More of the front-runner effect: 55 of 100 plus 50.
    RunnerRating front = runner;
    RunnerTime front_time;
    front_time.day_rating = 1000;
    TimeInputs more_front = t;
    more_front.front_weight = 1;
    more_front.closer_weight = 3;
    estimate_time(front_time, front, 57.0, more_front);
    EXPECT_EQ(front.early_position_pct, 42);  // 40 × 105 / 100
    EXPECT_EQ(front.closing_gain, 9);         // 10 × 95 / 100

    // No day rating or no average: no estimate.
    RunnerRating unrated = runner;
    unrated.all_avg = 0;
    RunnerTime none;
    none.day_rating = 1000;
    estimate_time(none, unrated, 57.0, t);
    EXPECT_EQ(none.time_to_3f, 0);
    EXPECT_EQ(time_text(none), U" ? ?? ?");
}

// The rating left after the pace term is 1 - 40 × 25 / 1000 = 0. Rather than divide by it, no time
// is given.
TEST(EstimatedTime, ARatingWithNoPaceLeftGivesNoEstimate) {
    RunnerRating runner;
    runner.all_avg = 1000;
    runner.early_position_pct = 40;
    RunnerTime time;
    time.day_rating = 1;  // exactly the early pace term: 40 × 25 / 1000
    TimeInputs t = mile_timing();
    t.pace_figure = 25;
    estimate_time(time, runner, 57.0, t);
    EXPECT_EQ(time.time_to_3f, 0);
}

// The minimum is 900, taken over positive times only. Runner 1's gap is 50, and its shown gap
// 27.78 is cut to 27. A timed runner with early position 0 is set to 25, and the untimed runner 3
// stays at 0.
TEST(FieldCompression, PullsTheGapsTowardsTheirMean) {
    std::vector<RunnerTime> times(4);
    times[0].time_to_3f = 900;
    times[1].time_to_3f = 950;
    times[2].time_to_3f = -50;  // keeps its time and takes no part in the minimum
    times[3].time_to_3f = 0;    // no estimate
    std::vector<RunnerRating> runners(4);
    runners[1].early_position_pct = 0;
    compress_field(times, runners);
    // Gaps 0, 50 and 0: mean 16.67; 50 becomes 16.67 + 33.33 / 3 = 27.78, half of it off.
    EXPECT_FLOAT_EQ(times[0].time_to_3f, 900);
    EXPECT_NEAR(times[1].time_to_3f, 950 - 27.7778 / 2, 1e-3);
    EXPECT_EQ(times[1].gap_at_3f, 27);
    EXPECT_FLOAT_EQ(times[2].time_to_3f, -50);
    EXPECT_EQ(times[2].gap_at_3f, 0);
    EXPECT_EQ(runners[1].early_position_pct, 25);
    EXPECT_EQ(runners[3].early_position_pct, 0);
}

// Times are in tenths of a second and the two parts add up: 610 + 353.5 = 963.5 is 96.35 s, shown
// as 1 minute, 36 seconds and 3 tenths, with the last tenth cut.
TEST(TimeText, ShowsMinutesSecondsAndTenths) {
    const auto text = [](float to_3f, float last_3f) {
        RunnerTime t;
        t.time_to_3f = to_3f;
        t.last_3f_time = last_3f;
        return time_text(t);
    };
    EXPECT_EQ(text(610, 353.5f), U" 1 36 3");
    EXPECT_EQ(text(600, 5.9f), U" 1 00 5");
    EXPECT_EQ(text(1000, 205), U" 2 00 5");
    EXPECT_EQ(text(500, 0), U" 0 50 0");
    // A negative time keeps a text of its own, after every other by text order.
    EXPECT_EQ(text(-50, 0), U"-1 05 0");
}

TEST(PredictedOrder, ExchangesByTimeTextAndSendsTheUntimedLast) {
    EXPECT_EQ(predicted_order({U" ? ?? ?", U" 1 36 3", U" 1 35 0"}), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(predicted_order({U" 1 35 0", U" 1 36 3", U" 1 35 9"}), (std::vector<int>{1, 3, 2}));
    // Equal texts are exchanged too, so their order is the procedure's.
    EXPECT_EQ(predicted_order({U" 1 36 3", U" 1 36 3"}), (std::vector<int>{2, 1}));
    EXPECT_EQ(predicted_order({U" 1 36 3", U" 1 36 3", U" 1 35 0"}), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(predicted_order({U" 1 35 0", U" 1 36 3", U" 1 36 3", U" 1 36 3"}),
              (std::vector<int>{1, 3, 2, 4}));
    EXPECT_EQ(predicted_order({U"-1 05 0", U" ? ?? ?", U" 1 36 3"}), (std::vector<int>{3, 2, 1}));
}

}  // namespace
}  // namespace turvane::race
