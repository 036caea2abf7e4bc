// The result table of one horse and the lookup's search: how many rows a record gives, which ID
// record supplies the identity line, and which horse a typed beginning finds.
#include <gtest/gtest.h>

#include <filesystem>

#include "race/horse_lookup.hpp"
#include "race/result_table.hpp"
#include "race_fixtures.hpp"
#include "support/program_fixture.hpp"

namespace turvane::race {
namespace {

using base::Text;
using base::TextView;
using race_fixtures::Horse;
using race_fixtures::RaceRun;

Text id_line(TextView name, TextView sire, TextView sex = U"1") {
    return base::pad_right(name, 12) + base::pad_right(sire, 12) + base::pad_right(U"ハハ", 12) +
           base::pad_right(U"ハハノチチ", 12) + Text(sex) + U".0306国枝　0" + Text(22, U'*');
}

std::vector<Text> shown(testing::ProgramFixture& f, const horsedb::HorseRecord& record) {
    show_horse(*f.program, record);
    std::vector<Text> lines;
    for (const Text& line : f.program->form1.surface.dump()) {
        lines.push_back(base::trim_right(line));
    }
    return lines;
}

// The result rows: lines whose slot number stands at column 5 (a number item at column 4 begins
// with its sign's blank).
std::vector<Text> rows_of(const std::vector<Text>& lines) {
    std::vector<Text> rows;
    for (const Text& line : lines) {
        if (line.size() > 5 && line.starts_with(U"    ") && line[4] >= U'1' && line[4] <= U'9') {
            rows.push_back(line);
        }
    }
    return rows;
}

horsedb::HorseRecord with_run_count(Horse horse, TextView count) {
    horsedb::HorseRecord record = horse.record();
    record.set_run_count(count);
    return record;
}

TEST(ResultTable, RowsFollowTheRunCountAndSkipUndatedSlots) {
    testing::ProgramFixture f;
    Horse ten;
    for (int i = 0; i < 10; ++i) {
        RaceRun run;
        run.date = U"0911." + race_fixtures::digits(10 + i, 2);
        ten.runs.push_back(run);
    }
    // A count above 10 shows ten rows, the last closed by the double rule.
    const std::vector<Text> twelve = shown(f, with_run_count(ten, U"12"));
    ASSERT_EQ(rows_of(twelve).size(), 10u);
    EXPECT_TRUE(rows_of(twelve).back().starts_with(U"    10 TO   0911.19"));
    // The notebook's line comes last.
    EXPECT_EQ(twelve[twelve.size() - 2], U"  " + Text(152, U'='));

    // Three runs counted, the second slot undated: rows 1 and 3 only.
    Horse gap = ten;
    gap.runs[1].date = U"0000.00";
    const std::vector<Text> three = rows_of(shown(f, with_run_count(gap, U" 3")));
    ASSERT_EQ(three.size(), 2u);
    EXPECT_TRUE(three[0].starts_with(U"    1  TO   0911.10"));
    EXPECT_TRUE(three[1].starts_with(U"    3  TO   0911.12"));

    // A count of 0: the head and the column headings only.
    const std::vector<Text> none = shown(f, with_run_count(ten, U" 0"));
    EXPECT_TRUE(rows_of(none).empty());
    EXPECT_TRUE(none[none.size() - 2].starts_with(U"  ===="));
    EXPECT_NE(none[none.size() - 3].find(U"能力指数"), Text::npos);
}

TEST(ResultTable, TheLastIdRecordOfTheNameGivesTheIdentityLine) {
    testing::ProgramFixture f;
    Horse horse;
    horse.name = U"アレナリア";
    // Without an ID file the identity line holds the name alone.
    const std::vector<Text> bare = shown(f, horse.record());
    EXPECT_NE(std::find(bare.begin(), bare.end(), U"   アレナリア"), bare.end());

    f.write("UID.BAS", {id_line(U"アレナリア", U"ハジメノチチ"), id_line(U"アレナ", U"ベツノチチ"),
                        id_line(U"アレナリア", U"アトノチチ", U"2")});
    const std::vector<Text> lines = shown(f, horse.record());
    const auto identity = std::find_if(lines.begin(), lines.end(), [](const Text& line) {
        return line.starts_with(U"   アレナリア");
    });
    ASSERT_NE(identity, lines.end());
    EXPECT_NE(identity->find(U"父=アトノチチ"), Text::npos) << base::to_utf8(*identity);
    EXPECT_NE(identity->find(U"セン鹿毛"), Text::npos) << base::to_utf8(*identity);
    EXPECT_FALSE(f.program->form1.controls.at(U"Picture1").visible);  // no picture file
}

// The indices are printed five characters each, as the header stores them with their blank.
TEST(ResultTable, TheIndexLinePrintsEachIndexWithItsStoredBlank) {
    testing::ProgramFixture f;
    Horse horse;
    horse.overall = U"1012";
    horse.turf = U"1008";
    horse.dirt = U" 955";
    const std::vector<Text> lines = shown(f, horse.record());
    const auto index_line = std::find_if(lines.begin(), lines.end(), [](const Text& line) {
        return line.find(U"総合=") != Text::npos;
    });
    ASSERT_NE(index_line, lines.end());
    EXPECT_EQ(index_line->find(U"総合=1012    芝=1008    ダ= 955     ["), 6u)
        << base::to_utf8(*index_line);
}

// The picture's name drops the name's half-width blanks only: a full-width blank ending the name
// is part of the file name.
TEST(ResultTable, ThePictureIsNamedByTheNameWithoutHalfWidthBlanks) {
    testing::ProgramFixture f;
    Horse horse;
    horse.name = U"アレナリア\u3000";
    std::filesystem::create_directories(f.folder() / "picture");
    const auto picture = [&] { return f.program->form1.controls.at(U"Picture1"); };
    f.write("picture/アレナリア.jpg", {U"x"});
    shown(f, horse.record());
    EXPECT_FALSE(picture().visible);
    f.write("picture/アレナリア\u3000.jpg", {U"x"});
    shown(f, horse.record());
    EXPECT_TRUE(picture().visible);
    EXPECT_EQ(picture().picture, U"picture\\アレナリア\u3000.jpg");
}

TEST(HorseLookup, TheFirstRecordWhoseNameBeginsSo) {
    horsedb::HorseTable table;
    for (const char32_t* name : {U"アレナリア", U"アレ", U"アレキサンダー"}) {
        Horse h;
        h.name = name;
        ASSERT_TRUE(table.append(h.record()).ok());
    }
    EXPECT_EQ(find_horse_by_prefix(table, U"アレ"), 1u);
    EXPECT_EQ(find_horse_by_prefix(table, U"アレキ"), 3u);
    // The whole 12-character field, blanks included, finds that horse only.
    EXPECT_EQ(find_horse_by_prefix(table, base::pad_right(U"アレ", 12)), 2u);
    EXPECT_EQ(find_horse_by_prefix(table, U"アレナリアス"), 0u);
    EXPECT_EQ(find_horse_by_prefix(table, U"レナ"), 0u);  // the beginning only
}

}  // namespace
}  // namespace turvane::race
