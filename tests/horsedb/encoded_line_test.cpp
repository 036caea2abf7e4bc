#include "horsedb/encoded_line.hpp"

#include <gtest/gtest.h>

#include <random>

#include "base/cp932.hpp"

namespace turvane::horsedb {
namespace {

// Walking a line character by character gives as many characters as decoding it, each of the
// bytes the decoder took for it.
void expect_split_as_decoded(const std::string& line) {
    const std::u32string decoded = base::decode_cp932(line);
    CharCursor cursor(line);
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        const std::size_t start = cursor.offset();
        ASSERT_EQ(cursor.advance(1), 1u);
        const std::string_view bytes =
            std::string_view(line).substr(start, cursor.offset() - start);
        ASSERT_EQ(base::decode_cp932(bytes), decoded.substr(i, 1)) << "character " << i + 1;
    }
    EXPECT_TRUE(cursor.at_end());
    EXPECT_EQ(cursor.advance(5), 0u);
    EXPECT_EQ(cursor.position(), decoded.size() + 1);
}

TEST(CharCursor, SplitsTextAsTheDecoderDoes) {
    expect_split_as_decoded(
        base::encode_cp932(U"TO2410.05*161345570ライバルホース　　　005 中止  武豊　A"));
    expect_split_as_decoded(base::encode_cp932(U"ｼﾊﾞ芝ﾀﾞｰﾄ☆○▼※＊"));
    // Bytes that are not characters of the code page: lone high bytes, a lead byte before an
    // invalid trail, a lead byte at the end, a duplicated extension and a user-defined character.
    expect_split_as_decoded("AB\x80\xA0\xFD\xFE\xFF\x81\x7F\xED\x40\xF0\x40xyz\x81");
}

TEST(CharCursor, SplitsRandomBytesAsTheDecoderDoes) {
    std::mt19937 random(3);
    for (int n = 0; n < 2000; ++n) {
        std::string line;
        const int length = static_cast<int>(random() % 40);
        for (int i = 0; i < length; ++i) {
            // Mostly ASCII runs, so the eight-at-once path is crossed, with high bytes between.
            line += random() % 4 == 0 ? static_cast<char>(0x80 + random() % 128)
                                      : static_cast<char>(0x20 + random() % 90);
        }
        expect_split_as_decoded(line);
    }
}

TEST(CharCursor, MovesToPositions) {
    const std::string line = base::encode_cp932(U"12345678ウマ9");
    CharCursor cursor(line);
    cursor.move_to(9);
    EXPECT_EQ(cursor.offset(), 8u);
    cursor.move_to(11);
    EXPECT_EQ(cursor.offset(), 12u);
    cursor.move_to(20);
    EXPECT_EQ(cursor.position(), 12u);
    EXPECT_TRUE(cursor.at_end());
}

}  // namespace
}  // namespace turvane::horsedb
