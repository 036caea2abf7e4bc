// A name key read from a record's bytes is the key of the decoded record's field, whatever the
// bytes before and in it: full-width and half-width characters, bytes that are not CP932, short
// records.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "import/registered_names.hpp"
#include "support/temp_folder.hpp"

namespace turvane::import {
namespace {

using base::Text;

const std::vector<std::string> kRecords = {
    base::encode_cp932(U"--------アレナリア       ＊＊＊＊"),
    base::encode_cp932(U" 8* 5/ 3ｱﾚﾅﾘｱ       ???"),
    // A lead byte before the name without its second byte, and one inside the name.
    std::string("--------\x81") + base::encode_cp932(U"アイウ") + "\x9f" + "     TAIL",
    std::string("\x81\x81\x81\x81") + base::encode_cp932(U"カキクケコサシスセソタチツテト"),
    base::encode_cp932(U"--------ミジカ"),
    "--",
};

TEST(RegisteredNamesTest, NameKeysAreThoseOfTheDecodedRecords) {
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
    // The keys read from the bytes are those of the decoded fields, with and without their
    // trailing blanks.
    for (std::size_t i = 1; i <= kRecords.size(); ++i) {
        const Text field = decoded->record(i).horse_name();
        const Text id_field = decoded_ids->record(i).horse_name();
        EXPECT_EQ(horse_name_key(*undecoded, i, TrailingBlanks::kept), name_key_of(field)) << i;
        EXPECT_EQ(horse_name_key(*undecoded, i, TrailingBlanks::trimmed),
                  name_key_of(base::trim_right(field)))
            << i;
        EXPECT_EQ(horse_name_key(*decoded, i, TrailingBlanks::trimmed),
                  name_key_of(base::trim_right(field)))
            << i;
        EXPECT_EQ(id_name_key(*undecoded_ids, i, TrailingBlanks::trimmed),
                  name_key_of(base::trim_right(id_field)))
            << i;
        EXPECT_TRUE(horse_name_key(*undecoded, i, TrailingBlanks::kept).has_value()) << i;
    }
}

// Names made of blanks, look-alike characters and stray bytes: two names read from records have
// the same key exactly when they are the same text, and a trimmed key is the key of the trimmed
// text.
TEST(RegisteredNamesTest, KeysAgreeExactlyWhenTheNamesDo) {
    const std::vector<std::string> pieces = {
        " ",    "\x81\x40", "A",        "a",        "\xb1",     "\x83\x41", "\x82\xa0", "\x81",
        "\x9f", "\xfd",     "\x87\x40", "\xed\x40", "\xfa\x40", "@",        "\x81\x7f", "?"};
    std::mt19937 random(77);
    std::vector<std::string> records;
    for (int n = 0; n < 3000; ++n) {
        std::string record = "--------";
        const std::size_t length = random() % 16;
        for (std::size_t k = 0; k < length; ++k) {
            record += pieces[random() % pieces.size()];
        }
        records.push_back(record + "            TAIL");
    }
    std::string file;
    for (const std::string& record : records) {
        file += record + "\r\n";
    }
    test_support::TempFolder folder;
    ASSERT_TRUE(base::write_bytes_atomic(folder.path() / "UDATA.BAS", file).ok());
    const auto horses = horsedb::UDLOAD(folder.path() / "UDATA.BAS");
    ASSERT_TRUE(horses.ok());
    std::vector<Text> names;
    std::vector<NameKey> keys;
    for (std::size_t i = 1; i <= horses->horse_count(); ++i) {
        const auto key = horse_name_key(*horses, i, TrailingBlanks::trimmed);
        ASSERT_TRUE(key.has_value()) << i;
        keys.push_back(*key);
        names.push_back(
            base::trim_right(base::mid(base::decode_cp932(*horses->record_bytes(i)), 9, 12)));
        EXPECT_EQ(key, name_key_of(names.back())) << i;
    }
    for (std::size_t a = 0; a < 300; ++a) {
        for (std::size_t b = 0; b < keys.size(); ++b) {
            ASSERT_EQ(keys[a] == keys[b], names[a] == names[b]) << a << " " << b;
        }
    }

    // The names of some records and a few that none has, looked up in one pass: each finds the
    // first record of its name.
    std::vector<Text> wanted;
    for (std::size_t a = 0; a < names.size(); a += 37) {
        wanted.push_back(names[a]);
    }
    wanted.push_back(U"ナイ");
    wanted.push_back(U"A A");
    NameIndex numbers(wanted.size());
    for (const Text& name : wanted) {
        numbers.add(*name_key_of(name), numbers.size() + 1);
    }
    const std::vector<std::size_t> first =
        first_horse_records(*horses, numbers, TrailingBlanks::trimmed);
    for (const Text& name : wanted) {
        const auto at = std::find(names.begin(), names.end(), name);
        const std::size_t expected =
            at == names.end() ? 0 : static_cast<std::size_t>(at - names.begin()) + 1;
        EXPECT_EQ(first[numbers.find(*name_key_of(name))], expected) << base::to_utf8(name);
    }
}

TEST(RegisteredNamesTest, TextsNoFileCouldHoldMatchNothing) {
    EXPECT_TRUE(name_key_of(U"アイウエオカキクケコサシ").has_value());
    EXPECT_FALSE(name_key_of(U"アイウエオカキクケコサシス").has_value());
    // U+FFFD has no CP932 form: encoded it would read "?".
    EXPECT_FALSE(name_key_of(U"ア\uFFFD").has_value());
    EXPECT_NE(name_key_of(U"ア?"), std::nullopt);
}

TEST(RegisteredNamesTest, IndexKeepsTheFirstRecordOfEachName) {
    NameIndex index(4);
    std::vector<NameKey> keys;
    for (int n = 0; n < 5000; ++n) {
        keys.push_back(*name_key_of(base::from_utf8("ウマ" + std::to_string(n))));
        index.add(keys.back(), static_cast<std::size_t>(n + 1));
    }
    for (int n = 0; n < 5000; ++n) {
        index.add(keys[static_cast<std::size_t>(n)], 99999);
    }
    for (int n = 0; n < 5000; ++n) {
        ASSERT_EQ(index.find(keys[static_cast<std::size_t>(n)]), static_cast<std::size_t>(n + 1));
    }
    EXPECT_EQ(index.find(*name_key_of(U"ウマ")), 0u);
    EXPECT_EQ(index.find(*name_key_of(U"")), 0u);
}

}  // namespace
}  // namespace turvane::import
