// A name field read from a record's bytes is the field of the decoded record, whatever the bytes
// before and in it: full-width and half-width characters, bytes that are not CP932, short records.
#include <gtest/gtest.h>

#include <string>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "import/registered_names.hpp"
#include "support/temp_folder.hpp"

namespace turvane::import {
namespace {

const std::vector<std::string> kRecords = {
    base::encode_cp932(U"--------アレナリア       ＊＊＊＊"),
    base::encode_cp932(U" 8* 5/ 3ｱﾚﾅﾘｱ       ???"),
    // A lead byte before the name without its second byte, and one inside the name.
    std::string("--------\x81") + base::encode_cp932(U"アイウ") + "\x9f" + "     TAIL",
    std::string("\x81\x81\x81\x81") + base::encode_cp932(U"カキクケコサシスセソタチツテト"),
    base::encode_cp932(U"--------ミジカ"),
    "--",
};

TEST(RegisteredNamesTest, NameFieldsAreThoseOfTheDecodedRecords) {
    test_support::TempFolder folder;
    std::string horse_file, id_file;
    for (const std::string& record : kRecords) {
        horse_file += record + "\r\n";
        id_file += record + "\r\n";
    }
    ASSERT_TRUE(base::write_bytes_atomic(folder.path() / "UDATA.BAS", horse_file).ok());
    ASSERT_TRUE(base::write_bytes_atomic(folder.path() / "UID.BAS", id_file).ok());
    const auto undecoded = horsedb::UDLOAD(folder.path() / "UDATA.BAS");
    const auto decoded = horsedb::UDLOAD(folder.path() / "UDATA.BAS");
    const auto undecoded_ids = horsedb::IDLOAD(folder.path() / "UID.BAS");
    const auto decoded_ids = horsedb::IDLOAD(folder.path() / "UID.BAS");
    ASSERT_TRUE(undecoded.ok() && decoded.ok() && undecoded_ids.ok() && decoded_ids.ok());
    ASSERT_EQ(undecoded->horse_count(), kRecords.size());
    for (std::size_t i = 1; i <= kRecords.size(); ++i) {
        EXPECT_EQ(horse_name_field(*undecoded, i), decoded->record(i).horse_name()) << i;
        EXPECT_EQ(id_name_field(*undecoded_ids, i), decoded_ids->record(i).horse_name()) << i;
        // A record already decoded gives the same.
        EXPECT_EQ(horse_name_field(*decoded, i), decoded->record(i).horse_name()) << i;
    }
}

}  // namespace
}  // namespace turvane::import
