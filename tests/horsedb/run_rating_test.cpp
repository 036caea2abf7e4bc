// The rating of single runs: the run steps, the rating by speed and the rating by class.
#include <gtest/gtest.h>

#include <random>

#include "base/cp932.hpp"
#include "course/course_standard_index.hpp"
#include "horsedb/class_rating.hpp"
#include "horsedb/run_steps.hpp"
#include "horsedb/speed_rating.hpp"
#include "recompute_fixtures.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;
using base::TextView;
using test_fixtures::course_row;
using test_fixtures::course_table;
using test_fixtures::SlotFields;

// All ratings count a run's age in months against this day, month number 24 × 12 + 10 = 298.
constexpr char32_t kToday[] = U"2410.10";

// The day of the default run at Tokyo: turf standard 58.00, dirt 60.00.
course::CourseDataTable tokyo_day(float turf = 58.0f, float dirt = 60.0f) {
    // One course-data row for the default run's day and course; the turf and dirt standards can be
    // changed to test heavy days and a zero standard.
    return course_table({course_row(U"2410.05", U"TO", turf, dirt)});
}

// The date `months` months before kToday's month, on the 5th.
Text months_before_today(int months) {
    // This undoes month_number; subtracting 1 before dividing keeps December in its own year. For
    // 7 months: 298 - 7 = 291, year 290 / 12 = 24, month 291 - 288 = 3, so "2403.05".
    const int number = month_number(kToday) - months;
    const int year = (number - 1) / 12;
    const int month = number - year * 12;
    // Writes two digits and expects values from 0 to 99.
    const auto two = [](int n) { return Text{char32_t(U'0' + n / 10), char32_t(U'0' + n % 10)}; };
    return two(year) + two(month) + U".05";
}

// Holds both the run steps' outcome and the unrounded speed rating, so a test can check the index
// text and the value behind it.
struct Rated {
    RunOutcome outcome;
    SpeedRating speed;
};

// old_turf and old_dirt are the horse's previous surface indices; 0 stands for none.
Rated rate(const SlotFields& fields, const course::CourseDataTable& table, TextView today = kToday,
           float old_turf = 0.0f, float old_dirt = 0.0f) {
    const Text slot = fields.text();
    const RunFields run = RunFields::from_slot(slot);
    const CourseStandardIndex standards = course::course_standard_index(table);
    const RunContext context{month_number(today), &standards, old_turf, old_dirt};
    // The speed rating is computed on its own, with the same standards and with the run's age as
    // today's month number minus the run's. It is computed even for runs that rate_run rates by
    // class or does not rate.
    Rated rated{rate_run(run, context), {}};
    rated.speed = rate_by_speed(run, margin_value(run),
                                context.today_month - month_number(run.race_date), standards);
    return rated;
}

Text index_of(const Rated& rated) {
    // "(left)" marks an outcome without index text, which leaves the slot's run index as it was.
    return rated.outcome.index_text ? Text(rated.outcome.index_text->view()) : Text(U"(left)");
}

// A 1600 m turf run in 1:34.5 under 57.0 kg: pace 945 / 16 - 14 / 34, about 58.65; against a
// turf standard of 58.00 the index starts at 58 / 58.65 × 10000, about 9889.
TEST(SpeedRating, WorkedTurfRun) {
    const Rated rated = rate(SlotFields{}, tokyo_day());
    // Pace is 945 tenths over 16 hundred metres less 14 / (50 - 16): 59.0625 - 0.4118 = 58.6507,
    // and 58 / 58.6507 × 10000 = 9889.05.
    EXPECT_NEAR(rated.speed.value, 58.0 / (945.0 / 16.0 - 14.0 / 34.0) * 10000.0, 0.01);
    EXPECT_NEAR(rated.speed.value, 9889.05, 0.05);
    // The index text is a tenth of the value, rounded down and right-aligned in four characters:
    // 9889.05 gives " 988".
    EXPECT_EQ(index_of(rated), U" 988");
    EXPECT_FLOAT_EQ(rated.outcome.v, 988.0f);
    EXPECT_FALSE(rated.outcome.heavy_day);  // 58.00 is not above 58
}

// adjusted_distance divides short distances and multiplies long ones by a factor that depends on
// surface and, at the shortest distances, on course. 16 on both surfaces and 29 on turf are left
// unchanged.
TEST(SpeedRating, DistanceTableInItsOrder) {
    struct Case {
        float d;
        bool turf;
        TextView course;
        float adjusted;
    };
    const std::vector<Case> cases{
        {16, true, U"TO", 16.0f},        {16, false, U"TO", 16.0f},
        {10, true, U"NI", 10 / 1.09f},   {10, true, U"TO", 10 / 1.075f},
        {10, false, U"NI", 10 / 1.05f},  {11, true, U"NI", 11 / 1.075f},
        {12, true, U"TO", 12 / 1.035f},  {12, false, U"TO", 12 / 1.025f},
        {14, true, U"TO", 14 / 1.01f},   {15, false, U"TO", 15 / 1.01f},
        {17, false, U"TO", 17 * 1.015f}, {18, true, U"TO", 18 * 1.01f},
        {20, true, U"TO", 20 * 1.02f},   {20, false, U"TO", 20 * 1.025f},
        {21, false, U"TO", 21 * 1.03f},  {36, false, U"TO", 36 * 1.03f},
        {21, true, U"TO", 21 * 1.025f},  {22, true, U"TO", 22 * 1.025f},
        {24, true, U"TO", 24 * 1.03f},   {28, true, U"TO", 28 * 1.03f},
        {29, true, U"TO", 29.0f},        {30, true, U"TO", 30 * 1.04f},
        {36, true, U"TO", 36 * 1.04f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.d << (c.turf ? " turf " : " dirt "));
        // The factors are float, so the expectations are computed in float as well.
        EXPECT_FLOAT_EQ(adjusted_distance(c.d, c.turf, c.course), c.adjusted);
    }
}

// Each bonus and penalty on the worked run, whose index starts at 9889.05.
TEST(SpeedRating, BonusesPenaltiesAndCaps) {
    constexpr double x0 = 9889.05;
    struct Case {
        const char* what;
        SlotFields fields;
        double expected;
    };
    // Each case starts from the worked run and changes only the named fields.
    const auto with = [](auto change) {
        SlotFields f;
        change(f);
        return f;
    };
    // The raw value is x0 times the factors. Above 10000 the excess is halved, above 10100 it is
    // halved again, and 10150 is the ceiling. For race time "1300", 10387.2 becomes 10193.6 and
    // then 10146.8.
    const std::vector<Case> cases{
        {"third place", with([](SlotFields& f) {
             f.finish_position = U"03";
             f.early_position = U"03";
         }),
         // e = 3: p = (12 - 3) / 16 × 15 = 8.4375; then the first cap
         10000 + (x0 * (1 + 0.0015 * 8.4375) * 1.0015 - 10000) / 2},
        {"class A", with([](SlotFields& f) { f.race_class = U"A"; }), x0 * 1.006},
        {"class C", with([](SlotFields& f) { f.race_class = U"C"; }), x0 * 1.0015},
        {"gain from the back, low number", with([](SlotFields& f) {
             f.early_position = U"14";
             f.horse_number = U"02";
         }),
         // g = (14 - 12) / 16 × 10 × 1.25 = 1.5625; p = (9 - 14) / 16 × 15 < 0
         x0 * (1 + 0.001 * 1.5625)},
        {"early position above 40 less 30", with([](SlotFields& f) { f.early_position = U"44"; }),
         x0 * (1 + 0.001 * 1.25)},  // e = 14: g = 2 / 16 × 10
        {"closing speed above the index",
         with([](SlotFields& f) { f.last3f = U"345"; }),  // k = 58 / 57.5 × 10000
         (2 * x0 + 58.0 / 57.5 * 10000) / 3},
        {"closing speed below the index", with([](SlotFields& f) { f.last3f = U"360"; }), x0},
        {"small margin", with([](SlotFields& f) { f.margin = U"005 "; }), x0 * (1 - 0.0001 * 5)},
        {"margin of six", with([](SlotFields& f) { f.margin = U"006 "; }), x0 * (1 - 0.00015 * 6)},
        {"large margin halved above 10, capped at 15",
         with([](SlotFields& f) { f.margin = U"030 "; }), x0 * (1 - 0.00015 * 15)},
        {"margin of 12 halved above 10", with([](SlotFields& f) { f.margin = U"012 "; }),
         x0 * (1 - 0.00015 * 11)},
        {"short race: margin scaled by 16 over the adjusted distance", with([](SlotFields& f) {
             f.distance = U"12";
             // "1104" is 1 × 600 + 10 × 10 + 4 = 704 tenths.
             f.race_time = U"1104";  // 704 tenths over 12 / 1.035
             f.margin = U"004 ";
         }),
         // ad = 11.5942, q = 704 / ad - 14 / (50 - ad), m = 16 × 4 / ad = 5.52
         58.0 / (704 / (12 / 1.035) - 14 / (50 - 12 / 1.035)) * 10000 *
             (1 - 0.0001 * (16 * 4 / (12 / 1.035)))},
        {"winner by a margin with a gain", with([](SlotFields& f) {
             f.field_size = U"02";
             f.horse_number = U"01";
             f.early_position = U"02";
             f.finish_position = U"01";
             f.margin = U"004 ";
         }),
         // g = 5, p < 0; m = -4 × (5 / 2 + 0.5) = -12; first place; then the first cap
         10000 + (x0 * 1.005 * (1 + 0.00015 * 12) * 1.006 - 10000) / 2},
        {"winner's bonus capped at -15 before the gain", with([](SlotFields& f) {
             f.early_position = U"12";
             f.finish_position = U"01";
             f.field_size = U"12";
             f.horse_number = U"12";
             f.margin = U"020 ";
         }),
         // g = 11 / 12 × 10 = 9.1667, p = 0; m = -15 × (9.1667 / 2 + 0.5) = -76.25
         10000 +
             (x0 * (1 + 0.001 * 110.0 / 12.0) * (1 + 0.00015 * 15 * (110.0 / 24.0 + 0.5)) * 1.006 -
              10000) /
                 2},
        {"dirt winner's bonus at 0.00012", with([](SlotFields& f) {
             f.surface = U"/";
             // "1367" is 600 + 36 × 10 + 7 = 967 tenths.
             f.race_time = U"1367";  // 967 tenths: pace 60.44 - 0.41
             f.field_size = U"02";
             f.horse_number = U"01";
             f.early_position = U"01";
             f.finish_position = U"01";
             f.margin = U"003 ";
         }),
         // g = 0, p = (1.5 - 1) / 2 × 15 = 3.75; m = -3
         std::min(10000 + (60.0 / (967.0 / 16 - 14.0 / 34) * 10000 * (1 + 0.0015 * 3.75) *
                               (1 + 0.00012 * 3) * 1.006 -
                           10000) /
                              2,
                  1e9)},
        {"fast run: both caps", with([](SlotFields& f) { f.race_time = U"1300"; }),
         // 58 / (900 / 16 - 14 / 34) × 10000 = 10387.2
         10100 + (10000 + (58.0 / (900.0 / 16 - 14.0 / 34) * 10000 - 10000) / 2 - 10100) / 2},
        {"very fast run: at most 10150", with([](SlotFields& f) { f.race_time = U"1250"; }), 10150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Rated rated = rate(c.fields, tokyo_day());
        // The tolerance adds a relative 2e-6 to 0.05 for the float arithmetic on values near
        // 10000.
        EXPECT_NEAR(rated.speed.value, c.expected, 0.05 + c.expected * 2e-6);
    }
}

// A turf run is on a heavy day when the turf standard is above 58.0; a dirt run is when the dirt
// standard is below 58.0, but not at 58.0.
TEST(SpeedRating, HeavyDayByTheStandard) {
    EXPECT_TRUE(rate(SlotFields{}, tokyo_day(58.01f)).outcome.heavy_day);
    EXPECT_FALSE(rate(SlotFields{}, tokyo_day(58.0f)).outcome.heavy_day);
    SlotFields dirt;
    dirt.surface = U"/";
    EXPECT_TRUE(rate(dirt, tokyo_day(58.0f, 57.9f)).outcome.heavy_day);
    EXPECT_FALSE(rate(dirt, tokyo_day(58.5f, 58.0f)).outcome.heavy_day);
}

// The first row of the run's date and course gives the standard; a row of another course of the
// same day, or of another day, gives none.
TEST(SpeedRating, StandardFromTheFirstRowOfTheDayAndCourse) {
    // Only the third row has both the run's date and course. The later row with the same date and
    // course would give another index, so " 988" shows that the first matching row is used.
    const auto table = course_table({
        course_row(U"2410.05", U"NA", 50.0f, 50.0f),
        course_row(U"2410.06", U"TO", 50.0f, 50.0f),
        course_row(U"2410.05", U"TO", 58.0f, 60.0f),
        course_row(U"2410.05", U"TO", 50.0f, 50.0f),
    });
    EXPECT_EQ(index_of(rate(SlotFields{}, table)), U" 988");

    SlotFields provider_code;  // "04" is Tokyo as the provider writes it
    provider_code.course = U"04";
    // The same index shows that the lookup treats "04" as the same course as "TO".
    EXPECT_EQ(index_of(rate(provider_code, table)), U" 988");

    SlotFields other_day;
    other_day.race_date = U"2410.04";
    // Without a row for the run's day there is no standard: the index is "----" and v is 0.
    EXPECT_EQ(index_of(rate(other_day, table)), U"----");
    EXPECT_FLOAT_EQ(rate(other_day, table).outcome.v, 0.0f);
}

// A field size of 0 or blanks gives "----"; a distance of 0 gives "0000".
TEST(SpeedRating, RunsThatCannotBeRated) {
    SlotFields no_field;
    no_field.field_size = U"00";
    EXPECT_EQ(index_of(rate(no_field, tokyo_day())), U"----");
    SlotFields blank_field;
    blank_field.field_size = U"  ";
    EXPECT_EQ(index_of(rate(blank_field, tokyo_day())), U"----");
    SlotFields no_distance;
    no_distance.distance = U"00";
    EXPECT_EQ(index_of(rate(no_distance, tokyo_day())), U"0000");
    // A day without usable turf runs has the standard 0: nothing to measure against.
    EXPECT_EQ(index_of(rate(SlotFields{}, tokyo_day(0.0f))), U"0000");
}

// Each age factor applies while the value is above 9500.
TEST(SpeedRating, AgeFactors) {
    // The factor 0.9995 starts at 7 months, and one 0.999 each at 13, 19 and 25 months. At 6
    // months there is none, and 36 months still has only the three.
    constexpr double x0 = 9889.05;
    const std::vector<std::pair<int, double>> cases{
        {0, x0},
        {6, x0},
        {7, x0 * 0.9995},
        {12, x0 * 0.9995},
        {13, x0 * 0.9995 * 0.999},
        {19, x0 * 0.9995 * 0.999 * 0.999},
        {24, x0 * 0.9995 * 0.999 * 0.999},
        {25, x0 * 0.9995 * 0.999 * 0.999 * 0.999},
        {36, x0 * 0.9995 * 0.999 * 0.999 * 0.999},
    };
    for (const auto& [months, expected] : cases) {
        SCOPED_TRACE(months);
        SlotFields fields;
        fields.race_date = months_before_today(months);
        // The row carries the run's own shifted date, so the standard is found for each age.
        const auto table = course_table({course_row(fields.race_date, U"TO", 58.0f, 60.0f)});
        const Rated rated = rate(fields, table);
        EXPECT_NEAR(rated.speed.value, expected, 0.05);
        EXPECT_TRUE(rated.outcome.index_text.has_value());
    }
    // 9502 falls below 9500 at the first factor and no further factor applies.
    SlotFields fields;
    fields.race_date = months_before_today(36);
    // After the first factor 9502.0 × 0.9995 = 9497.2, which is no longer above 9500, so none of
    // the three 0.999 factors apply.
    const float standard = 55.73f;  // 55.73 / 58.6507 × 10000 = 9502.0
    const auto table = course_table({course_row(fields.race_date, U"TO", standard, 60.0f)});
    EXPECT_NEAR(rate(fields, table).speed.value, 9502.0 * 0.9995, 0.1);
}

// A run more than 36 months old gets "0000" and v 0 but keeps its surface, so it is still counted
// as a run of the horse.
TEST(RunSteps, OldRunsNotFinishedRunsAndJumpRaces) {
    SlotFields old;
    old.race_date = months_before_today(37);
    const Rated too_old = rate(old, course_table({course_row(old.race_date, U"TO", 58, 60)}));
    EXPECT_EQ(index_of(too_old), U"0000");
    EXPECT_TRUE(too_old.outcome.turf);  // still a run of the horse
    EXPECT_FLOAT_EQ(too_old.outcome.v, 0.0f);

    SlotFields stopped;
    stopped.race_time = U"\\\\\\\\";
    const Rated not_finished = rate(stopped, tokyo_day());
    EXPECT_EQ(index_of(not_finished), U"中止  ");
    EXPECT_FLOAT_EQ(not_finished.outcome.v, 0.0f);

    SlotFields jump;
    jump.surface = U"\\";
    jump.run_index = U" 955";
    const Rated jumped = rate(jump, tokyo_day());
    EXPECT_FALSE(jumped.outcome.index_text.has_value());
    EXPECT_TRUE(jumped.outcome.dated);
    EXPECT_FALSE(jumped.outcome.turf || jumped.outcome.dirt);

    SlotFields no_time;
    // A race time of "0000" gives no index text, so the slot keeps what it held.
    no_time.race_time = U"0000";
    EXPECT_FALSE(rate(no_time, tokyo_day()).outcome.index_text.has_value());

    // A zero date, a blank date and an unreadable date all count as undated, and none of them gets
    // an index.
    for (const Text& date : {Text(U"0000.00"), Text(U"       "), Text(U"???????")}) {
        SlotFields undated;
        undated.race_date = date;
        const Rated rated = rate(undated, tokyo_day());
        EXPECT_FALSE(rated.outcome.dated);
        EXPECT_FALSE(rated.outcome.index_text.has_value());
    }
}

// A winner's margin is negated, and from 2400 m up the margin is scaled by 20 over the distance:
// 12 at "24" gives 10, 6 at "30" gives -4, and 12 at "20" stays 12. A signed "-08" behind the
// winner gives +8.
TEST(RunSteps, MarginValue) {
    struct Case {
        Text margin;
        Text finish;
        Text distance;
        float m;
    };
    const std::vector<Case> cases{
        {U"000 ", U"01", U"16", 0.0f},  {U"000 ", U"05", U"16", 0.0f},
        {U"012 ", U"05", U"16", 12.0f}, {U"004 ", U"01", U"16", -4.0f},
        {U"012 ", U"05", U"20", 12.0f}, {U"012 ", U"05", U"24", 10.0f},
        {U"006 ", U"01", U"30", -4.0f}, {U"-08 ", U"03", U"16", 8.0f},
    };
    for (const Case& c : cases) {
        SlotFields fields;
        fields.margin = c.margin;
        fields.finish_position = c.finish;
        fields.distance = c.distance;
        const Text slot = fields.text();
        EXPECT_FLOAT_EQ(margin_value(RunFields::from_slot(slot)), c.m)
            << base::to_utf8(c.margin) << " " << base::to_utf8(c.distance);
    }
}

// The margin of a long race is brought to 2000 m by the run's own distance before the rating: a
// JRA run at 2400 m with a margin of 12 is rated with 10.
TEST(RunSteps, LongRaceMarginScaledByTheRunsOwnDistance) {
    SlotFields close;
    close.distance = U"24";
    close.race_time = U"2248";
    SlotFields beaten = close;
    beaten.margin = U"012 ";
    // Both runs share the same time, so the ratio isolates the margin factor: 12 × 20 / 24 = 10,
    // giving 1 - 0.00015 × 10.
    const double ratio =
        rate(beaten, tokyo_day()).speed.value / rate(close, tokyo_day()).speed.value;
    EXPECT_NEAR(ratio, 1 - 0.00015 * 10, 1e-6);

    // By class, at a local course: 9900 - 10 × 10 - (580 - 540) - (24 - 24).
    SlotFields local;
    local.course = U"LO";
    local.race_class = U"S";
    local.distance = U"24";
    local.weight_carried = U"540";
    local.finish_position = U"02";
    local.margin = U"012 ";
    // 9900 - 100 - 40 - 0 = 9760, shown as " 976".
    EXPECT_EQ(index_of(rate(local, tokyo_day())), U" 976");
}

// Calls the class rating directly, without the run steps, and returns only its text.
Text class_index(const SlotFields& fields, float old_turf = 0.0f, float old_dirt = 0.0f) {
    const Text slot = fields.text();
    const RunFields run = RunFields::from_slot(slot);
    return Text(rate_by_class(run, margin_value(run), old_turf, old_dirt).text.view());
}

// Local class-S run, second by 3, 54.0 kg over 1400 m at a "地B" course:
// (9900 - 30) × 0.997 × 0.998 × 0.997 - (580 - 540) - (24 - 14) = 9741.2.
TEST(ClassRating, WorkedLocalRun) {
    SlotFields fields;
    fields.course = U"地B";
    fields.surface = U"/";
    fields.race_class = U"S";
    fields.finish_position = U"02";
    fields.margin = U"003 ";
    fields.weight_carried = U"540";
    fields.distance = U"14";
    const Text slot = fields.text();
    const RunFields run = RunFields::from_slot(slot);
    const ClassRating rating = rate_by_class(run, margin_value(run), 0.0f, 0.0f);
    EXPECT_NEAR(rating.value, (9900.0 - 30) * 0.997 * 0.998 * 0.997 - 40 - 10, 0.01);
    EXPECT_EQ(Text(rating.text.view()), U" 974");
    // The run steps send it to the rating by class, whatever the course data holds.
    EXPECT_EQ(index_of(rate(fields, course_table({}))), U" 974");
    EXPECT_FLOAT_EQ(rate(fields, course_table({})).outcome.v, 974.0f);
}

TEST(ClassRating, BasesBonusesAndBounds) {
    // The base fields carry 58.0 kg, 2400 m and second place, so weight and distance take nothing
    // off. Each case then shows one base or rule: class S gives 9900, A 10030, B and G 9990, C
    // 9950 and any other class 9750.
    const auto with = [](auto change) {
        SlotFields f;
        f.course = U"LO";
        f.weight_carried = U"580";
        f.distance = U"24";
        f.finish_position = U"02";
        change(f);
        return f;
    };
    struct Case {
        const char* what;
        SlotFields fields;
        Text expected;
    };
    // A winner gains 20. A winner's margin adds 10 per unit up to 5, and the distance costs 24 -
    // 20 = 4 at "20", so 9750 + 50 + 20 - 4 = 9816 gives " 981". Class A, first place and 64.0 kg
    // give 10030 + 20 + 60 = 10110, held at 10100.
    const std::vector<Case> cases{
        {"class A", with([](SlotFields& f) { f.race_class = U"A"; }), U"1003"},
        {"class B", with([](SlotFields& f) { f.race_class = U"B"; }), U" 999"},
        {"class G", with([](SlotFields& f) { f.race_class = U"G"; }), U" 999"},
        {"class C", with([](SlotFields& f) { f.race_class = U"C"; }), U" 995"},
        {"class S", with([](SlotFields& f) { f.race_class = U"S"; }), U" 990"},
        {"other class", with([](SlotFields& f) { f.race_class = U"5"; }), U" 975"},
        {"winner", with([](SlotFields& f) { f.finish_position = U"01"; }), U" 977"},
        {"winner's margin at most 5", with([](SlotFields& f) {
             f.finish_position = U"01";
             f.distance = U"20";
             f.margin = U"009 ";
         }),
         U" 981"},  // 9750 + 50 + 20 - 4
        {"dirt margin at most 10", with([](SlotFields& f) {
             f.surface = U"/";
             f.distance = U"20";
             f.margin = U"015 ";
         }),
         U" 964"},  // 9750 - 100 - 4
        {"turf margin not bounded", with([](SlotFields& f) {
             f.distance = U"20";
             f.margin = U"015 ";
         }),
         U" 959"},  // 9750 - 150 - 4
        {"local A: one factor", with([](SlotFields& f) {
             f.course = U"地A";
             f.race_class = U"A";
         }),
         U" 999"},  // 10030 × 0.997 = 10000.0
        {"local B grade", with([](SlotFields& f) { f.course = U"地B"; }),
         U" 967"},  // 9750 × 0.997 × 0.998 × 0.997
        {"overseas B less 50", with([](SlotFields& f) { f.course = U"外B"; }), U" 970"},
        {"overseas 2 less 50", with([](SlotFields& f) { f.course = U"外2"; }), U" 970"},
        {"overseas A", with([](SlotFields& f) { f.course = U"外A"; }), U" 975"},
        {"at most 10100", with([](SlotFields& f) {
             f.race_class = U"A";
             f.finish_position = U"01";
             f.weight_carried = U"640";
         }),
         U"1010"},
        // 9750 - 10 × 999 × 20 / 24 = 1425: a tenth of it, not a top-class "1425".
        {"far beaten", with([](SlotFields& f) { f.margin = U"999 "; }), U" 142"},
        {"beaten out of sight", with([](SlotFields& f) {
             f.margin = U"990 ";
             f.distance = U"20";
         }),
         U"----"},  // 9750 - 9900 - 4 is below 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(class_index(c.fields), c.expected);
    }
}

// An overseas run more than 15 below the horse's old index of its surface is not rated.
TEST(ClassRating, OverseasRunBoundByTheOldIndex) {
    // This run rates 9900, an index of 990. An old turf index of 1005 is 15 above it and the run
    // is still rated; at 1006 it is 16 above and the run is not.
    SlotFields fields;
    fields.course = U"外A";
    fields.race_class = U"S";
    fields.weight_carried = U"580";
    fields.distance = U"24";
    fields.finish_position = U"02";  // 9900: 990
    EXPECT_EQ(class_index(fields, 1005.0f, 0.0f), U" 990");
    EXPECT_EQ(class_index(fields, 1006.0f, 0.0f), U"----");
    EXPECT_EQ(class_index(fields, 0.0f, 1006.0f), U" 990");  // the dirt index is not its own
    // On dirt the bound uses the old dirt index, so 1006 now stops the run.
    fields.surface = U"/";
    EXPECT_EQ(class_index(fields, 0.0f, 1006.0f), U"----");
    // The course "AB" is held to the same bound.
    fields.course = U"AB";
    EXPECT_EQ(class_index(fields, 0.0f, 1006.0f), U"----");
    fields.course = U"地A";  // a local run has no such bound
    EXPECT_NE(class_index(fields, 0.0f, 1006.0f), U"----");
}

}  // namespace
}  // namespace turvane::horsedb
