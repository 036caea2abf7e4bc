// The items of one print statement and where they land: column moves (Tab), texts, numbers and
// the ";" and "," separators, laid out onto lines and 1-based columns. The window text surfaces
// and the printer document both place their output through lay_out, so the two follow one rule.
#pragma once

#include <concepts>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_number.hpp"

namespace turvane::screen {

using base::Text;
using base::TextView;

// Move to column n; when the print position is already beyond n, first go to the next line.
// A column below 1 counts as column 1.
struct Tab {
    int column = 1;
};
// ";": the next item follows directly. Adjacent pieces without a separator behave the same.
struct Semi {};
// ",": the next item starts at the next print zone (zones are 14 columns wide and start at columns
// 1, 15, 29, ...). The zone is always the first one strictly after the print position: at column 1
// a "," goes to column 15, and an item that ends exactly at a zone start pushes the next one a
// whole zone on, so two items never run together.
struct Comma {};

inline constexpr int kPrintZoneWidth = 14;

template <class T>
concept PrintableInteger =
    std::integral<T> && !std::same_as<T, bool> && !std::same_as<T, char> &&
    !std::same_as<T, signed char> && !std::same_as<T, unsigned char> && !std::same_as<T, char8_t> &&
    !std::same_as<T, char16_t> && !std::same_as<T, char32_t> && !std::same_as<T, wchar_t>;

// One piece of a print statement. A number becomes its print text at once: its signed text and
// one blank, in single precision for a float and double precision for a double. Whole numbers
// print exactly (through the double form, which keeps 15 digits).
class PrintPiece {
  public:
    PrintPiece(Tab tab) : value_(tab) {}
    PrintPiece(Semi semi) : value_(semi) {}
    PrintPiece(Comma comma) : value_(comma) {}
    PrintPiece(Text text) : value_(std::move(text)) {}
    PrintPiece(TextView text) : value_(Text(text)) {}
    PrintPiece(const char32_t* text) : value_(Text(text)) {}
    PrintPiece(float value) : value_(base::print_text(value)) {}
    PrintPiece(double value) : value_(base::print_text_double(value)) {}
    template <PrintableInteger I>
    PrintPiece(I value) : value_(base::print_text_double(static_cast<double>(value))) {}

    bool is_tab() const { return std::holds_alternative<Tab>(value_); }
    bool is_text() const { return std::holds_alternative<Text>(value_); }
    bool is_semi() const { return std::holds_alternative<Semi>(value_); }
    bool is_comma() const { return std::holds_alternative<Comma>(value_); }
    bool is_separator() const { return is_semi() || is_comma(); }
    int tab_column() const { return std::get<Tab>(value_).column; }
    const Text& text() const { return std::get<Text>(value_); }

  private:
    std::variant<Tab, Semi, Comma, Text> value_;
};

// A print position: line and column, both from 1.
struct PrintPosition {
    int line = 1;
    int column = 1;
    friend bool operator==(const PrintPosition&, const PrintPosition&) = default;
};

// A non-empty text placed at a line and column.
struct PlacedText {
    int line = 1;
    int column = 1;
    Text text;
    friend bool operator==(const PlacedText&, const PlacedText&) = default;
};

struct PrintLayout {
    std::vector<PlacedText> texts;  // in print order; columns rise along a line
    PrintPosition end;              // the print position after the statement
};

// Lays out one print statement from a print position. Unless the last piece is ";" or ",", the
// statement ends its line (the position moves to column 1 of the next line); an empty statement
// is therefore an empty line. Full-width characters take two columns.
PrintLayout lay_out(std::span<const PrintPiece> pieces, PrintPosition start);

// The first zone start strictly after the column.
int next_print_zone(int column);

// The plain text of a line of runs (anything with a column and a text): each run at its column,
// blanks before and between.
template <class Run>
Text line_text(const std::vector<Run>& runs) {
    Text line;
    int width = 0;
    for (const Run& run : runs) {
        if (run.column - 1 > width) {
            line.append(static_cast<std::size_t>(run.column - 1 - width), U' ');
            width = run.column - 1;
        }
        line += run.text;
        width += base::cp932_width(run.text);
    }
    return line;
}

// Adds a statement's placed texts to lines of runs (a text surface's or a printed document's),
// growing the lines to hold every line the statement ended. Each new run takes the style of
// `style`; a text that follows directly on a run of the same style joins that run.
template <class Run>
void add_to_lines(std::vector<std::vector<Run>>& lines, PrintLayout&& layout, const Run& style) {
    const auto ended_lines = static_cast<std::size_t>(layout.end.line - 1);
    if (lines.size() < ended_lines) {
        lines.resize(ended_lines);
    }
    for (PlacedText& placed : layout.texts) {
        const auto index = static_cast<std::size_t>(placed.line - 1);
        if (lines.size() <= index) {
            lines.resize(index + 1);
        }
        std::vector<Run>& line = lines[index];
        if (!line.empty() && line.back().same_style(style) &&
            line.back().column + base::cp932_width(line.back().text) == placed.column) {
            line.back().text += placed.text;
            continue;
        }
        Run run = style;
        run.column = placed.column;
        run.text = std::move(placed.text);
        line.push_back(std::move(run));
    }
}

}  // namespace turvane::screen
