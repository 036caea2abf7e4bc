/*
 * Checks the tables that turn provider and record codes into course codes, names and the symbols
 * of the printed tables. In the course-mapping suite each provider code goes through both JOCODE
 * and slot_course_map; the two agree on the code and differ only in whether a name comes back.
 * Most other tests take one lookup through its known codes and an unknown one, which mostly comes
 * back unchanged. race_card_class has its own suite because its rules apply in order.
 */
#include "horsedb/code_tables.hpp"

#include <gtest/gtest.h>
#include "support/case_text.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;

// One provider code, the course code both maps must give, and the name each must give; nullopt
// means that map returns no name.
struct CourseCase {
    const char32_t* provider_code;
    const char32_t* code;
    std::optional<Text> name;           // JOCODE
    std::optional<Text> name_in_slots;  // the run-slot decoder's map
};

// gtest finds this overload by argument-dependent lookup and uses it to label a failing parameter,
// so a failure shows the provider code and its expected code.
void PrintTo(const CourseCase& c, std::ostream* out) {
    test_support::describe(out, c.provider_code, c.code);
}

class CourseMap : public ::testing::TestWithParam<CourseCase> {};

// For the local and overseas groups JOCODE returns the group code itself as the name, while the
// slot map returns none.
TEST_P(CourseMap, BothOutputsOfBothMaps) {
    const CourseCase& c = GetParam();
    const CourseMapping imported = JOCODE(c.provider_code);
    EXPECT_EQ(imported.code, c.code);
    EXPECT_EQ(imported.name, c.name);
    const CourseMapping decoded = slot_course_map(c.provider_code);
    EXPECT_EQ(decoded.code, c.code);
    EXPECT_EQ(decoded.name, c.name_in_slots);
}

// At the tested edges, 10 and 13 give 地A; 14, 59, 90 and 99 give 地B; 60 and 63 give 外A; 64 and 81
// give 外B. 82 to 89, codes with a space, codes already mapped, and the empty code all pass through
// unchanged, with no name.
INSTANTIATE_TEST_SUITE_P(CodeTables, CourseMap,
                         ::testing::Values(
                             // The ten JRA courses.
                             CourseCase{U"08", U"SP", Text(U"札幌"), Text(U"札幌")},
                             CourseCase{U"09", U"HK", Text(U"函館"), Text(U"函館")},
                             CourseCase{U"06", U"FK", Text(U"福島"), Text(U"福島")},
                             CourseCase{U"07", U"NI", Text(U"新潟"), Text(U"新潟")},
                             CourseCase{U"04", U"TO", Text(U"東京"), Text(U"東京")},
                             CourseCase{U"05", U"NA", Text(U"中山"), Text(U"中山")},
                             CourseCase{U"02", U"CH", Text(U"中京"), Text(U"中京")},
                             CourseCase{U"00", U"KY", Text(U"京都"), Text(U"京都")},
                             CourseCase{U"01", U"HA", Text(U"阪神"), Text(U"阪神")},
                             CourseCase{U"03", U"KO", Text(U"小倉"), Text(U"小倉")},
                             // The edges of the local and overseas ranges.
                             CourseCase{U"10", U"地A", Text(U"地A"), std::nullopt},
                             CourseCase{U"13", U"地A", Text(U"地A"), std::nullopt},
                             CourseCase{U"14", U"地B", Text(U"地B"), std::nullopt},
                             CourseCase{U"59", U"地B", Text(U"地B"), std::nullopt},
                             CourseCase{U"90", U"地B", Text(U"地B"), std::nullopt},
                             CourseCase{U"99", U"地B", Text(U"地B"), std::nullopt},
                             CourseCase{U"60", U"外A", Text(U"外A"), std::nullopt},
                             CourseCase{U"63", U"外A", Text(U"外A"), std::nullopt},
                             CourseCase{U"64", U"外B", Text(U"外B"), std::nullopt},
                             CourseCase{U"81", U"外B", Text(U"外B"), std::nullopt},
                             // Outside every range, and codes that are course codes already.
                             CourseCase{U"82", U"82", std::nullopt, std::nullopt},
                             CourseCase{U"85", U"85", std::nullopt, std::nullopt},
                             CourseCase{U"89", U"89", std::nullopt, std::nullopt},
                             CourseCase{U"1 ", U"1 ", std::nullopt, std::nullopt},
                             CourseCase{U" 5", U" 5", std::nullopt, std::nullopt},
                             CourseCase{U"TO", U"TO", std::nullopt, std::nullopt},
                             CourseCase{U"地A", U"地A", std::nullopt, std::nullopt},
                             CourseCase{U"", U"", std::nullopt, std::nullopt}));

// course_name knows only the lettered course codes. The local test also accepts a 地 code with a
// digit and LO, and the overseas test accepts AB; the empty code is not local.
TEST(CodeTables, CourseNamesAndKinds) {
    EXPECT_EQ(course_name(U"TO"), Text(U"東京"));
    EXPECT_EQ(course_name(U"KO"), Text(U"小倉"));
    EXPECT_EQ(course_name(U"地A"), std::nullopt);
    EXPECT_EQ(course_name(U"04"), std::nullopt);

    EXPECT_TRUE(is_jra_course(U"SP"));
    EXPECT_FALSE(is_jra_course(U"LO"));

    for (const char32_t* left : {U"TO", U"NI", U"CH"})
        EXPECT_TRUE(is_left_handed_course(left));
    for (const char32_t* right : {U"NA", U"KY", U"HA", U"SP"}) {
        EXPECT_FALSE(is_left_handed_course(right));
    }

    EXPECT_TRUE(is_local_course(U"地A"));
    EXPECT_TRUE(is_local_course(U"地2"));
    EXPECT_TRUE(is_local_course(U"LO"));
    EXPECT_FALSE(is_local_course(U"外A"));
    EXPECT_TRUE(is_overseas_course(U"外B"));
    EXPECT_TRUE(is_overseas_course(U"AB"));
    EXPECT_FALSE(is_overseas_course(U"TO"));
    EXPECT_FALSE(is_local_course(U""));
}

// Only 地1 and 外2 gain a letter; 地3 and every other code come back as they are.
TEST(CodeTables, OlderCourseCodesAreShownWithTheirLetter) {
    EXPECT_EQ(course_display(U"地1"), U"地A");
    EXPECT_EQ(course_display(U"外2"), U"外B");
    EXPECT_EQ(course_display(U"地3"), U"地3");
    EXPECT_EQ(course_display(U"TO"), U"TO");
    EXPECT_EQ(course_display(U"12"), U"12");
}

// A first code of 0 or blank with a second of 1 gives *, and with 0 gives /; 1 and 1 give a
// backslash; an unknown second code 2 comes back as itself.
TEST(CodeTables, SurfaceSymbols) {
    EXPECT_EQ(surface_symbol(U"0", U"1"), U"*");
    EXPECT_EQ(surface_symbol(U"0", U"0"), U"/");
    EXPECT_EQ(surface_symbol(U"1", U"1"), U"\\");  // the jump flag decides over the surface
    EXPECT_EQ(surface_symbol(U" ", U"0"), U"/");
    EXPECT_EQ(surface_symbol(U"0", U"2"), U"2");
}

// Heavy going is judged on the symbol, not on the code: of the four known codes, only the symbols
// of 2 and 3 count.
TEST(CodeTables, GoingSymbolsAndHeavyGoing) {
    EXPECT_EQ(going_symbol(U"0"), U"!");
    EXPECT_EQ(going_symbol(U"1"), U"+");
    EXPECT_EQ(going_symbol(U"2"), U"#");
    EXPECT_EQ(going_symbol(U"3"), U"$");
    EXPECT_EQ(going_symbol(U"?"), U"?");
    EXPECT_EQ(going_symbol(U"4"), U"4");
    EXPECT_TRUE(is_heavy_going(going_symbol(U"3")));
    EXPECT_TRUE(is_heavy_going(going_symbol(U"2")));
    EXPECT_FALSE(is_heavy_going(going_symbol(U"1")));
    EXPECT_FALSE(is_heavy_going(going_symbol(U"0")));
}

TEST(CodeTables, ClassLettersFromHorseDataAndResults) {
    // Horse data: the grade digit decides over the race kind.
    EXPECT_EQ(race_class_from_horse_data(U"3", U"0"), U"A");
    // A second code of 0, 1 or 2 gives A, B or C whatever the first code is. With a blank second
    // code, 3 gives G and 1 or 2 give S. Otherwise the first code comes back.
    EXPECT_EQ(race_class_from_horse_data(U"1", U"1"), U"B");
    EXPECT_EQ(race_class_from_horse_data(U" ", U"2"), U"C");
    EXPECT_EQ(race_class_from_horse_data(U"3", U" "), U"G");
    EXPECT_EQ(race_class_from_horse_data(U"1", U" "), U"S");
    EXPECT_EQ(race_class_from_horse_data(U"2", U" "), U"S");
    EXPECT_EQ(race_class_from_horse_data(U"5", U" "), U"5");
    EXPECT_EQ(race_class_from_horse_data(U"5", U"3"), U"5");
    // Results: a named race without a grade is special.
    EXPECT_EQ(race_class_from_results(U"0", true), U"A");
    // A blank code gives S only when the second argument is true, and stays blank otherwise.
    EXPECT_EQ(race_class_from_results(U"2", false), U"C");
    EXPECT_EQ(race_class_from_results(U" ", true), U"S");
    EXPECT_EQ(race_class_from_results(U" ", false), U" ");
    EXPECT_EQ(race_class_from_results(U"7", true), U"7");

    EXPECT_TRUE(is_graded(U"2"));
    EXPECT_FALSE(is_graded(U"3"));
    EXPECT_FALSE(is_graded(U" "));
}

// 0 becomes a blank, 1 and the full-width Ｓ both become S, and 3 becomes G; other codes pass
// through.
TEST(CodeTables, ClassSymbolsOfTheResultTables) {
    EXPECT_EQ(class_symbol(U"0"), U" ");
    EXPECT_EQ(class_symbol(U"1"), U"S");
    EXPECT_EQ(class_symbol(U"Ｓ"), U"S");
    EXPECT_EQ(class_symbol(U"3"), U"G");
    EXPECT_EQ(class_symbol(U"2"), U"2");
    EXPECT_EQ(class_symbol(U"A"), U"A");
    EXPECT_EQ(class_symbol(U"*"), U"*");
}

// A pace symbol already converted passes through unchanged. The two sex lookups agree on 0 and 1
// but differ on 2, where the card form is a single kana.
TEST(CodeTables, PaceAndSex) {
    EXPECT_EQ(pace_symbol(U"0"), U"H");
    EXPECT_EQ(pace_symbol(U"1"), U"M");
    EXPECT_EQ(pace_symbol(U"2"), U"S");
    EXPECT_EQ(pace_symbol(U"3"), U"3");
    EXPECT_EQ(pace_symbol(U"M"), U"M");

    EXPECT_EQ(sex_name(U"0"), U"牡");
    EXPECT_EQ(sex_name(U"1"), U"牝");
    EXPECT_EQ(sex_name(U"2"), U"セン");
    EXPECT_EQ(sex_card_name(U"0"), U"牡");
    EXPECT_EQ(sex_card_name(U"1"), U"牝");
    EXPECT_EQ(sex_card_name(U"2"), U"せ");
    EXPECT_EQ(sex_name(U"3"), U"3");
    EXPECT_EQ(sex_card_name(U"9"), U"9");
}

// Codes 1 to 12 each have a name; 0, 13, 99 and negatives give empty text, not an error.
TEST(CodeTables, CoatColourNames) {
    const std::vector<std::pair<long long, Text>> cases = {
        {1, U"栗毛"},   {2, U"栃栗毛"},  {3, U"鹿毛"},  {4, U"黒鹿毛"},
        {5, U"青鹿毛"}, {6, U"青毛"},    {7, U"芦毛"},  {8, U"栗粕毛"},
        {9, U"鹿粕毛"}, {10, U"青粕毛"}, {11, U"白毛"}, {12, U"芦鹿毛"},
        {0, U""},       {13, U""},       {-1, U""},     {99, U""},
    };
    for (const auto& [code, name] : cases)
        EXPECT_EQ(KEIRO(code), name) << "code " << code;
    // The field's value is rounded to an integer before the look-up.
    EXPECT_EQ(KEIRO(base::round_half_even(base::numeric_value(U"03"))), U"鹿毛");
}

// A grade code, a five-character class field, and the two-cell text the race card shows.
struct CardClassCase {
    const char32_t* grade;
    const char32_t* class_field;
    const char32_t* text;
};

void PrintTo(const CardClassCase& c, std::ostream* out) {
    test_support::describe(out, c.grade, c.class_field, c.text);
}

class RaceCardClass : public ::testing::TestWithParam<CardClassCase> {};

// Grades 0, 1 and 2 give Ｇ１, Ｇ２ and Ｇ３, and other grades give blanks. A nonzero class number in
// the first two characters replaces the grade. A fifth character of 1 to 4 decides last: 1
// overrides even a G grade, while 4 overrides a G grade only when a class number came too.
TEST_P(RaceCardClass, RulesAppliedInOrder) {
    EXPECT_EQ(race_card_class(GetParam().grade, GetParam().class_field), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    CodeTables, RaceCardClass,
    ::testing::Values(
        CardClassCase{U" ", U"00000", U"　　"}, CardClassCase{U"0", U"00000", U"Ｇ１"},
        CardClassCase{U"1", U"00000", U"Ｇ２"}, CardClassCase{U"2", U"00000", U"Ｇ３"},
        CardClassCase{U"5", U"00000", U"　　"},  // unknown grade: blank
        CardClassCase{U" ", U"05000", U"05"},
        CardClassCase{U"2", U"16000", U"16"},  // the class number overrides
        CardClassCase{U" ", U"00001", U"新馬"}, CardClassCase{U" ", U"00002", U"未走"},
        CardClassCase{U" ", U"00003", U"未勝"}, CardClassCase{U" ", U"00004", U"OP"},
        CardClassCase{U" ", U"05004", U"OP"},    // fifth character comes last
        CardClassCase{U"0", U"00004", U"Ｇ１"},  // a G race stays G
        CardClassCase{U"0", U"05004", U"OP"},    // unless a class number came
        CardClassCase{U"1", U"00001", U"新馬"}, CardClassCase{U" ", U"  000", U"　　"}));

// The texts are three cells wide: a two-character word gets a space, and an unknown or blank code
// comes back with one space added.
TEST(CodeTables, WeightTermsLoopAndRail) {
    EXPECT_EQ(weight_terms_text(U"00"), U"別定 ");
    EXPECT_EQ(weight_terms_text(U"01"), U"馬齢 ");
    EXPECT_EQ(weight_terms_text(U"02"), U"ハンデ");
    EXPECT_EQ(weight_terms_text(U"03"), U"定量 ");
    EXPECT_EQ(weight_terms_text(U"07"), U"07 ");
    EXPECT_EQ(weight_terms_text(U"  "), U"   ");

    EXPECT_EQ(course_loop_text(U"0"), U"内");
    EXPECT_EQ(course_loop_text(U"1"), U"外");
    EXPECT_EQ(course_loop_text(U"2"), U"2");

    // Rail codes 0 to 6 give two-character settings, with one-letter ones padded by a space;
    // unknown and blank codes come back unpadded.
    const std::vector<std::pair<Text, Text>> rails = {
        {U"0", U"A "}, {U"1", U"B "}, {U"2", U"C "}, {U"3", U"D "}, {U"4", U"A1"},
        {U"5", U"A2"}, {U"6", U"E "}, {U"7", U"7"},  {U" ", U" "},
    };
    for (const auto& [code, text] : rails)
        EXPECT_EQ(rail_setting_text(code), text);
}

}  // namespace
}  // namespace turvane::horsedb
