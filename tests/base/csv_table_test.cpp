/*
 * CSV output starts with a UTF-8 byte-order mark and ends every row in CR LF, and fixed-width
 * fields are turned into plain number cells, tenths, or ISO dates, with a blank cell for
 * placeholders, invalid values and, when asked, zero.
 */
#include "base/csv_table.hpp"

#include <gtest/gtest.h>

#include "base/cp932.hpp"

namespace turvane::base {
namespace {

// A field holding a comma, a quote or a newline is quoted, with an inner quote doubled; the
// newline inside stays LF, and an empty field leaves nothing between the comma and the row end.
TEST(CsvTable, FileHasTheByteOrderMarkCrLfRowsAndQuotedFields) {
    const CsvTable table{{U"馬名", U"指数"},
                         {{U"ア,イ", U"1012"}, {U"ウ\"エ", U""}, {U"改\n行", U"9"}}};
    EXPECT_EQ(csv_bytes(table),
              "\xEF\xBB\xBF"
              "馬名,指数\r\n"
              "\"ア,イ\",1012\r\n"
              "\"ウ\"\"エ\",\r\n"
              "\"改\n行\",9\r\n");
}

// zero_is_missing chooses whether a zero value gives a blank cell rather than "0".
struct CellCase {
    const char32_t* field;
    bool zero_is_missing;
    const char32_t* number;  // field_number_cell
    const char32_t* tenths;  // tenths_cell
};

TEST(CsvTable, FieldsBecomePlainNumbersOrBlankCells) {
    // tenths_cell moves the point one place left, " 987" to "98.7" and " 58.27" to "5.827";
    // leading spaces and zeros go ("03" to "3"), and dashes, asterisks or text give blank.
    const CellCase cases[] = {
        {U" 987", true, U"987", U"98.7"},
        {U"1012", true, U"1012", U"101.2"},
        {U"   0", true, U"", U""},
        {U"   0", false, U"0", U"0"},
        {U"0000", true, U"", U""},
        {U"----", false, U"", U""},
        {U"****", false, U"", U""},
        {U"中止  ", false, U"", U""},
        {U"？？", false, U"", U""},
        {U"", false, U"", U""},
        {U" 58.27", true, U"58.27", U"5.827"},
        {U"-3", false, U"-3", U"-0.3"},
        {U"03", true, U"3", U"0.3"},
    };
    for (const CellCase& c : cases) {
        EXPECT_EQ(field_number_cell(c.field, c.zero_is_missing), c.number) << to_utf8(c.field);
        EXPECT_EQ(tenths_cell(c.field, c.zero_is_missing), c.tenths) << to_utf8(c.field);
    }
}

TEST(CsvTable, DatesAsIsoTextAndNothingForWhatIsNoDate) {
    // Two-digit years "09" and "25" become 20xx and "99" becomes 1999; February 29 of 2009, month
    // 13, zeros, a short day or a space give no date.
    const std::pair<const char32_t*, const char32_t*> cases[] = {
        {U"0911.29", U"2009-11-29"}, {U"2507.05", U"2025-07-05"},
        {U"9912.31", U"1999-12-31"}, {U"0902.29", U""},
        {U"0913.01", U""},           {U"0000.00", U""},
        {U"???????", U""},           {U"0911.2", U""},
        {U" 911.29", U""},
    };
    for (const auto& [text, iso] : cases) {
        EXPECT_EQ(date_cell(text), iso) << to_utf8(text);
    }
}

}  // namespace
}  // namespace turvane::base
