/*
 * Tests the course data table, whose fixed-width rows hold a date, a course code and two
 * six-character standard fields. It covers the sorts CDSORT and CDSORT2, which put rows in date
 * order, and the load and save of CD01.BAS through CDLOAD, CDSAVE and TOUROKU. Tables are built in
 * memory with table_of and compared as plain text with texts_of, so every expectation checks the
 * exact characters of each row. The file tests write raw bytes into a TempFolder, run the calls,
 * and read the bytes back to check order, line endings, untouched bytes and the thousand-row
 * capacity.
 */
#include "course/course_data_file.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "support/case_text.hpp"
#include "support/temp_folder.hpp"

namespace turvane::course {
namespace {

using base::Text;
using test_support::TempFolder;

// Pushes each text straight into the rows in the given order, without append and its capacity
// check, so a test can build empty, malformed or oversized tables.
CourseDataTable table_of(const std::vector<Text>& rows) {
    CourseDataTable table;
    for (const auto& row : rows)
        table.rows().push_back(CourseDataRow{row});
    return table;
}

// Returns the row texts in table order, the form every expectation compares.
std::vector<Text> texts_of(const CourseDataTable& table) {
    std::vector<Text> rows;
    for (const auto& row : table.rows())
        rows.push_back(row.text);
    return rows;
}

// A row of a day and course with standards that tell the rows apart.
Text row(const char32_t* date, const char32_t* course, int n = 0) {
    // n shifts the turf standard by n hundredths before value_field cuts it to six characters,
    // while the dirt field stays 61.25.
    return CourseDataRow::make(date, course, value_field(58.0f + n * 0.01f), value_field(61.25f))
        .text;
}

// One value with the text expected from value_field on its float conversion and from
// value_field_double on the double itself.
struct ValueCase {
    double value;
    const char32_t* single;
    const char32_t* double_precision;
};

// Lets gtest name a failing case by its value rather than by a dump of the struct's bytes.
void PrintTo(const ValueCase& c, std::ostream* out) {
    test_support::describe(out, c.value);
}

class ValueField : public ::testing::TestWithParam<ValueCase> {};

TEST_P(ValueField, CutToSixCharactersNotRounded) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(value_field(static_cast<float>(c.value)), c.single);
    EXPECT_EQ(value_field_double(c.value), c.double_precision);
}

// The cases cover zero written as two digits on each side, a sign or blank in the first character,
// a dropped zero before the point, blanks filling short values to six characters, and digits past
// the sixth cut off, as 58.27844 gives " 58.27" and 123.456789 gives " 123.4".
INSTANTIATE_TEST_SUITE_P(
    CourseDataFile, ValueField,
    ::testing::Values(ValueCase{0, U" 00.00", U" 00.00"}, ValueCase{58.27844, U" 58.27", U" 58.27"},
                      ValueCase{7.123456, U" 7.123", U" 7.123"},
                      ValueCase{60, U" 60   ", U" 60   "}, ValueCase{-3.5, U"-3.5  ", U"-3.5  "},
                      ValueCase{0.5, U" .5   ", U" .5   "},
                      ValueCase{123.456789, U" 123.4", U" 123.4"},
                      // Seven significant digits round this to 59 in single precision.
                      ValueCase{58.999996, U" 59   ", U" 58.99"}));

// The layout is seven characters of date, two of course, then the turf and dirt fields of six
// each, and the key is the date and course together.
TEST(CourseDataFile, RowFieldsAndValues) {
    const CourseDataRow r =
        CourseDataRow::make(U"2605.31", U"TO", value_field(58.27844f), value_field(0.0f));
    EXPECT_EQ(r.text, U"2605.31TO 58.27 00.00");
    EXPECT_EQ(r.date(), U"2605.31");
    EXPECT_EQ(r.course(), U"TO");
    EXPECT_EQ(r.key(), U"2605.31TO");
    // The turf value is compared as a float because 58.27 has no exact binary form.
    EXPECT_FLOAT_EQ(static_cast<float>(r.turf_standard()), 58.27f);
    EXPECT_EQ(r.dirt_standard(), 0);
    // A short value keeps the dirt field at position 16.
    const CourseDataRow short_value =
        CourseDataRow::make(U"2605.31", U"TO", value_field(60.0f), value_field(61.5f));
    EXPECT_EQ(short_value.text, U"2605.31TO 60    61.5 ");
    EXPECT_EQ(short_value.dirt_field(), U" 61.5 ");
}

TEST(CourseDataSort, EmptyAndMonthZeroRowsAreDroppedEveryDatedRowKept) {
    CourseDataTable table = table_of({
        row(U"2605.31", U"TO"), U"", row(U"2600.15", U"NA"),  // month reads 0
        row(U"2605.24", U"KY"),
        U"garbage",  // reads 0 for year and month
    });
    // CDSORT2 returns how many rows it dropped, here three: the empty text, the month-zero date
    // and the unreadable one. The two dated rows come out oldest first.
    EXPECT_EQ(CDSORT2(table), 3u);
    EXPECT_EQ(texts_of(table), (std::vector<Text>{row(U"2605.24", U"KY"), row(U"2605.31", U"TO")}));
}

TEST(CourseDataSort, RowsOfOneDateKeepTheirOrder) {
    // Three meeting days of all ten courses, the newest day first and the days interleaved: enough
    // rows of one date that an unstable sort would mix them.
    const std::vector<const char32_t*> days = {U"2605.31", U"2605.24", U"2605.17"};
    const std::vector<const char32_t*> courses = {U"TO", U"KY", U"NI", U"HA", U"SP",
                                                  U"HK", U"FK", U"NA", U"CH", U"KO"};
    std::vector<Text> rows;
    for (std::size_t c = 0; c < courses.size(); ++c) {
        for (std::size_t d = 0; d < days.size(); ++d) {
            rows.push_back(row(days[d], courses[c], static_cast<int>(c)));
        }
    }
    CourseDataTable table = table_of(rows);
    // Only the order is checked here, so the result of CDSORT is not used.
    CDSORT(table);
    std::vector<Text> expected;
    // The days come out oldest first, and within each day the courses keep the order in which they
    // were pushed.
    for (auto d = days.rbegin(); d != days.rend(); ++d) {
        for (std::size_t c = 0; c < courses.size(); ++c) {
            expected.push_back(row(*d, courses[c], static_cast<int>(c)));
        }
    }
    EXPECT_EQ(texts_of(table), expected);
}

// The two-digit years sort as the numbers 00 to 99, with no century window, so 99 comes after 26.
TEST(CourseDataSort, EveryTwoDigitYearInNumericOrder) {
    CourseDataTable table = table_of({
        row(U"2601.04", U"NA"),
        row(U"9912.28", U"NA"),
        row(U"1001.05", U"NA"),
        row(U"0912.27", U"NA"),
        row(U"2012.27", U"NA"),
        row(U"0001.05", U"KY"),
        row(U"2112.28", U"HA"),
        row(U"2512.28", U"NA"),
    });
    EXPECT_EQ(CDSORT2(table), 0u);
    EXPECT_EQ(texts_of(table), (std::vector<Text>{
                                   row(U"0001.05", U"KY"),
                                   row(U"0912.27", U"NA"),
                                   row(U"1001.05", U"NA"),
                                   row(U"2012.27", U"NA"),
                                   row(U"2112.28", U"HA"),
                                   row(U"2512.28", U"NA"),
                                   row(U"2601.04", U"NA"),
                                   row(U"9912.28", U"NA"),
                               }));
}

TEST(CourseDataSort, AMonthHoldsAnyNumberOfRows) {
    // Sixty rows in May 2026: every day of the month on two courses, newest first.
    std::vector<Text> rows;
    const std::vector<const char32_t*> courses = {U"TO", U"KY"};
    for (int day = 30; day >= 1; --day) {
        for (const auto* course : courses) {
            const std::string date =
                "2605." + std::string(day < 10 ? "0" : "") + std::to_string(day);
            rows.push_back(row(Text(date.begin(), date.end()).c_str(), course, day));
        }
    }
    CourseDataTable table = table_of(rows);
    EXPECT_EQ(CDSORT2(table), 0u);
    ASSERT_EQ(table.row_count(), 60u);
    for (std::size_t i = 1; i <= 60; ++i) {
        const auto& r = table.row(i);
        // Characters 6 and 7 of the row are the day, and each day holds two rows, so row i has day
        // (i + 1) / 2. Rows 1 and 2 fall on the 1st and rows 59 and 60 on the 30th.
        EXPECT_EQ(base::numeric_value(base::mid(r.text, 6, 2)), static_cast<double>((i + 1) / 2));
        // TO stays ahead of KY on every day because it was pushed first.
        EXPECT_EQ(r.course(), i % 2 == 1 ? U"TO" : U"KY");
    }
}

TEST(CourseDataSort, AFullTableInAnyOrderComesOutInDateOrder) {
    // A thousand rows over the years 00 to 99, shuffled; the sort must agree with a stable sort
    // by the date's text, which orders well-formed dates like their values.
    std::vector<Text> rows;
    const std::vector<const char32_t*> courses = {U"SP", U"HK", U"FK", U"NI", U"TO"};
    for (int i = 0; i < 1000; ++i) {
        // Seven characters of date plus the terminator that snprintf writes.
        char date[8];
        // The multipliers spread the rows over years 00 to 99, months 1 to 12 and days 1 to 28, so
        // every date is well formed.
        std::snprintf(date, sizeof date, "%02d%02d.%02d", (i * 37) % 100, 1 + (i * 7) % 12,
                      1 + (i * 11) % 28);
        const std::string d(date);
        rows.push_back(row(Text(d.begin(), d.end()).c_str(), courses[i % 5], i));
    }
    // A fixed seed gives the engine the same sequence on every run.
    std::mt19937 random(2026);
    std::shuffle(rows.begin(), rows.end(), random);
    std::vector<Text> expected = rows;
    // Only the first seven characters, the date, take part in the comparison, and stable_sort
    // keeps rows of one date in their shuffled order.
    std::stable_sort(expected.begin(), expected.end(),
                     [](const Text& a, const Text& b) { return a.substr(0, 7) < b.substr(0, 7); });

    CourseDataTable table = table_of(rows);
    EXPECT_EQ(CDSORT2(table), 0u);
    EXPECT_EQ(texts_of(table), expected);
}

TEST(CourseDataSort, AMonthBeyondTwelveIsKeptAfterDecember) {
    CourseDataTable table =
        table_of({row(U"2613.01", U"TO"), row(U"2612.28", U"NA"), row(U"2701.05", U"NA")});
    // Month 13 is neither dropped nor moved to the next year, so 2613 sorts between 2612 and 2701
    // as a number.
    EXPECT_EQ(CDSORT2(table), 0u);
    EXPECT_EQ(texts_of(table), (std::vector<Text>{row(U"2612.28", U"NA"), row(U"2613.01", U"TO"),
                                                  row(U"2701.05", U"NA")}));
}

TEST(CourseDataFileIo, LoadKeepsEmptyLinesTheSavedFileDropsThem) {
    TempFolder folder;
    folder.write("CD01.BAS",
                 "2605.31TO 58.27 61.25\r\n\r\n2605.24KY 57.90 60.80\r\n2605.24TO 58.10 00.00\r\n");
    const base::DataFolder data(folder.path());
    auto table = CDLOAD(data);
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->row_count(), 4u);
    // Rows are counted from 1, so row 2 is the empty line of the file.
    EXPECT_EQ(table->row(2).text, U"");

    ASSERT_TRUE(CDSAVE(data, *table).ok());
    // The saved file is also in date order and ends every line with CRLF.
    EXPECT_EQ(folder.read("CD01.BAS"),
              "2605.24KY 57.90 60.80\r\n2605.24TO 58.10 00.00\r\n2605.31TO 58.27 61.25\r\n");
}

TEST(CourseDataFileIo, TourokuSavesAndExtendsTheStatusLine) {
    TempFolder folder;
    // The file is found under its lower-case name, and TOUROKU writes back to that same name.
    folder.write("cd01.bas", "2605.31TO 58.27 61.25\r\n2605.24TO 58.10 00.00\r\n");
    const base::DataFolder data(folder.path());
    auto table = CDLOAD(data);
    ASSERT_TRUE(table.ok());
    // value_field(58.5f) gives " 58.5 ", which replaces only the turf field of the first loaded
    // row.
    table->row(1).set_turf_field(value_field(58.5f));
    auto status = TOUROKU(data, *table, U"コースデータを修正します。");
    ASSERT_TRUE(status.ok());
    // TOUROKU returns the given status text with a space and its own message appended.
    EXPECT_EQ(*status, U"コースデータを修正します。 修正したコースデータを登録しました!");
    EXPECT_EQ(folder.read("cd01.bas"), "2605.24TO 58.10 00.00\r\n2605.31TO 58.5  61.25\r\n");
}

TEST(CourseDataFileIo, BytesOutsideTheCodePageSurviveLoadAndSave) {
    TempFolder folder;
    // The bytes after each row's fields do not all decode as code-page text, and the load and save
    // must still return them byte for byte.
    const std::string bytes =
        "2605.24TO 58.10 00.00\x80\xA0\xFD\r\n"
        "2605.31KY 57.90 60.80\xED\x40\x81\x7F\xF0\x40\x82\r\n";
    folder.write("CD01.BAS", bytes);
    const base::DataFolder data(folder.path());
    auto table = CDLOAD(data);
    ASSERT_TRUE(table.ok());
    ASSERT_TRUE(CDSAVE(data, *table).ok());
    EXPECT_EQ(folder.read("CD01.BAS"), bytes);
}

TEST(CourseDataFileIo, AFileBeyondAThousandRowsIsRefusedWhole) {
    TempFolder folder;
    std::string full;
    for (int i = 0; i < 1000; ++i)
        full += "2605.31TO 58.27 61.25\r\n";
    folder.write("CD01.BAS", full);
    const base::DataFolder data(folder.path());
    auto table = CDLOAD(data);
    ASSERT_TRUE(table.ok());
    EXPECT_EQ(table->row_count(), 1000u);
    // At a thousand rows, append refuses one more and names the file in its message.
    const auto appended = table->append(CourseDataRow{row(U"2606.01", U"TO")});
    ASSERT_FALSE(appended.ok());
    EXPECT_EQ(appended.message(),
              U"コースデータが容量(1000件)に達しました。CD01.BAS を減量してください。");

    const std::string over = full + "2606.01TO 58.27 61.25\r\n";
    folder.write("CD01.BAS", over);
    // A file with 1001 rows is refused as a whole, the message gives the count, and the file
    // itself is left as it was.
    auto refused = CDLOAD(data);
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(),
              U"コースデータが容量(1000件)を超えています(1001件)。CD01.BAS "
              U"を減量してから、やり直してください。");
    EXPECT_EQ(folder.read("CD01.BAS"), over);

    // A table grown past the capacity by other means is not saved over the file.
    table->rows().push_back(CourseDataRow{row(U"2606.01", U"TO")});
    // CDSAVE checks the capacity too, so a table of 1001 rows pushed in directly is not written.
    EXPECT_FALSE(CDSAVE(data, *table).ok());
    EXPECT_EQ(folder.read("CD01.BAS"), over);
}

TEST(CourseDataFileIo, AMissingFileIsReported) {
    TempFolder folder;
    // A folder without CD01.BAS gives an error rather than an empty table.
    auto table = CDLOAD(base::DataFolder(folder.path()));
    ASSERT_FALSE(table.ok());
    EXPECT_EQ(table.message(), U"コースデータファイルが見つかりません");
}

}  // namespace
}  // namespace turvane::course
