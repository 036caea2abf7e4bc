#include "base/coded_line.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_number.hpp"

namespace turvane::base {
namespace {

// Marks every 4 characters, two of them: lines longer than 12 characters walk past the last mark.
using Line = CodedLine<4, 2>;

// Lines of half- and full-width characters, invalid bytes (a lone 0xFF, a lead byte before a
// byte that ends no character, a lead byte at the very end) and a duplicated-extension pair that
// decodes to a kept-bytes character.
const std::vector<std::string> kLines = {
    "",
    "ab",
    "\x83\x41\x83\x8C"
    "12\xbc\xca\xde\xde"
    "345\x81\x99",  // アレ12ｼﾊﾞﾞ345☆
    "--------\x83\x41\xff"
    "AB\x81\x20\x83\x8C  \xed\x40xyz\x81",
};

TEST(CodedLine, CutsEveryFieldAsTheDecodedText) {
    for (const std::string& bytes : kLines) {
        const Line line = Line::from_bytes(bytes);
        const Text text = decode_cp932(bytes);
        ASSERT_EQ(line.size(), text.size()) << bytes;
        EXPECT_EQ(line.text(), text);
        for (std::size_t pos = 0; pos <= text.size() + 2; ++pos) {
            for (std::size_t len = 0; len <= text.size() + 2; ++len) {
                EXPECT_EQ(line.mid(pos, len), mid(text, pos, len))
                    << bytes << " at " << pos << " for " << len;
            }
        }
    }
}

TEST(CodedLine, WritesAFieldAsPutFieldAndKeepsEveryOtherByte) {
    const std::vector<Text> values = {U"", U"Z", U"ウマ", U"x\u3000y", U"長い値の全角文字"};
    for (const std::string& bytes : kLines) {
        const Text text = decode_cp932(bytes);
        for (std::size_t pos = 0; pos <= text.size() + 3; ++pos) {
            for (std::size_t len = 0; len <= 5; ++len) {
                for (const Text& value : values) {
                    Line line = Line::from_bytes(bytes);
                    line.put(pos, len, value);
                    Text expected = text;
                    put_field(expected, pos, len, value);
                    EXPECT_EQ(line.bytes(), encode_cp932(expected))
                        << bytes << " at " << pos << " for " << len;
                    // It reads as its bytes, as the file written from it will: a lone lead
                    // byte just before the field may pair with the value's first byte.
                    const Text read_back = decode_cp932(encode_cp932(expected));
                    EXPECT_EQ(line.size(), read_back.size());
                    EXPECT_EQ(line.mid(1, 1000), read_back);
                }
            }
        }
    }
}

TEST(CodedLine, AFieldWrittenLeavesInvalidBytesElsewhereAsTheyWere) {
    Line line = Line::from_bytes("\xff\x81 abcdef\xfd");
    line.put(3, 2, U"ウマ");
    EXPECT_EQ(line.bytes(),
              "\xff\x81\x83\x45\x83\x7d"
              "bcdef\xfd");
    EXPECT_EQ(Line(line.text()).bytes(), line.bytes());
}

}  // namespace
}  // namespace turvane::base
