// The steps the readers take on a decoded provider line: a field yields the characters that stand
// at its positions, as far as they exist, and the scans count half-width blanks and signs only.
#include "import/provider_line.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/cp932.hpp"
#include "support/case_text.hpp"

namespace turvane::import {
namespace {

struct PartCase {
    const char* name;
    long pos;
    long width;
    const char* expected;
};

void PrintTo(const PartCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class ProviderLinePart : public ::testing::TestWithParam<PartCase> {};

TEST_P(ProviderLinePart, FieldYieldsTheCharactersThatExist) {
    const PartCase& c = GetParam();
    const Text line = U"AB漢字CD";  // six characters, eight bytes in the file
    EXPECT_EQ(base::to_utf8(part(line, c.pos, c.width)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProviderLinePart,
    ::testing::Values(PartCase{"inside", 2, 3, "B漢字"}, PartCase{"one_double", 3, 1, "漢"},
                      PartCase{"past_the_end", 5, 10, "CD"}, PartCase{"wholly_past", 9, 2, ""},
                      PartCase{"before_the_start", -1, 4, "AB"},
                      PartCase{"zero_position", 0, 1, ""}, PartCase{"no_width", 2, 0, ""},
                      PartCase{"negative_width", 2, -3, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ProviderLine, RestRunsFromAPositionToTheEndOfItsWindow) {
    const Text line = U"AB漢字CD";
    EXPECT_EQ(rest(line, 3), U"漢字CD");
    EXPECT_EQ(rest(line, -4), line);
    EXPECT_EQ(rest(line, 7), U"");
    EXPECT_EQ(rest(line, 40), U"");
    // Inside a window, positions count from the window's first character.
    EXPECT_EQ(rest(part(line, 2, 3), 2), U"漢字");
}

TEST(ProviderLine, ScansCountOnlyHalfWidthBlanksAndSingleByteSigns) {
    // A full-width blank is not a blank; "ソ" ends in the byte of "\" and "ー" in that of "[".
    const Text line = base::decode_cp932(base::encode_cp932(U"ソー　A B:\\"));
    EXPECT_EQ(first_blank(line), 5);
    EXPECT_EQ(find(line, U'\\'), 8);
    EXPECT_EQ(find(line, U':'), 7);
    EXPECT_EQ(find(line, U'['), 0);
    EXPECT_EQ(first_double_byte(part(line, 4, 3)), 0);
    EXPECT_EQ(first_double_byte(part(line, 2, 3)), 1);
    EXPECT_EQ(double_bytes(line), 3);
    EXPECT_TRUE(begins_with(part(line, 4, 2), U'A'));
    EXPECT_FALSE(begins_with(part(line, 8, 2), U'A'));
    EXPECT_FALSE(begins_with(U"", U'A'));
    EXPECT_EQ(before_blank(line), U"ソー　A");
    EXPECT_EQ(before_blank(U"ABC"), U"ABC");
}

TEST(ProviderLine, BlanksAreSkippedAndTrimmedButFullWidthBlanksKept) {
    const Text line = U"   　調教　  ";
    EXPECT_EQ(leading_blanks(line), 3);
    EXPECT_EQ(skip_blanks(line), U"　調教　  ");
    EXPECT_EQ(trim_blanks(line), U"　調教　");
    EXPECT_TRUE(trim_blanks(U"     ").empty());
    EXPECT_EQ(leading_blanks(U"     "), 5);
}

TEST(ProviderLine, BytesTheCodePageCannotPairStayCharactersOfTheirOwn) {
    // A lead byte before a byte that cannot follow it, and a lead byte last: each byte is a
    // character, so the fields after it keep their positions.
    const Text line = base::decode_cp932(std::string("\x81 12\x81", 5));
    EXPECT_EQ(line.size(), 5u);
    EXPECT_EQ(part(line, 3, 2), U"12");
    EXPECT_EQ(first_blank(line), 2);
    EXPECT_EQ(double_bytes(line), 0);
}

}  // namespace
}  // namespace turvane::import
