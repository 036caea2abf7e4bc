#include "course/course_group_adjustment.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "base/cp932.hpp"

namespace turvane::course {
namespace {

using base::Text;

std::size_t group_named(const char32_t* label) {
    for (std::size_t g = 0; g < kCourseGroupCount; ++g) {
        if (Text(course_groups()[g].label) == label) {
            return g;
        }
    }
    ADD_FAILURE() << "no group " << base::encode_cp932(label);
    return 0;
}

TEST(CourseGroups, ARunCountsTowardsTheSeasonOfItsMonth) {
    struct Case {
        const char32_t* course;
        int month;
        const char32_t* label;  // nullptr: no group
    };
    const Case cases[] = {
        {U"SP", 7, U"札幌"},   {U"FK", 5, U"福島"},   {U"FK", 6, U"福島P"}, {U"TO", 4, U"東京"},
        {U"TO", 5, U"東京P"},  {U"NA", 4, U"中山"},   {U"NA", 5, U"中山P"}, {U"NA", 9, U"中山"},
        {U"NA", 10, U"中山P"}, {U"CH", 4, U"中京"},   {U"CH", 5, U"中京P"}, {U"CH", 6, U"中京P"},
        {U"CH", 7, U"中京"},   {U"KY", 12, U"京都P"}, {U"HA", 9, U"阪神"},  {U"HA", 8, U"阪神P"},
        {U"KO", 1, U"小倉"},   {U"地A", 5, nullptr},  {U"TO", 13, nullptr}, {U"TO", 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(base::encode_cp932(c.course) + std::to_string(c.month));
        const auto group = course_group(c.course, c.month);
        ASSERT_EQ(group.has_value(), c.label != nullptr);
        if (group) {
            EXPECT_EQ(Text(course_groups()[*group].label), c.label);
        }
    }
}

TEST(CourseGroups, TwentyRunsMakeAFactorNineteenDoNot) {
    const std::size_t sapporo = group_named(U"札幌");
    std::vector<GroupRun> runs;
    for (int i = 0; i < 20; ++i) {
        runs.push_back({9 * 12 + 8, sapporo, true, i % 2 == 0 ? 970.0 : 980.0});
    }
    for (int i = 0; i < 19; ++i) {
        runs.push_back({9 * 12 + 8, sapporo, false, 990});
    }
    runs.push_back({9 * 12 + 7, sapporo, false, 990});  // a month before the period

    const GroupFactors factors = group_factors(runs, 9 * 12 + 8, 9 * 12 + 8);
    EXPECT_EQ(factors.turf[sapporo].runs, 20u);
    EXPECT_EQ(factors.turf[sapporo].average, 975);
    EXPECT_EQ(factors.turf[sapporo].factor, 968.0f / 975.0f);
    EXPECT_EQ(factors.dirt[sapporo].runs, 19u);
    EXPECT_EQ(factors.dirt[sapporo].average, 0);
    EXPECT_EQ(factors.dirt[sapporo].factor, 1.0f);
}

// Rows rescaled with the factors of the measured groups at 1.25 on turf and 0.75 on dirt, every
// other group at 1: a row that changes took the factors of a measured group.
TEST(CourseGroups, RowsTakeTheFactorsOfTheirSeason) {
    struct Case {
        const char32_t* row;
        std::vector<const char32_t*> measured;
        const char32_t* expected;
    };
    constexpr const char32_t* kSame = nullptr;
    const Case cases[] = {
        {U"0902.01SP 50.00 60.00", {U"札幌"}, U"0902.01SP 62.5  45   "},
        // Summer at 福島 takes its own factors only when both are measured.
        {U"0906.01FK 50.00 60.00", {U"福島P"}, U"0906.01FK 62.5  45   "},
        {U"0906.01FK 50.00 60.00", {U"福島"}, U"0906.01FK 62.5  45   "},
        {U"0905.01FK 50.00 60.00", {U"福島P"}, kSame},
        {U"0904.01TO 50.00 60.00", {U"東京"}, U"0904.01TO 62.5  45   "},
        {U"0905.01TO 50.00 60.00", {U"東京"}, kSame},
        {U"0905.01KY 50.00 60.00", {U"京都P"}, U"0905.01KY 62.5  45   "},
        // September at 中山 and 阪神: the first season with both standards, else the second.
        {U"0909.01NA 50.00 60.00", {U"中山"}, U"0909.01NA 62.5  45   "},
        {U"0909.01NA 50.00 60.00", {U"中山P"}, kSame},
        {U"0909.01NA 50.00 00.00", {U"中山P"}, U"0909.01NA 62.5  00.00"},
        {U"0909.01NA 50.00 00.00", {U"中山"}, kSame},
        {U"0909.01HA 50.00 00.00", {U"阪神P"}, U"0909.01HA 62.5  00.00"},
        {U"0910.01HA 50.00 60.00", {U"阪神P"}, U"0910.01HA 62.5  45   "},
        // 中京 in May to July takes the 中京P factors when both are measured, else the 中京 ones.
        {U"0907.01CH 50.00 60.00", {U"中京P"}, U"0907.01CH 62.5  45   "},
        {U"0907.01CH 50.00 60.00", {U"中京"}, U"0907.01CH 62.5  45   "},
        {U"0908.01CH 50.00 60.00", {U"中京P"}, kSame},
        // Outside the period, or a course of no group.
        {U"0912.01SP 50.00 60.00", {U"札幌"}, kSame},
        {U"0902.01地A 50.00 60.00", {U"札幌"}, kSame},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(base::encode_cp932(c.row) + " " + base::encode_cp932(c.measured.front()));
        GroupFactors factors;
        for (const char32_t* label : c.measured) {
            factors.turf[group_named(label)].factor = 1.25f;
            factors.dirt[group_named(label)].factor = 0.75f;
        }
        CourseDataTable table;
        table.rows().push_back(CourseDataRow{c.row});
        rescale_rows(table, 9 * 12 + 1, 9 * 12 + 11, factors);
        EXPECT_EQ(table.row(1).text, c.expected == kSame ? c.row : c.expected);
    }
}

}  // namespace
}  // namespace turvane::course
