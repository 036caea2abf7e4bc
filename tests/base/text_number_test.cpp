/*
 * Checks the text and number helpers against tables of inputs and expected results. Numbers are
 * written with a blank or minus sign in front and no zero before the point. numeric_value reads
 * from the start of a text, skipping blanks, stopping at the first other character, and landing on
 * the exact nearest double. Halves round to the even neighbour, and whole_part floors. A typed
 * number is checked against its range before it is converted. Fields are cut and overwritten by
 * one-based position, and texts are compared and folded by character code.
 */
#include "base/text_number.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

#include "base/cp932.hpp"

namespace turvane::base {
namespace {

struct SignedCase {
    float value;
    const char32_t* text;
};

// Single precision keeps seven significant digits. 58.654321f prints as 58.65432, and 12345678
// needs eight digits, so it switches to the exponent form 1.234568E+07. Values below one drop the
// leading zero, as .992 and -.5 show.
TEST(SignedText, SinglePrecisionAsTheProgramWritesIt) {
    const SignedCase cases[] = {
        {0.0f, U" 0"},
        {5.0f, U" 5"},
        {-3.0f, U"-3"},
        {1000.0f, U" 1000"},
        {985.5f, U" 985.5"},
        {9876.5f, U" 9876.5"},
        {98.75f, U" 98.75"},
        {980.0f, U" 980"},
        {58.27844f, U" 58.27844"},
        {0.992f, U" .992"},
        {-0.5f, U"-.5"},
        {1234567.0f, U" 1234567"},
        {12345678.0f, U" 1.234568E+07"},
        {58.654321f, U" 58.65432"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(signed_text(c.value), Text(c.text)) << c.value;
    }
}

// The double form keeps fifteen digits, so 1/3 gives fifteen threes after the point. plain_text
// has no sign blank for positives, and print_text adds one trailing blank after the number.
TEST(SignedText, DoubleKeepsFifteenDigitsAndPlainTextDropsTheBlank) {
    EXPECT_EQ(signed_text_double(58.27844), U" 58.27844");
    EXPECT_EQ(signed_text_double(1.0 / 3.0), U" .333333333333333");
    EXPECT_EQ(plain_text(5.0f), U"5");
    EXPECT_EQ(plain_text(-3.0f), U"-3");
    EXPECT_EQ(print_text(5.0f), U" 5 ");
    EXPECT_EQ(print_text(-2.5f), U"-2.5 ");
}

struct ValueCase {
    const char32_t* text;
    double value;
};

// Blanks inside a number are skipped, so "1 2" reads 12 and " - 3" reads -3. A second point, a
// letter, an exponent or a full-width digit ends the read: "1.2.3" gives 1.2, "1e3" gives 1 and
// "１２" gives 0.
TEST(NumericValue, ReadsFromTheStartAndStopsAtTheFirstOtherCharacter) {
    const ValueCase cases[] = {
        {U"", 0},
        {U" ", 0},
        {U" 985", 985},
        {U" 987 ", 987},
        {U"0912.12", 912.12},
        {U"55.0", 55},
        {U"----", 0},
        {U"03.1", 3.1},
        {U"1 2", 12},
        {U"12a3", 12},
        {U"＊＊＊＊", 0},
        {U"中止", 0},
        {U"****", 0},
        {U"\\\\\\\\", 0},
        {U"-3", -3},
        {U" - 3", -3},
        {U"1.2.3", 1.2},
        {U"0000.00", 0},
        {U".5", 0.5},
        {U"１２", 0},
        {U"0912.27", 912.27},
        {U"1e3", 1},
        {U"-", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(numeric_value(c.text), c.value);
    }
    // "-0" must read as positive zero; the equality checks above cannot see the sign of a zero.
    EXPECT_FALSE(std::signbit(numeric_value(U"-0")));
}

// Comparing bit patterns makes the next test fail on a one-bit difference or on a zero of the
// other sign, which EXPECT_DOUBLE_EQ would let through.
std::uint64_t bits(double value) {
    return std::bit_cast<std::uint64_t>(value);
}

// Long and awkward numbers read to the double nearest their digits, as the compiler reads the
// same digits, to the last bit.
TEST(NumericValue, EveryTextReadsToTheNearestDouble) {
    const struct {
        const char32_t* text;
        double value;
    } cases[] = {
        {U"0.1", 0.1},
        {U"0.3", 0.3},
        {U"912.12", 912.12},
        {U"1001.31", 1001.31},
        {U" 58.27844", 58.27844},
        {U"-.5", -0.5},
        {U"+7", 7.0},
        {U"- 0", 0.0},
        {U"000000", 0.0},
        {U"999999999999999", 999999999999999.0},
        {U"9999999999999999", 9999999999999999.0},
        {U"9007199254740993", 9007199254740993.0},
        {U"123456789012345.6", 123456789012345.6},
        {U"1234567890123456789012", 1234567890123456789012.0},
        {U".0000000000000000000001", 1e-22},
        {U".00000000000000000000001", 1e-23},
        {U"0.000000000000000000000000001234", 1.234e-27},
        {U"1.7976931348623157", 1.7976931348623157},
        {U"4.9406564584124654", 4.9406564584124654},
        {U"0000000000000000000000000000012.5", 12.5},
        {U"12345678901234567890123456789", 12345678901234567890123456789.0},
        {U"1 2 3 . 4 5", 123.45},
        {U"3.\t14", 3.14},
        {U"98.7654321098765", 98.7654321098765},
        {U"0.30000000000000004", 0.30000000000000004},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(bits(numeric_value(c.text)), bits(c.value)) << to_utf8(c.text);
    }
}

// rounded also sends halves to the even neighbour: 2.5 gives 2 and -3.5 gives -4. whole_part
// floors toward minus infinity, so -2.5 gives -3, not -2.
TEST(Rounding, HalvesGoToTheEvenNeighbourAndWholePartFloors) {
    EXPECT_EQ(round_half_even(2.5), 2);
    EXPECT_EQ(round_half_even(3.5), 4);
    EXPECT_EQ(round_half_even(-2.5), -2);
    EXPECT_EQ(round_half_even(2.6), 3);
    EXPECT_EQ(rounded(2.5), 2);
    EXPECT_EQ(rounded(-3.5), -4);
    EXPECT_EQ(whole_part(-2.5), -3);
    EXPECT_EQ(whole_part(2.9), 2);
    EXPECT_EQ(whole_part(-3.0), -3);
}

// Typed numbers far outside any range, the month count of -2147483649 among them, are refused
// before they are converted; those inside round as the program rounds.
TEST(Rounding, ATypedNumberIsCheckedAgainstItsRangeBeforeItIsConverted) {
    struct Case {
        double value;
        std::optional<long long> expected;
    };
    // With the range 1 to 24, 24.5 rounds to the even 24 and is kept. 0.5 rounds to 0, below the
    // range, so it is refused, and 25 is above it. -2147483649, 1e30 and -1e300 are refused
    // without being converted to an integer.
    const Case cases[] = {
        {1, 1},
        {24, 24},
        {24.5, 24},
        {0.5, std::nullopt},
        {25, std::nullopt},
        {-2147483649.0, std::nullopt},
        {1e30, std::nullopt},
        {-1e300, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(rounded_in_range(c.value, 1, 24), c.expected) << c.value;
    }
}

// mid counts from 1, so start 0 or a start past the end yields an empty text. right with a count
// longer than the text returns it whole.
TEST(Fields, CuttingPastTheEndYieldsOnlyWhatExists) {
    const Text record = U"ABCDE";
    EXPECT_EQ(mid(record, 2, 3), U"BCD");
    EXPECT_EQ(mid(record, 4, 10), U"DE");
    EXPECT_EQ(mid(record, 6, 2), U"");
    EXPECT_EQ(mid(record, 0, 2), U"");
    EXPECT_EQ(right(record, 2), U"DE");
    EXPECT_EQ(right(record, 9), U"ABCDE");

    Text changed = record;
    // put_field writes at most the width: "xyz" with width 2 at position 2 writes "xy". Writing at
    // position 7 of a five-character text first pads position 6 with a blank.
    put_field(changed, 2, 2, U"xyz");
    EXPECT_EQ(changed, U"AxyDE");
    put_field(changed, 7, 2, U"12");
    EXPECT_EQ(changed, U"AxyDE 12");
}

// The order is by code point, so the empty text sorts before a blank, a full-width Ａ sorts after
// ASCII Z, and a longer text sorts after its own prefix.
TEST(Comparison, ByCharacterCode) {
    EXPECT_LT(compare_text(U"", U" "), 0);
    EXPECT_LT(compare_text(U" ", U"0"), 0);
    EXPECT_LT(compare_text(U"9", U"A"), 0);
    EXPECT_LT(compare_text(U"Z", U"Ａ"), 0);
    EXPECT_EQ(compare_text(U"ab", U"ab"), 0);
    EXPECT_GT(compare_text(U"ab", U"a"), 0);
}

TEST(Folding, TypedAnswersAndNames) {
    // upper_case folds full-width letters too, and to_half_width leaves the full-width space
    // alone. pad_right cuts a longer text to the width, and trim strips both ASCII and full-width
    // blanks from both ends.
    EXPECT_EQ(upper_case(U"so ｓｏ Ab"), U"SO ＳＯ AB");
    EXPECT_EQ(hiragana_to_katakana(U"あいうゔーカ"), U"アイウヴーカ");
    EXPECT_EQ(to_half_width(U"１２ＡＢｃ　"), U"12ABc　");
    EXPECT_EQ(pad_right(U"ab", 4), U"ab  ");
    EXPECT_EQ(pad_right(U"abcdef", 4), U"abcd");
    EXPECT_EQ(pad_left(U"7", 3, U'0'), U"007");
    EXPECT_EQ(trim(U"　 ab 　"), U"ab");
}

}  // namespace
}  // namespace turvane::base
