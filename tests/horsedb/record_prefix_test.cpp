// The first characters of a record read without decoding the record whole, as the race analysis
// finds its runners by name.
#include <gtest/gtest.h>

#include "base/cp932.hpp"
#include "horsedb/horse_file.hpp"
#include "support/temp_folder.hpp"

namespace turvane::horsedb {
namespace {

TEST(RecordPrefix, GivesTheFirstCharactersOfUndecodedAndDecodedRecords) {
    test_support::TempFolder folder;
    const std::vector<base::Text> lines = {
        U" 8* 5/ 3アイウエオカキクケコサシ" + base::Text(60, U'*'),
        U"--------ｱｲｳｴｵｶｷｸｹｺｻｼ" + base::Text(60, U'*'),  // half-width katakana: one byte each
        U"00*00/00ミト",                                 // shorter than the prefix
        U"",
        U"ＡＢＣＤＥＦＧＨＩＪＫＬＭＮＯＰＱＲＳＴ",  // two bytes each, beyond the prefix too
    };
    std::string bytes;
    for (const base::Text& line : lines) {
        bytes += base::encode_cp932(line) + "\r\n";
    }
    folder.write("UDATA.BAS", bytes);
    auto table = ULOAD(folder / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    ASSERT_EQ(table->horse_count(), lines.size());
    for (std::size_t i = 1; i <= lines.size(); ++i) {
        EXPECT_EQ(table->record_prefix(i, 18), base::left(lines[i - 1], 18)) << i;
    }
    // Once a record is decoded its prefix comes from the decoded text.
    (void)table->record(1);
    EXPECT_EQ(table->record_prefix(1, 18), base::left(lines[0], 18));
    EXPECT_EQ(table->record_prefix(5, 0), U"");
    // Untouched records are written back as they were read.
    EXPECT_EQ(table->file_bytes(), bytes);
}

}  // namespace
}  // namespace turvane::horsedb
