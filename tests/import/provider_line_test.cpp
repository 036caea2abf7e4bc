// The provider line model: its characters are the codec's, whatever the bytes, and its stretches
// clip to the line the way a field past the end of a line yields fewer characters.
#include "import/provider_line.hpp"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "base/cp932.hpp"

namespace turvane::import {
namespace {

std::string sjis(const char* utf8) {
    return base::encode_cp932(base::from_utf8(utf8));
}

// Lines of random bytes, weighted toward what breaks a byte-to-character map: lead bytes at the
// end, lead bytes before bytes that cannot follow them, the double-byte characters whose second
// byte is an ASCII sign, half-width katakana, bytes the code page leaves unassigned.
std::string random_bytes(std::mt19937& rng, std::size_t n) {
    static const unsigned char interesting[] = {0x81, 0x82, 0x83, 0x88, 0x9F, 0xE0, 0xEA, 0xFC,
                                                0x5C, 0x40, 0x7F, 0x80, 0xA0, 0xB1, 0xDF, 0xFD,
                                                0xFE, 0xFF, 0x20, 0x30, 0x0D, 0x3A, 0x85, 0xF0};
    std::uniform_int_distribution<int> pick(0, 3);
    std::uniform_int_distribution<int> any(0, 255);
    std::uniform_int_distribution<int> which(0, sizeof interesting - 1);
    std::string out;
    for (std::size_t k = 0; k < n; ++k) {
        out.push_back(static_cast<char>(pick(rng) == 0 ? any(rng) : interesting[which(rng)]));
    }
    return out;
}

TEST(ProviderLine, CharactersAreTheCodecsOwnForAnyBytes) {
    std::mt19937 rng(7);
    std::uniform_int_distribution<int> length(0, 300);
    for (int trial = 0; trial < 2000; ++trial) {
        const std::string bytes = random_bytes(rng, static_cast<std::size_t>(length(rng)));
        const Text decoded = base::decode_cp932(bytes);
        const ProviderLine line(bytes);
        ASSERT_EQ(line.size(), static_cast<long>(decoded.size())) << trial;
        ASSERT_EQ(line.text(line.whole()), decoded);
        for (long i = 0; i < line.size(); ++i) {
            ASSERT_EQ(line.is_double_byte(i),
                      base::cp932_width(decoded[static_cast<size_t>(i)]) == 2);
        }
        std::uniform_int_distribution<long> pos(-5, line.size() + 5);
        for (int k = 0; k < 20; ++k) {
            const long p = pos(rng);
            const long w = pos(rng);
            const Stretch s = line.part(p, w);
            // The characters at positions p..p+w-1 that exist.
            Text expected;
            for (long q = p; q < p + w; ++q) {
                if (q >= 1 && q <= line.size()) {
                    expected.push_back(decoded[static_cast<std::size_t>(q - 1)]);
                }
            }
            ASSERT_EQ(line.text(s), expected) << "p=" << p << " w=" << w;
            long doubles = 0;
            for (char32_t c : expected) {
                doubles += base::cp932_width(c) == 2 ? 1 : 0;
            }
            ASSERT_EQ(line.double_bytes(s), doubles);
        }
    }
}

TEST(ProviderLine, TakenFieldsGiveBackTheirBytes) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 500; ++trial) {
        const std::string bytes = random_bytes(rng, 200);
        const ProviderLine line(bytes);
        std::string again;
        for (long p = 1; p <= line.size(); p += 7) {
            again += base::encode_cp932(line.text(line.part(p, 7)));
        }
        ASSERT_EQ(again, bytes);
    }
}

struct StretchCase {
    const char* name;
    long pos;
    long width;
    const char* expected;
};

class ProviderLineStretch : public ::testing::TestWithParam<StretchCase> {};

TEST_P(ProviderLineStretch, FieldYieldsTheCharactersThatExist) {
    const StretchCase& c = GetParam();
    const std::string bytes = sjis("AB漢字CD");  // six characters, eight bytes
    const ProviderLine line(bytes);
    EXPECT_EQ(base::to_utf8(line.text(line.part(c.pos, c.width))), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, ProviderLineStretch,
                         ::testing::Values(StretchCase{"inside", 2, 3, "B漢字"},
                                           StretchCase{"one_double", 3, 1, "漢"},
                                           StretchCase{"past_the_end", 5, 10, "CD"},
                                           StretchCase{"wholly_past", 9, 2, ""},
                                           StretchCase{"before_the_start", -1, 4, "AB"},
                                           StretchCase{"zero_position", 0, 1, ""},
                                           StretchCase{"no_width", 2, 0, ""},
                                           StretchCase{"negative_width", 2, -3, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ProviderLine, ScansCountOnlyHalfWidthBlanksAndSingleByteSigns) {
    // A full-width blank is not a blank; "ソ" ends in the byte of "\" and "ー" in that of "[".
    const std::string bytes = sjis("ソー　A B:\\");
    const ProviderLine line(bytes);
    const Stretch all = line.whole();
    EXPECT_EQ(line.first_blank(all), 5);
    EXPECT_EQ(line.find(all, '\\'), 8);
    EXPECT_EQ(line.find(all, ':'), 7);
    EXPECT_EQ(line.find(all, '['), 0);
    EXPECT_EQ(line.first_double_byte(ProviderLine::part(all, 4, 3)), 0);
    EXPECT_EQ(line.first_double_byte(ProviderLine::part(all, 2, 3)), 1);
    EXPECT_EQ(line.double_bytes(all), 3);
    EXPECT_TRUE(line.begins_with(ProviderLine::part(all, 4, 2), 'A'));
    EXPECT_FALSE(line.begins_with(ProviderLine::part(all, 8, 2), 'A'));
}

TEST(ProviderLine, BlanksAreSkippedAndTrimmedButFullWidthBlanksKept) {
    const std::string bytes = sjis("   　調教　  ");
    const ProviderLine line(bytes);
    EXPECT_EQ(line.leading_blanks(line.whole()), 3);
    EXPECT_EQ(base::to_utf8(line.text(line.skip_blanks(line.whole()))), "　調教　  ");
    EXPECT_EQ(base::to_utf8(line.text(line.trim_blanks(line.whole()))), "　調教　");
    const std::string blank_only = "     ";
    const ProviderLine empty(blank_only);
    EXPECT_TRUE(empty.trim_blanks(empty.whole()).empty());
}

TEST(ProviderLine, OneLineObjectReadsLinesOfAnyLengthInTurn) {
    ProviderLine line;
    const std::string long_line(5000, 'x');
    const std::string short_line = sjis("漢");
    line.assign(long_line);
    EXPECT_EQ(line.size(), 5000);
    line.assign(short_line);
    EXPECT_EQ(line.size(), 1);
    EXPECT_TRUE(line.is_double_byte(0));
    EXPECT_EQ(line.double_bytes(line.whole()), 1);
    line.assign("");
    EXPECT_EQ(line.size(), 0);
    EXPECT_EQ(line.text(line.part(1, 5)), Text());
}

TEST(LineCursor, SplitsAtCrLfAndLfAndKeepsAnUnendedLastLine) {
    const std::vector<std::pair<std::string, std::vector<std::string>>> cases = {
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb", {"a", "b"}},
        {"a\r\n\r\nb\r\n", {"a", "", "b"}},
        {"", {}},
        {"a\rb\r\n", {"a\rb"}},
    };
    for (const auto& [file, expected] : cases) {
        LineCursor cursor(file);
        std::vector<std::string> got;
        std::string_view line;
        while (cursor.next(line)) {
            got.emplace_back(line);
        }
        EXPECT_EQ(got, expected);
    }
}

}  // namespace
}  // namespace turvane::import
