#include "horsedb/horse_file.hpp"

#include <gtest/gtest.h>

#include <string>

#include "base/cp932.hpp"
#include "support/temp_folder.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;
using test_support::TempFolder;

// A horse line in CP932: header and one run, the other nine slots empty.
std::string horse_line(std::u32string_view name, std::u32string_view run_index) {
    Text text = Text(U" 1* 1/ 0") + base::pad_right(name, 12, U'　');
    for (int i = 0; i < 7; ++i)
        text += U"   0";
    text += Text(14, U'*') + U" 998  998    0 " + U"Y23";
    text += Text(U"TO") + U"2605.31" + U"*" + U"24" + U"2235" + U"570" + U"05" + U"01" + U"18" +
            U"07" + U"339" + U"0" + U"486" + U"サトノアレス　　　　" + U"005 " + Text(run_index) +
            U"ルメー" + U"A" + U"M" + U"000" + U"東京優駿" + U"03" + U"1" + U"01" + Text(11, U'$');
    for (int i = 2; i <= 10; ++i)
        text += RunSlot::empty().text;
    EXPECT_EQ(text.size(), kHorseRecordLength);
    return base::encode_cp932(text);
}

// Bytes the code page cannot give back as characters: lone high bytes, a lead byte without a
// valid trail byte, a lead byte at the end of the line, an NEC-selected IBM extension (a
// duplicate of another code) and a user-defined character.
const std::string kOddBytes = "\x80\xA0\xFD\xFE\xFF\x81\x7F\xED\x40\xF0\x40";

// Lines of n distinct short records.
std::string many_lines(std::size_t n) {
    std::string bytes;
    for (std::size_t i = 0; i < n; ++i)
        bytes += "H" + std::to_string(i) + "\r\n";
    return bytes;
}

TEST(HorseFile, UdloadDropsEmptyLinesUloadKeepsThem) {
    TempFolder folder;
    const std::string a = horse_line(U"アーモンドアイ", U"1015");
    const std::string b = horse_line(U"イクイノックス", U"1020");
    const std::string c = horse_line(U"リバティアイランド", U"1002");
    folder.write("UDATA.BAS", "\r\n" + a + "\r\n\r\n" + b + "\r\n\r\n\r\n" + c + "\r\n\r\n");

    auto dropped = UDLOAD(base::DataFolder(folder.path()));
    ASSERT_TRUE(dropped.ok());
    ASSERT_EQ(dropped->horse_count(), 3u);
    EXPECT_EQ(dropped->record(1).horse_name(), U"アーモンドアイ　　　　　");
    EXPECT_EQ(dropped->record(2).slot(1).run_index(), U"1020");
    EXPECT_EQ(dropped->record(3).horse_name(), U"リバティアイランド　　　");

    auto kept = ULOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(kept.ok());
    // Empty, a, empty, b, empty, empty, c, empty: the file ends with a line ending after the last
    // empty line, which adds no line of its own.
    ASSERT_EQ(kept->horse_count(), 8u);
    EXPECT_TRUE(kept->record(1).text().empty());
    EXPECT_EQ(kept->record(2).horse_name(), U"アーモンドアイ　　　　　");
    EXPECT_TRUE(kept->record(8).text().empty());
}

TEST(HorseFile, TheDataFolderFindsTheFileWhateverTheCaseOfItsName) {
    TempFolder folder;
    folder.write("udata.bas", horse_line(U"ドウデュース", U" 998") + "\r\n");
    folder.write("Uid.Bas", std::string(52, 'X') + "23" + std::string(26, '*') + "\r\n");
    const base::DataFolder data(folder.path());
    auto horses = UDLOAD(data);
    ASSERT_TRUE(horses.ok());
    EXPECT_EQ(horses->horse_count(), 1u);
    EXPECT_EQ(horses->path(), folder / "udata.bas");
    auto ids = IDLOAD(data);
    ASSERT_TRUE(ids.ok());
    EXPECT_EQ(ids->id_count(), 1u);
}

TEST(HorseFile, AnUnchangedTableIsWrittenBackByteForByte) {
    TempFolder folder;
    const std::string bytes = horse_line(U"アーモンドアイ", U"1015") + "\r\n" +
                              horse_line(U"ゴールドシップ", U"中止  ") + kOddBytes + "\r\n" +
                              horse_line(U"キタサンブラック", U"----") + "\x82" + "\r\n";
    folder.write("UDATA.BAS", bytes);

    // The codec is lossless: decoding and encoding again give the bytes back, odd ones too.
    auto table = UDLOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->horse_count(), 3u);
    EXPECT_EQ(table->record(2).slot(1).run_index(), U"中止  ");
    ASSERT_TRUE(write_horse_file(*table).ok());  // to the path it was loaded from
    EXPECT_EQ(folder.read("UDATA.BAS"), bytes);

    // The main screen's loader keeps empty lines, and so writes them back too.
    folder.write("UDATA.BAS", "\r\n" + bytes + "\r\n");
    auto with_empty = ULOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(with_empty.ok());
    ASSERT_TRUE(write_horse_file(*with_empty, folder / "COPY.BAS").ok());
    EXPECT_EQ(folder.read("COPY.BAS"), "\r\n" + bytes + "\r\n");
}

TEST(HorseFile, AnEditedFieldChangesThoseBytesOnly) {
    TempFolder folder;
    const std::string first = horse_line(U"アーモンドアイ", U"1015") + kOddBytes;
    const std::string second = horse_line(U"ゴールドシップ", U"****");
    folder.write("UDATA.BAS", first + "\r\n" + second + "\r\n");

    auto table = UDLOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    HorseRecord& record = table->record(2);
    RunSlot slot = record.slot(1);
    slot.set_run_index(U" 987");
    record.set_slot(1, slot);
    ASSERT_TRUE(write_horse_file(*table).ok());

    EXPECT_EQ(folder.read("UDATA.BAS"),
              first + "\r\n" + horse_line(U"ゴールドシップ", U" 987") + "\r\n");
}

TEST(HorseFile, RecordsReadLaterAreThoseOfTheFileAsLoaded) {
    TempFolder folder;
    folder.write("UDATA.BAS", horse_line(U"アーモンドアイ", U"1015") + "\r\n" +
                                  horse_line(U"イクイノックス", U"1020") + "\r\n");
    auto table = UDLOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    // The file is replaced after the load; the table still holds what was loaded.
    folder.write("UDATA.BAS", "changed\r\n");
    const HorseTable& loaded = *table;
    EXPECT_EQ(loaded.record(2).horse_name(), U"イクイノックス　　　　　");
    EXPECT_EQ(loaded.record(1).horse_name(), U"アーモンドアイ　　　　　");
}

TEST(HorseFile, NewAndEditedRecordsAreWrittenAmongUnreadOnes) {
    TempFolder folder;
    const std::string first = horse_line(U"アーモンドアイ", U"1015") + kOddBytes;
    const std::string second = horse_line(U"ゴールドシップ", U"****");
    folder.write("UDATA.BAS", first + "\r\n" + second + "\r\n");
    auto table = UDLOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    table->record(2).set_horse_name(U"ゴールドシチー");
    ASSERT_TRUE(
        table->append(HorseRecord{base::decode_cp932(horse_line(U"オルフェーヴル", U" 999"))})
            .ok());
    ASSERT_EQ(table->horse_count(), 3u);
    ASSERT_TRUE(write_horse_file(*table).ok());
    EXPECT_EQ(folder.read("UDATA.BAS"), first + "\r\n" + horse_line(U"ゴールドシチー", U"****") +
                                            "\r\n" + horse_line(U"オルフェーヴル", U" 999") +
                                            "\r\n");
}

// Every line is written back ended by CR LF, wherever the file had LF or no ending at all; the
// dropped empty lines stay away.
TEST(HorseFile, WrittenWithCrLfLineEnds) {
    TempFolder folder;
    folder.write("UDATA.BAS", "A1\nB2\r\n\r\nC3\r\nD4\r\n\nE5\r\r\nF6");
    auto table = UDLOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->horse_count(), 6u);
    ASSERT_TRUE(write_horse_file(*table, folder / "OUT.BAS").ok());
    EXPECT_EQ(folder.read("OUT.BAS"), "A1\r\nB2\r\nC3\r\nD4\r\nE5\r\r\nF6\r\n");
    EXPECT_EQ(folder.read("OUT.BAS"), table->file_bytes());
}

TEST(HorseFile, IdFileRoundTripKeepsEveryByte) {
    TempFolder folder;
    const Text record = Text(U"ドウデュース　　　　　　ハーツクライ　　　　　　") +
                        U"ダストアンドダイヤモンズヴィンディケーション　　0.0323友道　0";
    // The second record holds the odd bytes in its filler, as an 80-character record.
    const std::string bytes =
        base::encode_cp932(record + Text(22, U'*')) + "\r\n" +
        base::encode_cp932(base::pad_right(record + base::decode_cp932("\x81\x7F" + kOddBytes),
                                           kIdRecordLength, U'*')) +
        "\r\n";
    folder.write("UID.BAS", bytes + "\r\n");  // a trailing empty line is dropped

    auto table = IDLOAD(base::DataFolder(folder.path()));
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->id_count(), 2u);
    EXPECT_EQ(table->record(1).trainer_short(), U"友道　");
    ASSERT_TRUE(write_id_file(*table, base::DataFolder(folder.path())).ok());
    EXPECT_EQ(folder.read("UID.BAS"), bytes);
}

TEST(HorseFile, AMissingFileIsReportedNotLoadedEmpty) {
    TempFolder folder;
    auto horses = UDLOAD(folder / "UDATA.BAS");
    ASSERT_FALSE(horses.ok());
    EXPECT_EQ(horses.message(), U"馬データファイルが見つかりません");
    EXPECT_FALSE(ULOAD(folder / "UDATA.BAS").ok());
    auto ids = IDLOAD(folder / "UID.BAS");
    ASSERT_FALSE(ids.ok());
    EXPECT_EQ(ids.message(), U"IDデータファイルが見つかりません");
}

TEST(HorseFileCapacity, AHorseFileBeyondTwelveThousandRecordsIsRefusedWhole) {
    TempFolder folder;
    folder.write("FULL.BAS", many_lines(12000) + "\r\n");  // and one empty line
    auto full = UDLOAD(folder / "FULL.BAS");
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full->horse_count(), 12000u);
    EXPECT_EQ(full->record(12000).text(), U"H11999");

    const std::string over = many_lines(12001);
    folder.write("UDATA.BAS", over);
    auto refused = UDLOAD(folder / "UDATA.BAS");
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(),
              U"馬データが容量(12000頭)を超えています(12001頭)。UDATA.BAS "
              U"を減量してから、やり直してください。");
    EXPECT_EQ(folder.read("UDATA.BAS"), over);

    // The main screen's loader counts the empty lines it keeps.
    auto kept = ULOAD(folder / "FULL.BAS");
    ASSERT_FALSE(kept.ok());
    EXPECT_NE(kept.message().find(U"12001頭"), Text::npos);
}

TEST(HorseFileCapacity, AnIdFileBeyondTwentyOneThousandRecordsIsRefusedWhole) {
    TempFolder folder;
    folder.write("FULL.BAS", many_lines(21000));
    auto full = IDLOAD(folder / "FULL.BAS");
    ASSERT_TRUE(full.ok());
    EXPECT_EQ(full->id_count(), 21000u);

    const std::string over = many_lines(21001);
    folder.write("UID.BAS", over);
    auto refused = IDLOAD(base::DataFolder(folder.path()));
    ASSERT_FALSE(refused.ok());
    EXPECT_EQ(refused.message(),
              U"IDデータが容量(21000件)を超えています(21001件)。UID.BAS "
              U"を減量してから、やり直してください。");
    EXPECT_EQ(folder.read("UID.BAS"), over);
}

TEST(HorseFileCapacity, AFullTableRefusesANewRecordAndIsNotWrittenOverfull) {
    TempFolder folder;
    folder.write("UDATA.BAS", many_lines(12000));
    auto table = UDLOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    const auto appended = table->append(HorseRecord{U"NEW"});
    ASSERT_FALSE(appended.ok());
    EXPECT_EQ(appended.message(),
              U"馬データが容量(12000頭)に達しました。データ管理画面でUD(馬データ)削除を実行してく"
              U"ださい。");
    EXPECT_EQ(table->horse_count(), 12000u);

    // A table grown past its capacity by other means is not written: the file stays as it was.
    table->records().push_back(HorseRecord{U"NEW"});
    EXPECT_FALSE(write_horse_file(*table).ok());
    EXPECT_EQ(folder.read("UDATA.BAS"), many_lines(12000));

    IdTable ids;
    ids.records().resize(kIdTableCapacity - 1);
    EXPECT_TRUE(ids.append(IdRecord{U"LAST"}).ok());
    EXPECT_FALSE(ids.append(IdRecord{U"ONE MORE"}).ok());
    EXPECT_EQ(ids.id_count(), kIdTableCapacity);
    EXPECT_EQ(ids.record(kIdTableCapacity).text(), U"LAST");
}

}  // namespace
}  // namespace turvane::horsedb
