// The checks of a database file's bytes: each fault found at its first line, and the text of the
// program's files, with its kanji, kana and a few odd bytes, let through.
#include "base/file_check.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/cp932.hpp"

namespace turvane::base {
namespace {

std::string cp932(std::u32string_view text) {
    return encode_cp932(text);
}
std::string utf8(std::u32string_view text) {
    return to_utf8(text);
}

TEST(FileCheck, EachFaultIsFoundAtItsFirstLine) {
    const std::string name = cp932(U"アーモンドアイ　　ｼﾊﾞ東京");
    std::string binary;
    for (int i = 0; i < 5; ++i)
        binary += std::string("\x01\x02\x83\x03\xFF\xFE\x00\x80", 8) + "\r\n";
    struct Case {
        const char* label;
        std::string bytes;
        std::size_t line;  // 0: no fault
        std::u32string_view what;
    };
    const Case cases[] = {
        {"CP932 lines", name + "\r\n" + name + "\r\n", 0, U""},
        {"last line without its end", name + "\r\n" + name, 0, U""},
        {"empty lines", "\r\n" + name + "\r\n\r\n", 0, U""},
        {"empty file", "", 0, U""},
        {"a few odd bytes in a record", name + "\x80\xFD" + name + name + "\r\n", 0, U""},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + name + "\r\n", 1, U"UTF-8 の BOM"},
        {"UTF-16 byte-order mark", "\xFF\xFE" + std::string("A\0", 2), 1, U"UTF-16 の BOM"},
        {"UTF-16 big-endian mark", "\xFE\xFF" + std::string("\0A", 2), 1, U"UTF-16 の BOM"},
        {"UTF-16 without a mark", std::string("A\0B\0\r\0\n\0", 8), 1, U"改行が"},
        {"CR alone", "AB\r\nCD\rEF\r", 2, U"CR だけ"},
        {"LF alone, read as CR LF is", "AB\r\nCD\nEF\r\n", 0, U""},
        {"line too long", "AB\r\n" + std::string(101, '1') + "\r\n", 2, U"長すぎます"},
        {"UTF-8 text", "12\r\n" + utf8(U"アーモンドアイ") + "\r\n" + utf8(U"東京") + "\r\n", 2,
         U"UTF-8 で"},
        {"binary", binary, 1, U"シフトJIS の文字でない"},
    };
    for (const Case& c : cases) {
        const auto fault = check_text_bytes(c.bytes, 100);
        if (c.line == 0) {
            EXPECT_FALSE(fault) << c.label << ": " << to_utf8(fault->what);
            continue;
        }
        ASSERT_TRUE(fault) << c.label;
        EXPECT_EQ(fault->line, c.line) << c.label;
        EXPECT_NE(fault->what.find(c.what), std::u32string::npos)
            << c.label << ": " << to_utf8(fault->what);
    }
}

// Half-width katakana pairs such as ﾆｱ are valid UTF-8 by chance: one such line among CP932 lines
// is CP932, the share of lines decides.
TEST(FileCheck, ALineThatReadsAsUtf8ByChanceDoesNotMakeTheFileUtf8) {
    const std::string chance = cp932(U"ﾆｱ");
    ASSERT_EQ(chance, "\xC6\xB1");
    const std::string kana = cp932(U"カナ");
    EXPECT_FALSE(check_text_bytes(chance + "\r\n" + kana + "\r\n" + kana + "\r\n", 40));
    EXPECT_TRUE(check_text_bytes(chance + "\r\n" + chance + "\r\n" + kana + "\r\n", 40));
}

TEST(FileCheck, TheRefusalNamesTheFileAndTheLine) {
    EXPECT_EQ(refused_file("UDATA.BAS", LineFault{3, U"改行が CR だけです"}).message,
              U"UDATA.BAS の3行目が正しくありません(改行が CR だけです)。UDATA.BAS "
              U"を確かめてから、やり直してください。");
}

}  // namespace
}  // namespace turvane::base
