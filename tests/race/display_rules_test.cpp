/*
 * Checks how result table cells are formatted from their stored text: margins, times, weights
 * carried, late positions, course codes and class symbols.
 */
#include <gtest/gtest.h>

#include "horsedb/code_tables.hpp"
#include "race/result_table.hpp"

namespace turvane::race {
namespace {

TEST(ResultTableDisplay, MarginTakesTheWinnersSign) {
    struct Case {
        const char32_t* margin;
        const char32_t* finish;
        const char32_t* shown;
    };
    // Each margin is shown in tenths with a sign: a finish of "01" or " 1" gives a minus, "012 "
    // becomes 1.2 and "150 " becomes 5.0, while an empty margin shows " .".
    const Case cases[] = {
        {U"012 ", U"03", U" 1.2"}, {U"012 ", U"01", U"-1.2"}, {U"150 ", U"05", U" 5.0"},
        {U"005 ", U" 1", U"-0.5"}, {U"000 ", U"02", U" 0.0"}, {U"", U"02", U" ."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(margin_display(c.margin, c.finish), c.shown) << base::to_utf8(c.margin);
    }
}

TEST(ResultTableDisplay, TimeWeightLatePositionCourseAndClass) {
    EXPECT_EQ(time_display(U"1354"), U"1分35秒4");
    EXPECT_EQ(weight_display(U"550"), U"55.0");
    EXPECT_EQ(late_position_display(U"？？"), U"--");
    EXPECT_EQ(late_position_display(U"07"), U"07");
    // A course digit of 1 shows as A and 2 as B; 3 stays as it is.
    EXPECT_EQ(horsedb::course_display(U"地1"), U"地A");
    EXPECT_EQ(horsedb::course_display(U"外2"), U"外B");
    EXPECT_EQ(horsedb::course_display(U"地3"), U"地3");
    EXPECT_EQ(horsedb::class_symbol(U"2"), U"2");
    EXPECT_EQ(horsedb::class_symbol(U"Ｓ"), U"S");
    EXPECT_EQ(horsedb::class_symbol(U"0"), U" ");
    EXPECT_EQ(horsedb::class_symbol(U"3"), U"G");
}

}  // namespace
}  // namespace turvane::race
