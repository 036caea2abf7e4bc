// Race selection from the race list, the runner card read from the race card, the training
// reports of a card line, and the records attached to the runners.
#include <gtest/gtest.h>

#include "race/race_selection.hpp"
#include "race/runner_card.hpp"
#include "race_fixtures.hpp"

namespace turvane::race {
namespace {

using race_fixtures::card_line;
using race_fixtures::race_line;

// One meeting at NA on 091212. Race 02 is a jump race and race 03 is for newcomers, which the
// selection cases refuse. Race 11 is the one fully checked. As the values test shows, the two
// numbers of each line are the distance and the runner count.
std::vector<Text> meeting_races() {
    return {
        race_line(U"NA", U"091212", U"01", U"３歳未勝", U"未勝", U"/", 18, 16),
        race_line(U"NA", U"091212", U"02", U"障害未勝", U"未勝", U"\\", 30, 12),
        race_line(U"NA", U"091212", U"03", U"２歳新馬", U"新馬", U"*", 16, 14),
        race_line(U"NA", U"091212", U"11", U"ターコイ", U"OP", U"*", 16, 18, U"外", U"B "),
    };
}

struct SelectionCase {
    const char* what;
    Text race_number;
    Text date;
    Text course;
    Text status;  // empty when the race is taken
};
// Googletest calls this to name the parameter, so a failing case shows only its label.
void PrintTo(const SelectionCase& c, std::ostream* os) {
    *os << c.what;
}

class RaceSelection : public ::testing::TestWithParam<SelectionCase> {};

// On success the message is streamed only to explain a failed assertion. On refusal it must equal
// the status text exactly.
TEST_P(RaceSelection, TakesTheRaceOrRefusesWithItsStatus) {
    const SelectionCase& c = GetParam();
    const auto race = select_race(meeting_races(), RaceBoxes{c.race_number, c.date, c.course});
    if (c.status.empty()) {
        ASSERT_TRUE(race.ok()) << base::to_utf8(race.message());
    } else {
        ASSERT_FALSE(race.ok());
        EXPECT_EQ(base::to_utf8(race.message()), base::to_utf8(c.status));
    }
}

// A race number of 1 or 01 both match the list's 01. The date box needs its point: 091212 is
// refused like a wrong date. The course and date refusals quote the values from the list (NA,
// 0912.12). The index names each instantiated test.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaceSelection,
    ::testing::Values(SelectionCase{"race 1 typed as 1", U"1", U"0912.12", U"NA", U""},
                      SelectionCase{"race 1 typed as 01", U"01", U"0912.12", U"NA", U""},
                      SelectionCase{
                          "no such race", U"5", U"0912.12", U"NA",
                          U"そのレースのデータはありません。他のレースを選んでください。"},
                      SelectionCase{"another course", U"1", U"0912.12", U"TO",
                                    U"開催場の設定が違います。正しくは NA"},
                      SelectionCase{"another date", U"1", U"0912.13", U"NA",
                                    U"開催日の設定が違います。正しくは0912.12"},
                      SelectionCase{"the date needs its point", U"1", U"091212", U"NA",
                                    U"開催日の設定が違います。正しくは0912.12"},
                      SelectionCase{"jump race", U"2", U"0912.12", U"NA",
                                    U"そのレースは障碍競走です。他のレースを選んでください。"},
                      SelectionCase{"newcomers", U"3", U"0912.12", U"NA",
                                    U"新馬戦は予想できません。他のレースを選んでください。"}),
    [](const auto& info) { return std::to_string(info.index); });

// The status line joins the race number, class, name, the surface symbol with the distance in
// metres (1600M) and the runner count.
TEST(RaceSelection, TakesTheRaceValuesAndShowsThemOnTheStatusLine) {
    const auto race = select_race(meeting_races(), RaceBoxes{U"11", U"0912.12", U"NA"});
    ASSERT_TRUE(race.ok());
    EXPECT_EQ(race->analysis_date, U"0912.12");
    EXPECT_EQ(race->race_no, U"11");
    EXPECT_EQ(race->surface_symbol, U"*");
    EXPECT_EQ(race->distance_text, U"16");
    EXPECT_EQ(race->runner_count, 18);
    EXPECT_EQ(race->info.race_name, U"ターコイ　　　　");
    EXPECT_EQ(race->info.class_text, U"OP");
    EXPECT_EQ(race->info.course_loop, U"外");
    EXPECT_EQ(race->info.rail_setting, U"B ");
    EXPECT_EQ(base::to_utf8(analysis_status(*race)),
              "第11レース  （OP）ターコイ　　　　*1600M  18頭出走  分析中・・・");

    // The race number is taken as stored with its leading zero turned into a blank, so it shows "
    // 1", not "01".
    const auto first = select_race(meeting_races(), RaceBoxes{U"1", U"0912.12", U"NA"});
    ASSERT_TRUE(first.ok());
    EXPECT_EQ(first->race_no, U" 1");  // the leading 0 shows as a blank
}

// The short line holds only the course and date. Race 1, before it, is still found. Race 11, after
// it, is not, so the scan stops at the short line instead of skipping it.
TEST(RaceSelection, AShortLineEndsTheScan) {
    std::vector<Text> races = meeting_races();
    races.insert(races.begin() + 1, U"NA091212");
    EXPECT_TRUE(select_race(races, RaceBoxes{U"1", U"0912.12", U"NA"}).ok());
    EXPECT_FALSE(select_race(races, RaceBoxes{U"11", U"0912.12", U"NA"}).ok());
}

// A field of 21 runners is refused with a message naming 20 runners. A list of 100 matching lines
// is refused too, though its first line is race 1.
TEST(RaceSelection, RefusesListsAndFieldsBeyondWhatItHolds) {
    std::vector<Text> races = meeting_races();
    races.back() = race_line(U"NA", U"091212", U"11", U"ターコイ", U"OP", U"*", 16, 21);
    const auto crowded = select_race(races, RaceBoxes{U"11", U"0912.12", U"NA"});
    ASSERT_FALSE(crowded.ok());
    EXPECT_NE(crowded.message().find(U"20頭"), Text::npos);

    std::vector<Text> long_list(100, meeting_races()[0]);
    EXPECT_FALSE(select_race(long_list, RaceBoxes{U"1", U"0912.12", U"NA"}).ok());
}

// Only race numbers 1 to 12 pass. An empty box counts as out of range.
TEST(RaceSelection, RaceNumbersZeroAndAboveTwelveAreNotTaken) {
    EXPECT_FALSE(race_number_in_range(U""));
    EXPECT_FALSE(race_number_in_range(U"0"));
    EXPECT_FALSE(race_number_in_range(U"13"));
    EXPECT_TRUE(race_number_in_range(U"1"));
    EXPECT_TRUE(race_number_in_range(U"12"));
}

// The expected texts are what read_training_reports gives for the previous, interim and current
// reports.
struct TrainingCase {
    const char* what;
    Text tail;  // the card line from character 31
    Text prev;
    Text mid;
    Text now;
};
void PrintTo(const TrainingCase& c, std::ostream* os) {
    *os << c.what;
}

class TrainingReportsOfALine : public ::testing::TestWithParam<TrainingCase> {};

// The first 30 characters come from a real card line, so only the training tail differs between
// cases.
TEST_P(TrainingReportsOfALine, AreCutMarkedAndSetOff) {
    const TrainingCase& c = GetParam();
    const TrainingReports reports =
        read_training_reports(card_line(U"NA", U"01", 1, U"アイウ").substr(0, 30) + c.tail);
    EXPECT_EQ(base::to_utf8(reports.prev), base::to_utf8(c.prev));
    EXPECT_EQ(base::to_utf8(reports.mid), base::to_utf8(c.mid));
    EXPECT_EQ(base::to_utf8(reports.now), base::to_utf8(c.now));
}

// The tail reads #first%interim$current then an optional digit. The cases show the digit turning
// into a mark on the current text: 1 ☆, 2 ＄, 3 ▼, 4 ○, 5 ▽. Two blanks go in before the last four
// characters (abcd gives "  abcd", abcdefg gives "abc  defg"). A text shorter than four
// characters, or one that is empty, reads 記録なし. With neither % nor $, even the first text reads
// 記録なし.
INSTANTIATE_TEST_SUITE_P(
    Cases, TrainingReportsOfALine,
    ::testing::Values(
        TrainingCase{"all three", U"#坂路で軽め　馬なり%ウッドで一杯 $併せ馬で先着　動き上々2",
                     U"坂路で軽め  　馬なり", U"ウッ  ドで一杯", U"併せ馬で先着　  動き上々＄"},
        TrainingCase{"marks 1 to 5", U"#abcd%efgh$ijklm5", U"  abcd", U"  efgh", U"i  jklm▽"},
        TrainingCase{"no first text", U"##%efgh$ijklm1", U"記録なし", U"  efgh", U"i  jklm☆"},
        // "$" without "%": the interim report is the first d-1 characters after "$".
        TrainingCase{"dollar only", U"#abcdefg$hijklmnopq3", U"abc  defg", U"hijk  lmno",
                     U"hijklm  nopq▼"},
        TrainingCase{"neither", U"#abcdefg", U"記録なし", U"記録なし", U"記録なし"},
        // "%" without "$": the interim report runs to the end; this week's is missing.
        TrainingCase{"percent only", U"#abcdefg%hijklmn", U"abc  defg", U"hij  klmn", U"記録なし"},
        TrainingCase{"short texts", U"#ab%cd$efg", U"記録なし", U"記録なし", U"記録なし"},
        TrainingCase{"four characters", U"#ab%cd$efgh", U"記録なし", U"記録なし", U"  efgh"},
        TrainingCase{"back-to-back run cut",
                     U"#abcd%連闘のため調整程度　軽めの内容で十分です$ijklm4", U"  abcd",
                     U"連闘のため調整程度　軽め  の内容で", U"i  jklm○"}),
    [](const auto& info) { return std::to_string(info.index); });

// Only lines of race 01 are taken, in order. Blank lines and the race 02 line are passed over.
TEST(RunnerCardReading, TakesTheRaceLinesInOrderUpToTheRunnerCount) {
    const std::vector<Text> lines = {
        card_line(U"NA", U"01", 1, U"イチバンボシ"),
        U"",
        card_line(U"NA", U"02", 1, U"ニバンボシ"),
        U"",
        card_line(U"NA", U"01", 2, U"サンバンボシ", U"545", U"幸英明"),
        U"",
        card_line(U"NA", U"01", 3, U"ヨンバンボシ"),
        U"",
    };
    RunnerCard card;
    // The third value, 2, stops the reading after two runners, though a third race 01 line
    // follows. The weight 545 reads as 54.5, and names are padded to ten characters.
    EXPECT_EQ(read_runners(card, lines, CardReading{1, 800, 2, true}), 2);
    EXPECT_EQ(card.at(1).runner_name, U"イチバンボシ    ");
    EXPECT_EQ(card.at(2).runner_name, U"サンバンボシ    ");
    EXPECT_EQ(card.at(2).runner_weight, U"54.5");
    EXPECT_EQ(card.at(2).runner_jockey, U"幸英明");
    EXPECT_EQ(card.at(2).training_now, U"併せ馬で先着　  動き上々＄");
    EXPECT_TRUE(card.at(3).runner_name.empty());

    RunnerCard limited;
    // The second value caps the count as well: 1 reads one runner, and 0 reads none.
    EXPECT_EQ(read_runners(limited, lines, CardReading{1, 1, 3, true}), 1);
    RunnerCard none;
    EXPECT_EQ(read_runners(none, lines, CardReading{1, 0, 3, true}), 0);

    RunnerCard virtual_card;
    // With the last value false the names are still read, but training_now stays empty.
    read_runners(virtual_card, lines, CardReading{1, 20, 3, false});
    EXPECT_EQ(virtual_card.at(3).runner_name, U"ヨンバンボシ    ");
    EXPECT_TRUE(virtual_card.at(3).training_now.empty());
}

// Runners match by their first ten characters, and the first saved record with those characters
// wins. Here that is first, not second.
TEST(RunnerCardRecords, TakesTheFirstRecordOfTheNameOrAPlaceholder) {
    race_fixtures::Horse first;
    first.name = U"アイウエオカキクケコサ";
    first.overall = U" 990";
    race_fixtures::Horse second = first;
    second.name = U"アイウエオカキクケコシ";  // the same first ten characters
    second.overall = U"1010";
    race_fixtures::Horse other;
    other.name = U"ベツノウマ";
    horsedb::HorseTable horses;
    ASSERT_TRUE(horses.append(other.record()).ok());
    ASSERT_TRUE(horses.append(first.record()).ok());
    ASSERT_TRUE(horses.append(second.record()).ok());

    RunnerCard card;
    card.at(1).runner_name = U"アイウエオカキクケコ";
    card.at(2).runner_name = U"ミトウロク     ";
    card.at(3).runner_name = U"ベツノウマ     ";
    // The label is the record's name, blanks, then the runner's number. A name with no record gets
    // a placeholder record, "00*00/00" followed by the name padded to twelve characters.
    attach_records(card, horses, horses.horse_count(), 3);
    EXPECT_EQ(card.at(1).runner_record.text(), first.record().text());
    EXPECT_EQ(card.at(1).runner_label, U"アイウエオカキクケコサ   1");
    EXPECT_EQ(card.at(2).runner_record.text(), U"00*00/00ミトウロク       ");
    EXPECT_EQ(card.at(2).runner_label, U"ミトウロク         2");
    EXPECT_EQ(card.at(3).runner_record.text(), other.record().text());

    // A virtual race searches only the horses saved before its own were added.
    RunnerCard saved;
    saved.at(1).runner_name = U"アイウエオカキクケコ";
    // With a count of 1, only the first saved horse (other) is searched, so the runner gets a
    // placeholder even though its record is stored later.
    attach_records(saved, horses, 1, 1);
    EXPECT_EQ(saved.at(1).runner_record.text(), U"00*00/00アイウエオカキクケコ  ");
}

}  // namespace
}  // namespace turvane::race
