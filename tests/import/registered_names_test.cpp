// The registered horses an import finds by name: the first record of each name, its field compared
// with or without its trailing blanks, whatever characters the names are made of.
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

// Names made of blanks, look-alike characters and stray bytes, read from a file: the names of some
// records and a few that none has, looked up in one pass, each find the first record of their
// name.
TEST(RegisteredNamesTest, EachNameFindsTheFirstRecordOfThatName) {
    const std::vector<std::string> pieces = {
        " ",    "\x81\x40", "A",        "a",        "\xb1",     "\x83\x41", "\x82\xa0", "\x81",
        "\x9f", "\xfd",     "\x87\x40", "\xed\x40", "\xfa\x40", "@",        "\x81\x7f", "?"};
    std::mt19937 random(77);
    std::string file;
    for (int n = 0; n < 3000; ++n) {
        std::string record = "--------";
        const std::size_t length = random() % 16;
        for (std::size_t k = 0; k < length; ++k) {
            record += pieces[random() % pieces.size()];
        }
        file += record + "            TAIL\r\n";
    }
    test_support::TempFolder folder;
    ASSERT_TRUE(base::write_bytes_atomic(folder.path() / "UDATA.BAS", file).ok());
    const auto horses = horsedb::UDLOAD(folder.path() / "UDATA.BAS");
    ASSERT_TRUE(horses.ok());

    for (const TrailingBlanks blanks : {TrailingBlanks::kept, TrailingBlanks::trimmed}) {
        std::vector<Text> names;
        for (const horsedb::HorseRecord& record : horses->records()) {
            const Text field = base::mid(record.text(), 9, 12);
            names.push_back(blanks == TrailingBlanks::trimmed ? base::trim_right(field) : field);
        }
        std::vector<Text> wanted;
        for (std::size_t a = 0; a < names.size(); a += 37) {
            wanted.push_back(names[a]);
        }
        wanted.push_back(U"ナイ");
        wanted.push_back(U"A A");
        NameNumbers numbers;
        for (const Text& name : wanted) {
            numbers.add(name);
        }
        const std::vector<std::size_t> first = first_horse_records(*horses, numbers, blanks);
        for (const Text& name : wanted) {
            const auto at = std::find(names.begin(), names.end(), name);
            const std::size_t expected =
                at == names.end() ? 0 : static_cast<std::size_t>(at - names.begin()) + 1;
            EXPECT_EQ(first[numbers.find(name)], expected) << base::to_utf8(name);
        }
    }
}

TEST(RegisteredNamesTest, TrailingBlanksAreLeftOutOnlyWhenAsked) {
    horsedb::IdTable ids;
    ASSERT_TRUE(ids.append(horsedb::IdRecord{U"アレ" + Text(10, U'\u3000') + U"TAIL"}).ok());
    ASSERT_TRUE(ids.append(horsedb::IdRecord{U"アレナリア" + Text(7, U' ') + U"TAIL"}).ok());
    NameNumbers numbers;
    numbers.add(U"アレ");
    numbers.add(U"アレナリア" + Text(7, U' '));
    EXPECT_EQ(first_id_records(ids, numbers, TrailingBlanks::trimmed),
              (std::vector<std::size_t>{0, 1, 0}));
    EXPECT_EQ(first_id_records(ids, numbers, TrailingBlanks::kept),
              (std::vector<std::size_t>{0, 0, 2}));
}

TEST(RegisteredNamesTest, ANameKeepsTheNumberItWasFirstGiven) {
    NameNumbers numbers;
    for (int n = 0; n < 500; ++n) {
        ASSERT_EQ(numbers.add(base::from_utf8("ウマ" + std::to_string(n))),
                  static_cast<std::size_t>(n + 1));
    }
    for (int n = 0; n < 500; ++n) {
        ASSERT_EQ(numbers.add(base::from_utf8("ウマ" + std::to_string(n))),
                  static_cast<std::size_t>(n + 1));
    }
    EXPECT_EQ(numbers.size(), 500u);
    EXPECT_EQ(numbers.find(U"ウマ"), 0u);
    EXPECT_EQ(numbers.find(U""), 0u);
}

}  // namespace
}  // namespace turvane::import
