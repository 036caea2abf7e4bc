/*
 * Tests the reference-race feature at three levels: `newest_first` ordering of run dates,
 * `listed_races` choosing which keys of a `ReferenceRaces` set are shown, and
 * `show_reference_races` drawing them on form7. `races_of` builds a set from key, date and runner
 * count, giving each runner a slot from `RaceRun` whose short name is the key. `listed_keys` turns
 * the listed indices back into keys so that cases compare plain lists. The view tests read form7's
 * surface with trailing blanks trimmed and check the heading, the race and member lines, the empty
 * message and the fifty-line stop.
 */
#include <gtest/gtest.h>

#include "race/reference_races.hpp"
#include "race_fixtures.hpp"
#include "support/program_fixture.hpp"

namespace turvane::race {
namespace {

using race_fixtures::RaceRun;

// Turns a list of literals into Texts so expected values can be written inline.
std::vector<Text> texts(std::initializer_list<const char32_t*> items) {
    return std::vector<Text>(items.begin(), items.end());
}

TEST(ReferenceRaceDates, NewestFirstByTheExchangeProcedure) {
    EXPECT_EQ(newest_first(texts({U"0910.10", U"0911.22", U"0911.08", U"0911.22", U"0909.05"})),
              texts({U"0911.22", U"0911.22", U"0911.08", U"0910.10", U"0909.05"}));
    EXPECT_EQ(newest_first(texts({U"0812.27", U"0901.05"})), texts({U"0901.05", U"0812.27"}));
    // An empty input gives an empty result.
    EXPECT_EQ(newest_first({}), std::vector<Text>{});
    EXPECT_EQ(newest_first(texts({U"0911.08"})), texts({U"0911.08"}));
    // Equal values never change places, so texts of one value keep their order.
    EXPECT_EQ(newest_first(texts({U"0911.2", U"0911.20", U"0911.22", U"0911.200"})),
              texts({U"0911.22", U"0911.2", U"0911.20", U"0911.200"}));
}

// Reference races made of keys, each with its date and the names of its members.
struct Race {
    const char32_t* key;
    const char32_t* date;
    // Despite the wording above, this is a count: that many runners with generated names are added
    // under the key.
    int members;
};

ReferenceRaces races_of(std::initializer_list<Race> races) {
    ReferenceRaces references;
    // Counts across every race, so the names ウマ1, ウマ2, … never repeat within one set.
    int runner = 0;
    for (const Race& r : races) {
        references.add_key(r.key);
        for (int m = 0; m < r.members; ++m) {
            RaceRun run;
            run.date = r.date;
            run.short_name = r.key;
            // The name is padded to twelve and followed by "  1".
            const Text label = base::pad_right(U"ウマ" + base::plain_text(++runner), 12) + U"  1";
            references.add_member(r.key, label, run.slot());
        }
    }
    return references;
}

std::vector<Text> listed_keys(const ReferenceRaces& references) {
    std::vector<Text> keys;
    // Keeps the order listed_races gives.
    for (const std::size_t k : listed_races(references)) {
        keys.push_back(references.keys[k]);
    }
    return keys;
}

TEST(ReferenceRaceListing, TwoRacesOnOneDateShowOnlyTheFirstKey) {
    // Two races share 0911.22; only the first added, マイルＣ, is listed.
    const ReferenceRaces references = races_of({
        {U"マイルＣ", U"0911.22", 3},
        {U"ジャパン", U"0911.22", 2},
        {U"アルゼン", U"0911.08", 2},
    });
    EXPECT_EQ(listed_keys(references), texts({U"マイルＣ", U"アルゼン"}));
}

TEST(ReferenceRaceListing, TheTwoCharacterSkipRule) {
    struct Case {
        const char* what;
        std::initializer_list<Race> races;
        std::vector<Text> listed;
    };
    // In the last case the date order is アイビー, アイルラ, オクトー; アイルラ begins like the race just before
    // it and is skipped.
    const Case cases[] = {
        {"a race of one runner is not listed but blocks the next one beginning alike",
         {{U"アイビー", U"0910.24", 1}, {U"アイルラ", U"0910.17", 2}, {U"オクトー", U"0910.10", 2}},
         texts({U"オクトー"})},
        {"a race of one runner does not block one beginning otherwise",
         {{U"アイビー", U"0910.24", 1}, {U"オクトー", U"0910.17", 2}},
         texts({U"オクトー"})},
        {"two races beginning alike one after the other: the older is skipped",
         {{U"ＮＨＫマ", U"0905.10", 2}, {U"ＮＨＫ杯", U"0906.07", 2}},
         texts({U"ＮＨＫ杯"})},
        {"a race between them lets both be listed",
         {{U"ＮＨＫマ", U"0905.10", 2}, {U"ＮＨＫ杯", U"0906.07", 2}, {U"安田記", U"0905.24", 2}},
         texts({U"ＮＨＫ杯", U"安田記", U"ＮＨＫマ"})},
        {"the rule looks at the date order, not the key order",
         {{U"アイルラ", U"0910.17", 2}, {U"オクトー", U"0910.10", 2}, {U"アイビー", U"0910.24", 2}},
         texts({U"アイビー", U"オクトー"})},
    };
    for (const Case& c : cases) {
        // A fresh set for each case; a failure message names the case.
        EXPECT_EQ(listed_keys(races_of(c.races)), c.listed) << c.what;
    }
}

TEST(ReferenceRaceListing, NoKeysNoRaces) {
    EXPECT_TRUE(listed_races(ReferenceRaces{}).empty());
}

// Trailing blanks are trimmed so expected lines can leave them out.
std::vector<Text> surface_text(const screen::TextSurface& surface) {
    std::vector<Text> lines;
    for (const Text& line : surface.dump()) {
        lines.push_back(base::trim_right(line));
    }
    return lines;
}

TEST(ReferenceRaceView, ListsOnForm7AndClosesItAfterThePrompt) {
    testing::ProgramFixture f;
    // Supplies the reply to the view's prompt.
    f.answer(std::nullopt);
    show_reference_races(*f.program, races_of({{U"マイルＣ", U"0911.22", 2}}));
    const app::TextWindow& window = f.program->form7;
    // Hidden again once the prompt is answered.
    EXPECT_FALSE(window.visible);
    EXPECT_EQ(window.caption, U"参考レース実績");
    const std::vector<Text> lines = surface_text(window.surface);
    ASSERT_GE(lines.size(), 7u);
    // Two empty lines from the opening, then the heading.
    EXPECT_EQ(lines[0], U"");
    EXPECT_EQ(lines[1], U"");
    EXPECT_EQ(lines[2], U"         < 当レース出走馬が２頭以上出走した最近の特別レースの実績 >");
    EXPECT_EQ(
        lines[4],
        U" マイルＣ  (A)  TO     09年11月22日    芝1600M   良　   16頭  P=M    ①= ライバルホース");
    // A member line: name, time 1345, positions 05-05-03, number 05, last 3F 345, weight 56, body
    // 480kg, jockey.
    EXPECT_EQ(lines[5],
              U"   ウマ1                 1345      05- 05- 03    05枠      345  ( 中)     "
              U"56/  480kg     武豊");
    const auto prompt = std::find_if(f.log.lines.begin(), f.log.lines.end(), [](const Text& line) {
        return line.find(U"予想結果画面に戻る") != Text::npos;
    });
    ASSERT_NE(prompt, f.log.lines.end());
    EXPECT_NE(prompt->find(U"[レース分析] at 1500,400"), Text::npos) << base::to_utf8(*prompt);
}

TEST(ReferenceRaceView, NoRaceListedSaysSo) {
    testing::ProgramFixture f;
    f.answer(std::nullopt);
    show_reference_races(*f.program, ReferenceRaces{});
    const std::vector<Text> lines = surface_text(f.program->form7.surface);
    ASSERT_GE(lines.size(), 5u);
    EXPECT_EQ(lines[4], U"該当するレースはありません");
}

TEST(ReferenceRaceView, StopsOnceMoreThanFiftyLinesAreUsed) {
    // Twelve races of four runners on different dates and beginnings take six lines each; after
    // the eighth the counter, which starts at 3, reaches 51.
    const char32_t* keys[] = {U"Ａ１", U"Ｂ１", U"Ｃ１", U"Ｄ１", U"Ｅ１", U"Ｆ１",
                              U"Ｇ１", U"Ｈ１", U"Ｉ１", U"Ｊ１", U"Ｋ１", U"Ｌ１"};
    const char32_t* dates[] = {U"0911.28", U"0911.21", U"0911.14", U"0911.07",
                               U"0910.31", U"0910.24", U"0910.17", U"0910.10",
                               U"0910.03", U"0909.26", U"0909.19", U"0909.12"};
    ReferenceRaces references;
    // Each key begins with its own letter and each date differs, so no race blocks another and all
    // twelve are listed.
    for (int i = 0; i < 12; ++i) {
        references.add_key(keys[i]);
        for (int m = 0; m < 4; ++m) {
            RaceRun run;
            run.date = dates[i];
            run.short_name = keys[i];
            references.add_member(keys[i], U"ウマ          " + base::plain_text(m + 1), run.slot());
        }
    }
    ASSERT_EQ(listed_races(references).size(), 12u);

    testing::ProgramFixture f;
    f.answer(std::nullopt);
    show_reference_races(*f.program, references);
    int race_lines = 0;
    for (const Text& line : surface_text(f.program->form7.surface)) {
        // Each shown race has one heading line with "①=".
        race_lines += line.find(U"①=") != Text::npos ? 1 : 0;
    }
    EXPECT_EQ(race_lines, 8);
}

}  // namespace
}  // namespace turvane::race
