/*
 * Decoding CP932 bytes and encoding the result must give back any byte string unchanged, lone and
 * invalid bytes included, and each character is as wide as the bytes it came from. The first three
 * tests prove the round trip exhaustively for one and two bytes, on random short strings, and on
 * one long mix; the rest pin known characters, widths and UTF-8 conversion.
 */
#include "base/cp932.hpp"

#include <gtest/gtest.h>

#include <random>

namespace turvane::base {
namespace {

// Every single byte and all 65536 byte pairs are tried, so each lead byte meets every trail byte,
// including pairs that form no character; ASSERT stops at the first failure instead of reporting
// thousands.
TEST(Cp932, EveryOneAndTwoByteSequenceComesBackUnchanged) {
    for (int a = 0; a < 256; ++a) {
        const std::string one(1, static_cast<char>(a));
        ASSERT_EQ(encode_cp932(decode_cp932(one)), one) << a;
        for (int b = 0; b < 256; ++b) {
            const std::string two{static_cast<char>(a), static_cast<char>(b)};
            ASSERT_EQ(encode_cp932(decode_cp932(two)), two) << a << " " << b;
        }
    }
}

TEST(Cp932, RandomByteStringsComeBackUnchanged) {
    // A fixed seed makes any failing string reproducible; lengths run from 0, so the empty string
    // is covered too.
    std::mt19937 random(12345);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> length(0, 64);
    for (int i = 0; i < 5000; ++i) {
        std::string bytes(static_cast<std::size_t>(length(random)), '\0');
        for (char& c : bytes) {
            c = static_cast<char>(byte(random));
        }
        ASSERT_EQ(encode_cp932(decode_cp932(bytes)), bytes);
    }
}

// Runs of digits, of ア and of random bytes make random bytes land beside lead and trail bytes of
// valid characters over about 40000 bytes; the width check counts every decoded character as its
// own byte count, lone bytes as one.
TEST(Cp932, LongMixedTextsComeBackUnchangedAndAreAsWideAsTheirBytes) {
    std::mt19937 random(99);
    std::string bytes;
    while (bytes.size() < 40000) {
        const int kind = static_cast<int>(random() % 4);
        const std::size_t run = 1 + random() % 40;
        for (std::size_t k = 0; k < run; ++k) {
            if (kind < 2) {
                bytes.push_back(static_cast<char>('0' + random() % 10));
            } else if (kind == 2) {
                bytes += "\x83\x41";  // ア
            } else {
                bytes.push_back(static_cast<char>(random() % 256));
            }
        }
    }
    const std::u32string text = decode_cp932(bytes);
    EXPECT_EQ(encode_cp932(text), bytes);
    EXPECT_EQ(cp932_width(text), static_cast<int>(bytes.size()));
}

TEST(Cp932, DecodesTheCharactersOfTheFiles) {
    EXPECT_EQ(decode_cp932("\x83\x41\x83\x8C"), U"アレ");
    EXPECT_EQ(decode_cp932("\xbc\xca\xde\xde"), U"ｼﾊﾞﾞ");
    EXPECT_EQ(decode_cp932("\x81\x99"), U"☆");
    EXPECT_EQ(decode_cp932("\\"), U"\\");
    EXPECT_EQ(encode_cp932(U"中止"), "\x92\x86\x8e\x7e");
}

TEST(Cp932, WidthIsTheByteLength) {
    EXPECT_EQ(cp932_width(U"ABC"), 3);
    EXPECT_EQ(cp932_width(U"ｼﾊﾞ"), 3);
    EXPECT_EQ(cp932_width(U"芝☆○▼※＊"), 12);
    EXPECT_EQ(cp932_width(decode_cp932("\xff\x81")), 2);  // two lone bytes
}

TEST(Utf8, RoundTripsAndReplacesBrokenSequences) {
    const std::u32string text = U"馬データ ABC ☆";
    EXPECT_EQ(from_utf8(to_utf8(text)), text);
    // A three-byte sequence cut after two bytes gives one replacement character for each leftover
    // byte, as the expectation shows.
    EXPECT_EQ(from_utf8("a\xe3\x81"), U"a\uFFFD\uFFFD");
}

}  // namespace
}  // namespace turvane::base
