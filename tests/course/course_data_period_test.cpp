/*
 * Tests the period tools for course data. read_period turns a typed answer into first and last
 * bounds in YYMM form, and period_is_averaged tells whether those bounds span at most twelve
 * months. delete_period_rows removes the rows of a period together with repeated rows, and
 * damp_towards_averages moves the standards of listed days towards a pair of turf and dirt
 * averages.
 */
#include "course/course_data_period.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "base/cp932.hpp"

namespace turvane::course {
namespace {

using base::Text;

CourseDataTable table_of(const std::vector<Text>& rows) {
    CourseDataTable table;
    for (const Text& row : rows) {
        table.rows().push_back(CourseDataRow{row});
    }
    return table;
}

std::vector<Text> texts(const CourseDataTable& table) {
    std::vector<Text> out;
    for (const CourseDataRow& row : table.rows()) {
        out.push_back(row.text);
    }
    return out;
}

// A bound comes back as its YYMM number, so 0901 reads as 901. A comma, a hyphen or blanks around
// the answer are accepted, and a single month gives equal bounds. A month of 0 or above 12,
// reversed bounds or text that is not digits are refused.
TEST(CoursePeriod, ReadsTwoMonthsOrOneAndRefusesAnythingElse) {
    struct Case {
        const char32_t* answer;
        std::optional<std::pair<double, double>> period;
    };
    const Case cases[] = {
        {U"0901,0903", std::pair{901.0, 903.0}},
        {U"0905", std::pair{905.0, 905.0}},
        {U" 0811,0903 ", std::pair{811.0, 903.0}},
        {U"0811-0903", std::pair{811.0, 903.0}},
        {U"9912,9912", std::pair{9912.0, 9912.0}},
        // A bound read from fewer digits would reach back to year 00 and delete the lot.
        {U"9,0903", std::nullopt},
        {U"0901,093", std::nullopt},
        {U"0913,0914", std::nullopt},
        {U"0900", std::nullopt},
        {U"0903,0901", std::nullopt},
        {U"abcd", std::nullopt},
        {U"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(base::encode_cp932(c.answer));
        const auto period = read_period(c.answer);
        ASSERT_EQ(period.has_value(), c.period.has_value());
        if (period) {
            EXPECT_EQ(period->first, c.period->first);
            EXPECT_EQ(period->last, c.period->second);
        }
    }
}

TEST(CoursePeriod, AveragesAtMostTwelveMonthsAcrossAYearEnd) {
    // 811 to 903 crosses the year end in five months, while 801 to 912 and 701 to 812 both span 24
    // months.
    EXPECT_TRUE(period_is_averaged({811, 903}));
    EXPECT_FALSE(period_is_averaged({801, 912}));
    EXPECT_TRUE(period_is_averaged({801, 812}));
    EXPECT_TRUE(period_is_averaged({905, 905}));
    EXPECT_FALSE(period_is_averaged({701, 812}));
}

TEST(CoursePeriod, DeletionTakesThePeriodAndRepeatedKeysAnywhere) {
    CourseDataTable table = table_of({
        U"",  // an empty line repeats the empty row before the first
        U"0812.06NA 58.70 61.40",
        U"0812.06NA 58.70 61.40",
        U"0812.06HA 57.80 60.60",
        U"0901.05NA 58.90 61.60",
        U"0903.31TO 58.60 61.20",
        U"0904.01TO 58.60 61.20",
        U"0904.01TO 58.10 61.00",
        U"0904.01KY 57.10 60.00",
    });
    // Five rows go: the empty row, the second 0812.06NA, the rows of January and March, and the
    // second 0904.01TO, which repeats the key although its standards differ. The first row of each
    // key stays.
    EXPECT_EQ(delete_period_rows(table, {901, 903}), 5u);
    EXPECT_EQ(texts(table),
              (std::vector<Text>{U"0812.06NA 58.70 61.40", U"0812.06HA 57.80 60.60",
                                 U"0904.01TO 58.60 61.20", U"0904.01KY 57.10 60.00"}));
}

TEST(CoursePeriod, DampingMovesTheWholeDayOncePerListingAndKeepsOtherRows) {
    CourseDataTable table = table_of({
        U"0811.01TO 58.40 61.10",
        U"0811.01KY 57.60 60.30",
        U"0903.07TO 58.60 61.20",
        U"0903.07HA 57.70 60.40",
        U"0903.08HA 57.70 60.40",
        U"0811.01NI 57.00 00.00",
    });
    // Each listing moves every nonzero row of that day a third of the way towards the averages, as
    // 57.60 towards 58.45 becomes 57.883, cut to 57.88.
    damp_towards_averages(table, {U"0811.01", U"0903.07", U"0903.07"}, {58.45, 61.1});
    EXPECT_EQ(texts(table),
              (std::vector<Text>{
                  U"0811.01TO 58.41 61.1 ",  // cut, not rounded, and not padded with 0
                  U"0811.01KY 57.88 60.56",  // another course of a listed day
                  U"0903.07TO 58.51 61.14",  // twice: 58.6 → 58.55 → 58.516
                  U"0903.07HA 58.11 60.78",
                  U"0903.08HA 57.70 60.40",  // a day not listed
                  U"0811.01NI 57.00 00.00",  // a zero standard keeps the row
              }));
}

}  // namespace
}  // namespace turvane::course
