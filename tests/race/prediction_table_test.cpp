// The display rules of the prediction table and the race card printout: display values, the
// recent-run and jockey columns, the row cells, the title and header, the gate grouping of the
// race card's separators and its margin text.
#include <gtest/gtest.h>

#include "base/cp932.hpp"
#include "race/prediction_table.hpp"
#include "race/race_card_print.hpp"

namespace turvane::race {
namespace {

// Each value is divided by ten and cut, not rounded, to one decimal: 987.5 gives 98.75, shown as
// 98.7. A value of 1 shows as .1 with no leading zero in a four-character field. Every value below
// 1 (0.99, 0 and -5) shows as five asterisks behind a blank.
TEST(DisplayValue, ShowsATenthCutAfterOneDecimal) {
    const std::vector<std::pair<float, Text>> cases = {
        {999.9f, U"  99.9"},   // 99.99 is cut, not rounded
        {1000.4f, U" 100.0"},  // 100.04
        {987.5f, U"  98.7"},  {1012.3f, U" 101.2"}, {980, U"  98.0"}, {1000, U" 100.0"},
        {1, U"  .1"},         {0.99f, U" *****"},   {0, U" *****"},   {-5, U" *****"},
    };
    for (const auto& [value, shown] : cases) {
        EXPECT_EQ(base::to_utf8(display_value_text(value)), base::to_utf8(shown)) << value;
    }
}

// The gap takes two right-aligned characters and the mark follows. From 11 months up, and for a
// negative gap, the text is " *" with a full-width blank, whatever mark was passed. An empty mark
// leaves only the number.
TEST(MonthsColumn, ShowsTheGapAndTheMarkUpToTenMonths) {
    EXPECT_EQ(months_text(0, U"☆"), U" 0☆");
    EXPECT_EQ(months_text(3, U"："), U" 3：");
    EXPECT_EQ(months_text(10, U"　"), U"10　");
    EXPECT_EQ(months_text(11, U"☆"), U" *　");
    EXPECT_EQ(months_text(-1, U"☆"), U" *　");
    EXPECT_EQ(months_text(2, U""), U" 2");
}

// The first two characters are kept, so 幸英明 becomes 幸英. When the second character is a blank, the
// single name is framed by blanks ("幸 英" gives " 幸 "). A name of blanks only gives an empty text.
TEST(JockeyColumn, TakesTwoCharactersAndFramesASingleOne) {
    EXPECT_EQ(jockey_text(U"武豊　"), U"武豊");
    EXPECT_EQ(jockey_text(U"幸英明"), U"幸英");
    EXPECT_EQ(jockey_text(U"幸 英"), U" 幸 ");
    EXPECT_EQ(jockey_text(U"  "), U"");
}

// A fully timed row that the other rows copy and change. distance_value 1012.3 and best_index 1015
// go through the same tenth cut as display_value_text and show 101.2 and 101.5. course_avg 0.01 is
// below 1 and shows as asterisks.
PredictionRow timed_row() {
    PredictionRow row;
    row.position = 5;
    row.rank_text = U" 1 ";
    row.name = U"テストホース    ";
    row.position_text = U" 5";
    row.weight = U"56.0";
    row.months = U" 2☆";
    row.jockey = U"武豊";
    row.has_estimate = true;
    row.early_position_pct = 23;
    row.closing_gain = 14;
    row.gap_at_3f = 3;
    row.time_text = U" 1 36 3";
    row.distance_value = 1012.3f;
    row.course_avg = 0.01f;
    row.best_index = 1015;
    row.heavy_index = 980;
    row.marker = U" ☆";
    return row;
}

// The untimed row clears has_estimate and zeroes the pace columns, but keeps heavy_index 980. Its
// last cell still shows 98.0 while the other figures turn to asterisks.
TEST(TableRow, LaysOutTheNarrowAndWideCells) {
    PredictionRow second = timed_row();
    second.rank_text = U" 2 ";
    second.position_text = U"12";
    second.early_position_pct = 5;
    second.closing_gain = -3;
    second.gap_at_3f = 12;
    second.marker.clear();
    PredictionRow untimed = timed_row();
    untimed.rank_text = U" 3 ";
    untimed.has_estimate = false;
    untimed.early_position_pct = 0;
    untimed.closing_gain = 0;
    untimed.gap_at_3f = 0;
    untimed.time_text = U" ? ?? ?";
    untimed.months = U" 0";
    untimed.distance_value = 0;
    untimed.best_index = 0;
    untimed.marker.clear();

    // The narrow cell is the rank text, blanks, then the name exactly as given, so the name keeps
    // its padding.
    EXPECT_EQ(narrow_cell(timed_row()), U" 1   テストホース    ");
    // All rows go in together, not one at a time, because the third cell's layout depends on the
    // second row.
    const std::vector<Text> wide = wide_cells({timed_row(), second, untimed});
    ASSERT_EQ(wide.size(), 3u);
    // The time text " 1 36 3" shows as 1分36秒3. The non-empty marker ☆ ends the line after a blank.
    EXPECT_EQ(base::to_utf8(wide[0]),
              "  5   武豊   56.0  2☆   23  14      3   1分36秒3   101.2  *****   101.5    98.0  "
              "☆");
    // A negative closing gain keeps its minus sign (-3). With the marker cleared, the line ends on
    // a blank instead of ☆.
    EXPECT_EQ(base::to_utf8(wide[1]),
              " 12   武豊   56.0  2☆    5  -3    12   1分36秒3   101.2  *****   101.5    98.0 ");
    // Without an early position the row takes the blank of the row before it (5 is below 10).
    EXPECT_EQ(base::to_utf8(wide[2]),
              "  5   武豊   56.0  0    --  --     -   ?分??秒?   *****  *****   *****    98.0 ");
}

// The distance text 16 shows as 1600M behind the surface symbol, and the class is put in
// parentheses. The pace figure 31.9 is cut to 31. Passing true to header_line swaps the turf
// columns (芝最高) for the dirt ones (ダ地力, ダ最高). Only that tail is checked.
TEST(TableLabels, ShowTheRaceAndTheColumnsOfItsSurface) {
    app::DaySettings s;
    s.race_no = U" 5";
    s.surface_symbol = U"*";
    s.distance_text = U"16";
    s.going = U"2";
    Analysis a;
    a.info = RaceInfo{U"ターコイ　　　　", U"OP", U"外", U"B "};
    a.pace_figure = 31.9f;
    EXPECT_EQ(
        base::to_utf8(title_line(s, a)),
        "    第 5R　　(OP)  ターコイ　　　　   *1600M (外B )       馬場状態 =2    展開指数 = 31");
    EXPECT_EQ(base::to_utf8(header_line(false)),
              "(順位)(馬   名)        (馬番)(騎手)(重量)(近走)(脚   質) (3F)(推定タイム)"
              "(類距離)(コース)(芝最高)(重馬場)(注)");
    // The search runs on the UTF-8 string, so both sides are compared from the first "(ダ" to the
    // end.
    EXPECT_EQ(base::to_utf8(header_line(true)).substr(base::to_utf8(header_line(true)).find("(ダ")),
              "(ダ地力)(コース)(ダ最高)(重馬場)(注)");
}

// Singles, pairs and triples always add up to the runner count, and from 8 runners up there are
// always 8 groups. For 18 runners, 6 × 2 + 2 × 3 = 18. For 10 runners, 6 + 2 × 2 = 10. With 8 or
// fewer runners, every runner stands alone.
TEST(GateGrouping, PutsSinglesFirstThenPairsThenTriples) {
    struct Case {
        int runners;
        int singles, pairs, triples;
    };
    for (const Case& c : std::vector<Case>{{18, 0, 6, 2},
                                           {17, 0, 7, 1},
                                           {16, 0, 8, 0},
                                           {10, 6, 2, 0},
                                           {8, 8, 0, 0},
                                           {5, 5, 0, 0}}) {
        const GateGrouping g = gate_grouping(c.runners);
        EXPECT_EQ(g.singles, c.singles) << c.runners;
        EXPECT_EQ(g.pairs, c.pairs) << c.runners;
        EXPECT_EQ(g.triples, c.triples) << c.runners;
    }
}

// There is one separator per runner. A runner that shares its gate with the next one gets
// kSameGate, and the last runner of a gate gets kGate. The final runner always gets kLastRunner
// instead.
TEST(GateGrouping, SeparatesTheRaceCardByGate) {
    using S = CardSeparator;
    const std::vector<S> pair = {S::kSameGate, S::kGate};
    std::vector<S> eighteen;
    for (int i = 0; i < 6; ++i) {
        eighteen.insert(eighteen.end(), pair.begin(), pair.end());
    }
    // These are the two triples that follow the six pairs. The second triple closes with
    // kLastRunner, not kGate.
    eighteen.insert(eighteen.end(), {S::kSameGate, S::kSameGate, S::kGate, S::kSameGate,
                                     S::kSameGate, S::kLastRunner});
    EXPECT_EQ(card_separators(18), eighteen);

    // Ten runners: six singles, each closing its own gate, then two pairs.
    const std::vector<S> ten = {S::kGate, S::kGate,     S::kGate, S::kGate,     S::kGate,
                                S::kGate, S::kSameGate, S::kGate, S::kSameGate, S::kLastRunner};
    EXPECT_EQ(card_separators(10), ten);
    EXPECT_EQ(card_separators(1), std::vector<S>{S::kLastRunner});
}

// The three digits give lengths with one decimal (012 is 1.2). The second value 01 turns the sign
// to minus, while 03 leaves a blank. A margin of 000 and one of 450 both show as " 0.0 ", one
// character longer than the others.
TEST(RaceCardMargin, ShowsLengthsWithTheWinnersSign) {
    EXPECT_EQ(card_margin_text(U"012 ", U"03"), U" 1.2");
    EXPECT_EQ(card_margin_text(U"012 ", U"01"), U"-1.2");
    EXPECT_EQ(card_margin_text(U"000 ", U"03"), U" 0.0 ");
    EXPECT_EQ(card_margin_text(U"450 ", U"03"), U" 0.0 ");
}

}  // namespace
}  // namespace turvane::race
