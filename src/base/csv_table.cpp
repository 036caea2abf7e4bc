/*
 * Writes CsvTable rows as UTF-8 CSV bytes and turns fixed-width record fields into plain number
 * and date cells. csv_bytes quotes and converts each cell in turn. The field helpers first check
 * holds_number, so a filler field gives a blank cell instead of a zero.
 */
#include "base/csv_table.hpp"

#include <charconv>
#include <cstdio>

#include "base/cp932.hpp"
#include "base/short_date.hpp"

namespace turvane::base {

namespace {

bool needs_quotes(TextView text) {
    // Carriage return and line feed are tested separately, so a lone CR also forces quotes.
    return text.find_first_of(U",\"\r\n") != TextView::npos;
}

// A field holds a number when, after its blanks, a digit comes first, or a sign or a point
// followed by one.
bool holds_number(TextView field) {
    // Example: "  -.5" passes after the blanks, the sign and the point; "****" fails at its first
    // character.
    std::size_t i = 0;
    while (i < field.size() && field[i] == U' ') {
        ++i;
    }
    if (i < field.size() && (field[i] == U'-' || field[i] == U'+')) {
        ++i;
    }
    if (i < field.size() && field[i] == U'.') {
        ++i;
    }
    return i < field.size() && field[i] >= U'0' && field[i] <= U'9';
}

}  // namespace

Text csv_field(TextView text) {
    if (!needs_quotes(text)) {
        return Text(text);
    }
    Text quoted = U"\"";
    for (const char32_t c : text) {
        quoted += c;
        if (c == U'"') {
            // Example: a"b is written as "a""b".
            quoted += U'"';
        }
    }
    quoted += U'"';
    return quoted;
}

std::string csv_bytes(const CsvTable& table) {
    // The UTF-8 byte-order mark comes first, before the header.
    std::string bytes = "\xEF\xBB\xBF";
    const auto add_row = [&bytes](const std::vector<Text>& cells) {
        for (std::size_t i = 0; i < cells.size(); ++i) {
            if (i > 0) {
                bytes += ',';
            }
            bytes += to_utf8(csv_field(cells[i]));
        }
        bytes += "\r\n";
    };
    add_row(table.header);
    for (const std::vector<Text>& row : table.rows) {
        add_row(row);
    }
    return bytes;
}

Text number_cell(double value) {
    if (value == 0) {
        // The comparison is also true for -0.0, which is why it never prints as "-0".
        return U"0";  // never "-0"
    }
    char buffer[32];
    // to_chars without a precision gives the shortest text that reads back as the same double. On
    // failure the cell is blank.
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? from_utf8(std::string_view(buffer, end - buffer)) : Text();
}

Text field_number_cell(TextView field, bool zero_is_missing) {
    if (!holds_number(field)) {
        return Text();
    }
    const double value = numeric_value(field);
    return zero_is_missing && value == 0 ? Text() : number_cell(value);
}

Text tenths_cell(TextView field, bool zero_is_missing) {
    if (!holds_number(field)) {
        return Text();
    }
    const double value = numeric_value(field);
    // Example: field "345" gives 34.5.
    return zero_is_missing && value == 0 ? Text() : number_cell(value / 10);
}

Text date_cell(TextView yymm_dd) {
    const std::optional<CalendarDate> date = short_date(yymm_dd);
    if (!date) {
        return Text();
    }
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date->year, date->month, date->day);
    return from_utf8(text);
}

}  // namespace turvane::base
