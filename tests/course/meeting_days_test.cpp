#include "course/meeting_days.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "course/calendar_file.hpp"
#include "support/case_text.hpp"
#include "support/temp_folder.hpp"

namespace turvane::course {
namespace {

using base::CalendarDate;
using base::Text;

// ---- Day mode ----

TEST(DayModeEntries, ShortAnswersCompleteFromTheEntryBefore) {
    // The answers typed one after another, each completed from the last accepted entry.
    const std::vector<std::pair<Text, Text>> steps = {
        {U"0912.05TO", U"0912.05TO"}, {U"KY", U"0912.05KY"},      {U"06", U"0912.06KY"},
        {U"12.12", U"0912.12KY"},     {U"12.13NA", U"0912.13NA"}, {U"0912.19", U"0912.19NA"},
    };
    Text previous;
    for (const auto& [answer, entry] : steps) {
        const Text completed = complete_entry(answer, previous);
        EXPECT_EQ(completed, entry) << base::to_utf8(answer);
        previous = completed;
    }
}

struct CompletionCase {
    const char32_t* answer;
    const char32_t* previous;
    const char32_t* completed;
};

void PrintTo(const CompletionCase& c, std::ostream* out) {
    test_support::describe(out, c.answer, c.previous);
}

class Completion : public ::testing::TestWithParam<CompletionCase> {};

TEST_P(Completion, FirstFittingRuleApplies) {
    const CompletionCase& c = GetParam();
    EXPECT_EQ(complete_entry(c.answer, c.previous), c.completed);
}

INSTANTIATE_TEST_SUITE_P(
    DayModeEntries, Completion,
    ::testing::Values(
        // Before any entry nothing is taken from it, so short answers stay short.
        CompletionCase{U"TO", U"", U"TO"}, CompletionCase{U"05", U"", U"05"},
        CompletionCase{U"12.05", U"", U"12.05"}, CompletionCase{U"12.05TO", U"", U"12.05TO"},
        CompletionCase{U"0912.05", U"", U"0912.05"},
        CompletionCase{U"0912.05TO", U"", U"0912.05TO"},
        // A two-character answer reading 0 is a course, even "00".
        CompletionCase{U"00", U"0912.05TO", U"0912.0500"},
        // A negative day fits no rule and stays as typed.
        CompletionCase{U"-1", U"0912.05TO", U"-1"},
        // Five characters need the point third.
        CompletionCase{U"12-05", U"0912.05TO", U"12-05"},
        CompletionCase{U"12.5X", U"0912.05TO", U"0912.5XTO"},
        // Seven characters: a course at the end takes the year, a day the course.
        CompletionCase{U"01.10KY", U"0912.05TO", U"0901.10KY"},
        CompletionCase{U"1001.10", U"0912.05TO", U"1001.10TO"},
        // Other lengths stay as typed.
        CompletionCase{U"0912.05TOX", U"0912.05TO", U"0912.05TOX"},
        CompletionCase{U"T", U"0912.05TO", U"T"}));

// ---- Month arithmetic and the race days ----

struct MonthCase {
    CalendarDate from;
    int months;
    CalendarDate to;
};

void PrintTo(const MonthCase& c, std::ostream* out) {
    test_support::describe(out, c.from, c.months);
}

class AddMonths : public ::testing::TestWithParam<MonthCase> {};

TEST_P(AddMonths, KeepsTheDayWhereTheMonthAllows) {
    const MonthCase& c = GetParam();
    EXPECT_EQ(add_months(c.from, c.months), c.to);
}

INSTANTIATE_TEST_SUITE_P(MonthMode, AddMonths,
                         ::testing::Values(MonthCase{{2009, 12, 12}, -1, {2009, 11, 12}},
                                           MonthCase{{2009, 12, 12}, -24, {2007, 12, 12}},
                                           MonthCase{{2010, 1, 31}, -2, {2009, 11, 30}},
                                           MonthCase{{2008, 3, 31}, -1, {2008, 2, 29}},
                                           MonthCase{{2009, 3, 31}, -1, {2009, 2, 28}},
                                           MonthCase{{2009, 11, 5}, 1, {2009, 12, 5}},
                                           MonthCase{{2009, 12, 5}, 1, {2010, 1, 5}},
                                           MonthCase{{2009, 12, 12}, 0, {2009, 12, 12}}));

struct RaceDayCase {
    CalendarDate first_week_day;
    CalendarDate saturday;
    std::array<int, 10> days;
};

void PrintTo(const RaceDayCase& c, std::ostream* out) {
    test_support::describe(out, c.first_week_day, c.saturday);
}

class RaceDays : public ::testing::TestWithParam<RaceDayCase> {};

TEST_P(RaceDays, FirstSaturdayAndTheWeekendsAfter) {
    const RaceDayCase& c = GetParam();
    const CalendarDate s = first_saturday(c.first_week_day);
    EXPECT_EQ(s, c.saturday);
    EXPECT_EQ(race_days(s), c.days);
}

INSTANTIATE_TEST_SUITE_P(
    MonthMode, RaceDays,
    ::testing::Values(
        // November 2009 begins on a Sunday: its first Saturday is the 7th and the 1st races too.
        RaceDayCase{{2009, 11, 5}, {2009, 11, 7}, {1, 7, 8, 14, 15, 21, 22, 28, 29, 35}},
        RaceDayCase{{2009, 11, 1}, {2009, 11, 7}, {1, 7, 8, 14, 15, 21, 22, 28, 29, 35}},
        // December 2009 begins on a Tuesday; the 5th is the Saturday itself.
        RaceDayCase{{2009, 12, 5}, {2009, 12, 5}, {5, 6, 12, 13, 19, 20, 26, 27, 33, 34}},
        RaceDayCase{{2009, 12, 7}, {2009, 12, 5}, {5, 6, 12, 13, 19, 20, 26, 27, 33, 34}},
        RaceDayCase{{2009, 12, 1}, {2009, 12, 5}, {5, 6, 12, 13, 19, 20, 26, 27, 33, 34}},
        // May 2010 begins on a Saturday.
        RaceDayCase{{2010, 5, 6}, {2010, 5, 1}, {1, 2, 8, 9, 15, 16, 22, 23, 29, 30}},
        // January 2010 begins on a Friday.
        RaceDayCase{{2010, 1, 5}, {2010, 1, 2}, {2, 3, 9, 10, 16, 17, 23, 24, 30, 31}}));

// ---- The calendar and month mode ----

CalendarTable calendar_of(std::initializer_list<std::pair<int, const char32_t*>> months) {
    CalendarTable table;
    for (int m = 1; m <= kCalendarMonths; ++m) {
        table.line(m) = calendar_line(m, U"");
    }
    for (const auto& [month, answer] : months) {
        table.line(month) = calendar_line(month, answer);
    }
    return table;
}

struct CoursesCase {
    const char32_t* line;
    std::vector<Text> courses;
};

void PrintTo(const CoursesCase& c, std::ostream* out) {
    test_support::describe(out, c.line);
}

class MonthCourses : public ::testing::TestWithParam<CoursesCase> {};

TEST_P(MonthCourses, OnlyJraCodesBeforeTheFirstHashPair) {
    const CoursesCase& c = GetParam();
    EXPECT_EQ(month_courses(c.line), c.courses);
}

INSTANTIATE_TEST_SUITE_P(
    MonthMode, MonthCourses,
    ::testing::Values(
        CoursesCase{U"11TOKYFK##############", {U"TO", U"KY", U"FK"}},
        // Lower case and unknown codes count for nothing; a code listed twice counts twice.
        CoursesCase{U"11TOtoXXKYTO##########", {U"TO", U"KY", U"TO"}},
        // Nothing after the first "##" pair, even a code.
        CoursesCase{U"11TO##KY##############", {U"TO"}},
        // A pair out of step with the codes is read as it falls.
        CoursesCase{U"11T#O#################", {}},
        // An answer longer than 20 characters: only the ten pairs at 3..21 are read.
        CoursesCase{U"12SPHKFKNINATOKYHACHKOSP",
                    {U"SP", U"HK", U"FK", U"NI", U"NA", U"TO", U"KY", U"HA", U"CH", U"KO"}},
        CoursesCase{U"12####################", {}}, CoursesCase{U"", {}}));

std::vector<Text> dates_of(const std::vector<Text>& entries) {
    std::vector<Text> dates;
    for (const Text& e : entries) {
        dates.push_back(base::left(e, 7));
    }
    return dates;
}

TEST(MonthMode, EntriesDayByDayEachDayEveryCourseInCalendarOrder) {
    const CalendarTable calendar = calendar_of({{11, U"TOKYto"}, {12, U"NAHA"}, {1, U"KY"}});
    const std::vector<Text> entries = month_mode_entries({2009, 12, 12}, 1, calendar);
    ASSERT_EQ(entries.size(), 50u);  // November and December two courses, January one
    const std::vector<Text> first = {entries.begin(), entries.begin() + 6};
    EXPECT_EQ(first, (std::vector<Text>{U"0911.01TO", U"0911.01KY", U"0911.07TO", U"0911.07KY",
                                        U"0911.08TO", U"0911.08KY"}));
    EXPECT_EQ(entries[18], U"0911.35TO");
    EXPECT_EQ(entries[20], U"0912.05NA");
    EXPECT_EQ(entries[39], U"0912.34HA");
    EXPECT_EQ(entries[40], U"1001.02KY");
    EXPECT_EQ(entries[49], U"1001.31KY");
}

struct LimitCase {
    CalendarDate today;
    int months_back;
    std::vector<Text> months;  // "YYMM" of each month generated
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    test_support::describe(out, c.today, c.months_back);
}

class MonthModeLimit : public ::testing::TestWithParam<LimitCase> {};

// Every month of the calendar has one course, so each month gives ten entries.
TEST_P(MonthModeLimit, RunsUntilTheMonthThatFirstPassesNextWeek) {
    const LimitCase& c = GetParam();
    CalendarTable calendar = calendar_of({});
    for (int m = 1; m <= kCalendarMonths; ++m) {
        calendar.line(m) = calendar_line(m, U"TO");
    }
    const std::vector<Text> entries = month_mode_entries(c.today, c.months_back, calendar);
    std::vector<Text> months;
    for (const Text& date : dates_of(entries)) {
        const Text month = base::left(date, 4);
        if (months.empty() || months.back() != month) {
            months.push_back(month);
        }
    }
    EXPECT_EQ(months, c.months);
    EXPECT_EQ(entries.size(), 10 * c.months.size());
}

INSTANTIATE_TEST_SUITE_P(
    MonthMode, MonthModeLimit,
    ::testing::Values(
        // The limit is today plus seven days; the month whose first week passes it is the last.
        LimitCase{{2009, 12, 12}, 1, {U"0911", U"0912", U"1001"}},
        LimitCase{{2009, 12, 25}, 0, {U"0912", U"1001"}},
        LimitCase{{2009, 12, 28}, 0, {U"0912", U"1001"}},
        LimitCase{{2009, 12, 31}, 0, {U"0912", U"1001", U"1002"}},
        // From the last day of a month back into a shorter one; a first week that reaches the
        // limit exactly does not pass it.
        LimitCase{{2010, 3, 31}, 1, {U"1002", U"1003", U"1004", U"1005"}},
        LimitCase{{2009, 12, 12},
                  24,
                  {U"0712", U"0801", U"0802", U"0803", U"0804", U"0805", U"0806", U"0807", U"0808",
                   U"0809", U"0810", U"0811", U"0812", U"0901", U"0902", U"0903", U"0904", U"0905",
                   U"0906", U"0907", U"0908", U"0909", U"0910", U"0911", U"0912", U"1001"}}));

TEST(CalendarFile, AnswerPaddedWithHashesToTwentyLongerKeptWhole) {
    EXPECT_EQ(calendar_line(1, U"SPNATO"), U"01SPNATO##############");
    EXPECT_EQ(calendar_line(12, U""), U"12####################");
    EXPECT_EQ(calendar_line(10, U"SPHKFKNINATOKYHACHKO"), U"10SPHKFKNINATOKYHACHKO");
    EXPECT_EQ(calendar_line(3, U"SPHKFKNINATOKYHACHKOSP"), U"03SPHKFKNINATOKYHACHKOSP");
    // Typed as it was: lower case and full-width characters are stored unchanged.
    EXPECT_EQ(calendar_line(4, U"naＴＯ"), U"04naＴＯ################");
}

TEST(CalendarFile, WrittenAsTwelveLinesAndReadBackByLineOrder) {
    test_support::TempFolder folder;
    const base::DataFolder data(folder.path());
    CalendarTable table = calendar_of({{1, U"NAKY"}, {11, U"TOＴＯ"}});
    ASSERT_TRUE(write_calendar(data, table).ok());
    const std::string bytes = folder.read("KALENDAR.BAS");
    EXPECT_EQ(bytes.substr(0, 24), "01NAKY################\r\n");
    EXPECT_EQ(bytes.size(), 12u * 24u + 2u);  // the full-width pair takes two bytes more

    // The months come from the line order, not from the digits.
    folder.write("KALENDAR.BAS", "05TOKY\r\n" + bytes.substr(24) + "extra line\r\n");
    const auto read = read_calendar(data);
    ASSERT_TRUE(read.ok());
    EXPECT_EQ(read->line(1), U"05TOKY");
    EXPECT_EQ(read->line(11), table.line(11));
    EXPECT_EQ(month_courses(read->line(1)), (std::vector<Text>{U"TO", U"KY"}));
}

TEST(CalendarFile, FewerThanTwelveLinesIsRefused) {
    test_support::TempFolder folder;
    std::string eleven;
    for (int m = 1; m <= 11; ++m) {
        eleven += base::to_utf8(calendar_line(m, U"TO")) + "\r\n";
    }
    folder.write("KALENDAR.BAS", eleven);
    const auto read = read_calendar(base::DataFolder(folder.path()));
    ASSERT_FALSE(read.ok());
    EXPECT_NE(read.message().find(U"KALENDAR.BAS"), Text::npos);
    EXPECT_FALSE(read_calendar(folder / "missing.BAS").ok());
}

}  // namespace
}  // namespace turvane::course
