// Tables written as CSV for spreadsheet programs: a header row and one row per item, in UTF-8
// with a byte-order mark (so that spreadsheets in Japan do not read the file as Shift-JIS), rows
// ended by CR LF, a field quoted when it holds a comma, a quote or a line break. The cells hold
// the program's own figures as plain numbers: no padding, a blank cell for a missing value.
#pragma once

#include <string>
#include <vector>

#include "base/text_number.hpp"

namespace turvane::base {

struct CsvTable {
    std::vector<Text> header;
    std::vector<std::vector<Text>> rows;

    bool empty() const { return header.empty(); }
};

// The file's bytes: the byte-order mark, the header and the rows.
std::string csv_bytes(const CsvTable& table);

// One field as written: quoted, with its quotes doubled, when it needs it.
Text csv_field(TextView text);

// A number as a cell: the shortest text that reads back as the value ("94.5", "1012", "-3").
Text number_cell(double value);
// The numeric value of a field as a cell; blank when the field holds no number ("****", "----",
// "？？", blanks) or, with zero_is_missing, when it reads 0.
Text field_number_cell(TextView field, bool zero_is_missing);
// The value of a field read in tenths ("345" is 34.5), blank as above.
Text tenths_cell(TextView field, bool zero_is_missing);

// "YYMM.DD" as "YYYY-MM-DD"; blank when the text is not a date.
Text date_cell(TextView yymm_dd);

}  // namespace turvane::base
