/*
 * Tests TextSurface's print rules, state and window styling. A parameter table checks how text,
 * numbers, tabs, commas and semicolons place items and move the print position, given as {line,
 * column}; full-width characters take two columns. Other tests check that alike pieces join into
 * one run, that clear resets only the text and position, and that the CLEAN and TOPSPACE macros
 * leave each window's own count of empty lines and colour or font. The palette, window styles and
 * window names are tested last.
 */
#include "screen/text_surface.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "screen/window_clean.hpp"
#include "support/case_text.hpp"

namespace turvane::screen {
namespace {

using Statement = std::vector<PrintPiece>;

// Turns each dumped line into UTF-8, so expectations can be written as std::string and gtest shows
// them readably.
std::vector<std::string> utf8_lines(const std::vector<Text>& lines) {
    std::vector<std::string> out;
    for (const Text& line : lines) {
        out.push_back(base::to_utf8(line));
    }
    return out;
}

std::string pad(int blanks) {
    return std::string(static_cast<std::size_t>(blanks), ' ');
}

// A print-rule case: each statement is one print call, dump holds the expected lines, and end is
// the expected position after all calls.
struct PrintCase {
    const char* name;
    std::vector<Statement> statements;
    std::vector<std::string> dump;
    PrintPosition end;
};

// Makes gtest report the case by its name instead of its bytes.
void PrintTo(const PrintCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class PrintRules : public testing::TestWithParam<PrintCase> {};

TEST_P(PrintRules, PlacesItemsAndMovesThePrintPosition) {
    const PrintCase& c = GetParam();
    TextSurface surface(WindowId::Form1);
    for (const Statement& statement : c.statements) {
        surface.print(statement);
    }
    EXPECT_EQ(utf8_lines(surface.dump()), c.dump);
    EXPECT_EQ(surface.position(), c.end);
}

// Comma zones start at columns 1, 15, 29 and so on. From column 2, a comma goes to 15; from 15
// (after 14 characters), it goes to 29; and "a" with two commas goes 2 → 15 → 29, leaving 27
// blanks. A tab behind the position, or Tab{0} counted as 1, starts the next line. Numbers get a
// sign place and a trailing blank, so 5 prints " 5 " and -3 prints "-3 ". "ｼﾊﾞ☆" ends at column 6,
// with one column for each half-width katakana and two for ☆.
INSTANTIATE_TEST_SUITE_P(
    Screen, PrintRules,
    testing::Values(
        PrintCase{"TabBehindThePositionGoesToTheNextLine",
                  {{U"12345678901", Semi{}}, {Tab{5}, U"X"}},
                  {"12345678901", pad(4) + "X"},
                  {3, 1}},
        PrintCase{"TabAtThePositionStays", {{U"abcd", Tab{5}, U"X"}}, {"abcdX"}, {2, 1}},
        PrintCase{
            "TabForwardLeavesBlanks", {{U"ab", Tab{10}, U"X"}}, {"ab" + pad(7) + "X"}, {2, 1}},
        PrintCase{"TabBelowOneCountsAsOne", {{U"ab", Tab{0}, U"X"}}, {"ab", "X"}, {3, 1}},
        PrintCase{"TabAloneEndsTheLine", {{Tab{5}}}, {""}, {2, 1}},
        PrintCase{
            "CommaGoesToTheNextZone", {{U"ab", Comma{}, U"c"}}, {"ab" + pad(12) + "c"}, {2, 1}},
        PrintCase{"CommaAtColumnOneGoesToColumn15", {{Comma{}, U"x"}}, {pad(14) + "x"}, {2, 1}},
        PrintCase{"CommaAtAZoneStartGoesAWholeZoneOn",
                  {{U"12345678901234", Comma{}, U"x"}},
                  {"12345678901234" + pad(14) + "x"},
                  {2, 1}},
        PrintCase{
            "TwoCommasSkipAZone", {{U"a", Comma{}, Comma{}, U"x"}}, {"a" + pad(27) + "x"}, {2, 1}},
        PrintCase{"CommaCountsFullWidthColumns",
                  {{U"馬名馬名馬名馬", Comma{}, U"x"}},  // 14 columns
                  {"馬名馬名馬名馬" + pad(14) + "x"},
                  {2, 1}},
        PrintCase{"AdjacentItemsFollowDirectly", {{U"a", U"b", Semi{}, U"c"}}, {"abc"}, {2, 1}},
        PrintCase{"FullWidthTakesTwoColumns", {{U"アイウ", Tab{8}, U"x"}}, {"アイウ x"}, {2, 1}},
        PrintCase{"FullWidthPosition", {{U"馬名", Semi{}}}, {"馬名"}, {1, 5}},
        PrintCase{"HalfWidthKatakanaTakesOneColumn", {{U"ｼﾊﾞ☆", Semi{}}}, {"ｼﾊﾞ☆"}, {1, 6}},
        PrintCase{"TrailingSemiKeepsTheLine", {{U"ab", Semi{}}, {U"cd"}}, {"abcd"}, {2, 1}},
        PrintCase{"TrailingCommaKeepsTheLine",
                  {{U"ab", Comma{}}, {U"cd"}},
                  {"ab" + pad(12) + "cd"},
                  {2, 1}},
        PrintCase{"EmptyPrintIsAnEmptyLine", {{U"a"}, {}, {U"b"}}, {"a", "", "b"}, {4, 1}},
        PrintCase{"LinesStartAtTheTop", {{}, {}}, {"", ""}, {3, 1}},
        PrintCase{"SingleNumbersCarrySignAndBlank",
                  {{5.0f, -3.0f, 98.75f, 0.0f}},
                  {" 5 -3  98.75  0 "},
                  {2, 1}},
        PrintCase{"DoubleAndWholeNumbers", {{985.5, 11500, U"x"}}, {" 985.5  11500 x"}, {2, 1}},
        PrintCase{"EmptyTextPrintsNothing", {{U"", Semi{}}}, {}, {1, 1}}),
    [](const testing::TestParamInfo<PrintCase>& info) { return std::string(info.param.name); });

TEST(TextSurface, RunsKeepTheirColourAndFontAndJoinWhenAlike) {
    TextSurface surface(WindowId::Form1);
    surface.print({U"ab", Semi{}});
    surface.print({U"cd", Semi{}});  // same style, follows directly: one run
    surface.setForeColor(4);
    surface.print({U"赤"});
    surface.setFontSize(14.0f);
    surface.print({Tab{3}, U"big"});

    ASSERT_EQ(surface.lines().size(), 2u);
    EXPECT_EQ(surface.lines()[0], (SurfaceLine{{1, U"abcd", 0, 11.25f}, {5, U"赤", 4, 11.25f}}));
    EXPECT_EQ(surface.lines()[1], (SurfaceLine{{3, U"big", 4, 14.0f}}));
}

// clear empties the lines and returns to {1, 1}, keeps colour and font size, and raises the
// revision.
TEST(TextSurface, ClearEmptiesAndReturnsToTheTopKeepingColourAndFont) {
    TextSurface surface(WindowId::Form4);
    surface.setForeColor(10);
    surface.setFontSize(9.0f);
    surface.print({U"abc", Semi{}});
    const auto before = surface.revision();
    surface.clear();
    EXPECT_TRUE(surface.lines().empty());
    EXPECT_EQ(surface.position(), (PrintPosition{1, 1}));
    EXPECT_EQ(surface.fore_color(), 10);
    EXPECT_EQ(surface.font_size(), 9.0f);
    EXPECT_GT(surface.revision(), before);
}

TEST(TextSurface, StartsInTheWindowFont) {
    // The starting size follows the window's style, 11.25 for Form1 and 9.75 for Form3.
    EXPECT_EQ(TextSurface(WindowId::Form1).font_size(), 11.25f);
    EXPECT_EQ(TextSurface(WindowId::Form3).font_size(), 9.75f);
    EXPECT_EQ(TextSurface(WindowId::Form1).fore_color(), 0);
}

// One window's expected result: the empty lines CLEAN leaves, the empty lines TOPSPACE leaves, and
// the colour and size left after CLEAN.
struct CleanCase {
    WindowId window;
    int clean_lines;
    int topspace_lines;
    int colour_after_clean;  // the surface was set to colour 4 before
    float font_after_clean;  // the surface was set to 14 points before
};

void PrintTo(const CleanCase& c, std::ostream* out) {
    test_support::describe(out, base::to_utf8(screen::window_name(c.window)).c_str(), c.clean_lines,
                           c.topspace_lines);
}

class WindowClean : public testing::TestWithParam<CleanCase> {};

// CLEAN replaces the text with clean_lines empty lines, leaving the position just below them. Per
// the table, Form1 returns to colour 0 and Form4 to 11 points, while the other windows keep colour
// 4 and 14 points. TOPSPACE then leaves topspace_lines empty lines and keeps the font.
TEST_P(WindowClean, ClearsAndPrintsTheWindowsEmptyLines) {
    const CleanCase& c = GetParam();
    TextSurface surface(c.window);
    surface.setForeColor(4);
    surface.setFontSize(14.0f);
    surface.print({U"old text", Semi{}});

    CLEAN(surface);
    EXPECT_EQ(surface.dump(), std::vector<Text>(static_cast<std::size_t>(c.clean_lines)));
    EXPECT_EQ(surface.position(), (PrintPosition{c.clean_lines + 1, 1}));
    EXPECT_EQ(surface.fore_color(), c.colour_after_clean);
    EXPECT_EQ(surface.font_size(), c.font_after_clean);

    surface.setFontSize(14.0f);
    surface.print({U"more"});
    TOPSPACE(surface);
    EXPECT_EQ(surface.dump(), std::vector<Text>(static_cast<std::size_t>(c.topspace_lines)));
    EXPECT_EQ(surface.position(), (PrintPosition{c.topspace_lines + 1, 1}));
    EXPECT_EQ(surface.font_size(), 14.0f);
}

INSTANTIATE_TEST_SUITE_P(Screen, WindowClean,
                         testing::Values(CleanCase{WindowId::Form1, 16, 12, 0, 14.0f},
                                         CleanCase{WindowId::Form2, 20, 10, 4, 14.0f},
                                         CleanCase{WindowId::Form3, 15, 4, 4, 14.0f},
                                         CleanCase{WindowId::Form4, 18, 6, 4, 11.0f}),
                         [](const testing::TestParamInfo<CleanCase>& info) {
                             // The window's name becomes the case's test name.
                             return base::to_utf8(window_name(info.param.window));
                         });

TEST(WindowStyle, PaletteGivesTheColoursInUse) {
    // Indices 16 and -1 lie outside the palette and give black, as index 0 does.
    EXPECT_EQ(console_colour(0), rgb(0x000000));
    EXPECT_EQ(console_colour(1), rgb(0x000080));
    EXPECT_EQ(console_colour(4), rgb(0x800000));
    EXPECT_EQ(console_colour(10), rgb(0x00FF00));
    EXPECT_EQ(console_colour(14), rgb(0xFFFF00));
    EXPECT_EQ(console_colour(15), rgb(0xFFFFFF));
    EXPECT_EQ(console_colour(16), rgb(0x000000));
    EXPECT_EQ(console_colour(-1), rgb(0x000000));
}

TEST(WindowStyle, BackgroundsAndFontsOfTheWindows) {
    // Both ways of writing a colour are used, as separate bytes and as one hex value. Form7's
    // style has no font name.
    EXPECT_EQ(window_style(WindowId::Form1).background, (Rgb{0xFF, 0xFF, 0xC0}));
    EXPECT_EQ(window_style(WindowId::Form2).background, rgb(0xFFE0C0));
    EXPECT_EQ(window_style(WindowId::Form3).font_points, 9.75f);
    EXPECT_EQ(window_style(WindowId::Form4).font_name, U"ＭＳ ゴシック");
    EXPECT_TRUE(window_style(WindowId::Form5).borderless);
    EXPECT_TRUE(window_style(WindowId::Form7).font_name.empty());
}

TEST(WindowStyle, NamesRoundTrip) {
    for (WindowId window : kAllWindows) {
        // Every window's name maps back to that window. "form4" also finds Form4, and "Form6"
        // finds no window.
        EXPECT_EQ(window_from_name(window_name(window)), window);
    }
    EXPECT_EQ(window_from_name(U"form4"), WindowId::Form4);
    EXPECT_EQ(window_from_name(U"Form6"), std::nullopt);
}

}  // namespace
}  // namespace turvane::screen
