// The notebook's lines: a note as 記録 appends it, the search result, the tidy's cut-off and its
// 100-character layout; and the file, appended to and read when missing.
#include <gtest/gtest.h>

#include "base/cp932.hpp"
#include "notebook/note_layout.hpp"
#include "notebook/notebook_file.hpp"
#include "support/temp_folder.hpp"

namespace turvane::notebook {
namespace {

TEST(AppendedNote, NameDateConditionsAndAMemoOnOneLine) {
    const Text note = appended_note({.course = U"NA",
                                     .date = U"0912.05",
                                     .conditions = U"A*16",
                                     .name = U"アレナ",
                                     .memo = U"出遅れ\r\n直線で\n伸びた\r次も"});
    // A short name is padded to 15 characters: the date starts at 16, the memo at 31, and each
    // line break of the memo is one blank, so the note stays one line.
    EXPECT_EQ(note, U"アレナ            0912.05 A*16NA 出遅れ 直線で 伸びた 次も");
    EXPECT_EQ(base::mid(note, 16, 7), U"0912.05");
    EXPECT_EQ(base::mid(note, 31, 3), U"出遅れ");
    // A name of 15 characters or more is taken as it is; empty fields give empty parts.
    NoteFields long_name;
    long_name.name = U"ABCDEFGHIJKLMNOP";
    EXPECT_EQ(appended_note(long_name), U"ABCDEFGHIJKLMNOP  ");
}

// A note as 記録 writes it: the name in 15 characters, then the rest.
Text note(TextView name, TextView rest) {
    return base::pad_right(name, 15) + Text(rest);
}

TEST(SearchResult, ListsTheNotesWhoseNameBeginsWithTheKey) {
    const std::vector<Text> lines = {
        note(U"アレナリア", U"0911.29 A*24TO    直線で外から伸びた。   "),
        note(U"カゼノウタ", U"0911.01 B/12NA 逃げ切り"),
        U"アレ",
        note(U"アレナリアス", U"0901.01 C*18KY 同じ9文字の別馬"),
    };
    // Characters 1-15 and 16-30, then the memo from 31 without its blanks.
    EXPECT_EQ(search_result(lines, U"アレナ"),
              note(U"アレナリア", U"0911.29 A*24TO \r\n直線で外から伸びた。\r\n\r\n") +
                  note(U"アレナリアス", U"0901.01 C*18KY \r\n同じ9文字の別馬\r\n\r\n"));
    EXPECT_EQ(search_result(lines, U"ユキ"), U"該当の馬名のメモデータはありません");
    EXPECT_EQ(search_result({}, U"ア"), U"該当の馬名のメモデータはありません");
}

TEST(TidyCutOff, FollowsTheYearsLastTwoDigits) {
    EXPECT_EQ(tidy_cut_off(2009), 600);
    EXPECT_EQ(tidy_cut_off(2002), -100);
    EXPECT_EQ(tidy_cut_off(2012), 900);
}

TEST(TidiedNote, KeepsOrDropsByTheDateBeforeTheFirstPoint) {
    struct Case {
        const char32_t* line;
        int cut_off;
        bool kept;
    };
    const Case cases[] = {
        {U"アレナリア 0601.07 A*24TO 残る", 600, true},
        {U"アレナリア 0512.28 A*24TO 消える", 600, false},
        {U"アレナリア 9912.28 A*24TO 九十年代", -100, false},
        {U"アレナリア 0001.05 A*24TO 二〇〇〇年", -100, true},
        {U"アレナリア 0000.05 A*24TO 年月が0", -100, false},
        {U"", -100, false},
        {U"点のない続きの行", -100, false},
        {U"続き.の行", -100, false},  // no room for a date before the point
    };
    for (const Case& c : cases) {
        EXPECT_EQ(tidied_note(c.line, c.cut_off).has_value(), c.kept) << base::to_utf8(c.line);
    }
}

TEST(TidiedNote, RewritesInTheHundredCharacterLayoutOnceAndForAll) {
    const Text memo60 =
        U"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十"
        U"一二三四五六七八九十一二三四五六七八九十一二三四五六七八九十";
    const std::vector<Text> lines = {
        U"  アレナ 0912.05 A*16NA    " + memo60,
        note(U"ユキノハナ", U"0911.01 B/12NA 逃げ切り"),
        U"0512.28 より前",
    };
    const std::vector<Text> once = tidied_notes(lines, 600);
    ASSERT_EQ(once.size(), 2u);
    for (const Text& line : once) {
        EXPECT_EQ(line.size(), 100u);
    }
    // The name loses its blanks and is padded to 15; the date and conditions take 16-29; the
    // memo, cut to 50 characters, 31-80; blanks to the end.
    EXPECT_EQ(once[0], base::pad_right(U"アレナ", 15) + U"0912.05 A*16NA " + memo60.substr(0, 50) +
                           base::blanks(20));
    EXPECT_EQ(once[1], base::pad_right(note(U"ユキノハナ", U"0911.01 B/12NA 逃げ切り"), 100));
    EXPECT_EQ(tidied_notes(once, 600), once);
}

TEST(NotebookFile, AMissingFileIsAnEmptyNotebookAndTheFirstNoteMakesIt) {
    test_support::TempFolder folder;
    const base::DataFolder data(folder.path());
    const auto empty = read_notebook(data);
    ASSERT_TRUE(empty.ok());
    EXPECT_TRUE(empty->empty());

    ASSERT_TRUE(append_note(data, U"アレナ            0912.05 A*16NA 一").ok());
    EXPECT_EQ(folder.read("DHDATA.BAS"),
              base::encode_cp932(U"アレナ            0912.05 A*16NA 一") + "\r\n");
}

TEST(NotebookFile, AppendingKeepsTheOldBytesAndEndsAnUnendedLastLine) {
    test_support::TempFolder folder;
    const base::DataFolder data(folder.path());
    // Bytes that are no CP932 character stay as they were.
    folder.write("dhdata.bas", "A\x80\xfd\r\nB");
    ASSERT_TRUE(append_note(data, U"C").ok());
    EXPECT_EQ(folder.read("dhdata.bas"), "A\x80\xfd\r\nB\r\nC\r\n");
    const auto lines = read_notebook(data);
    ASSERT_TRUE(lines.ok());
    EXPECT_EQ(lines->size(), 3u);
}

}  // namespace
}  // namespace turvane::notebook
