// The results import: the race row, the new slot and when it goes in, and SEISEKI's refusals on a
// Program over a scratch data folder, each leaving UDATA.BAS as it was.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_screen.hpp"
#include "base/text_file.hpp"
#include "demo/provider_writer.hpp"
#include "import/import_steps.hpp"
#include "import/results_import.hpp"
#include "support/case_text.hpp"
#include "support/program_fixture.hpp"

namespace turvane::import {
namespace {

using base::Text;
using horsedb::HorseRecord;
using horsedb::RunSlot;

// The expected rows trace race_row: course 05 becomes NA and course 12 a different two-character
// mark, followed by the race number and the four-character short name. Index 8 holds S for a named
// race with a blank grade, a blank for an unnamed one and B for grade 1. Both rows end in twenty
// asterisks.
TEST(RaceRowTest, Layout) {
    RaceResultLine race;
    race.course = U"05";
    race.race_no = U"09";
    race.named = true;
    race.race_short_name = U"ホープ ";
    race.grade = U" ";
    race.surface = U"1";
    race.distance = U"20";
    race.field_size = U"16";
    race.pace = U"1";
    race.going = U"0";
    EXPECT_EQ(race_row(race), U"NA09ホープ S*2016M0********************");

    race.named = false;
    race.surface = U"0";
    race.pace = U"7";
    race.course = U"12";
    EXPECT_EQ(race_row(race),
              U"地A09ホープ  /20167"
              U"0********************");
    race.grade = U"1";
    EXPECT_EQ(race_row(race).substr(8, 1), U"B");
}

// A result line for race 9 at course 05 in which only the finish position varies. The horse and
// rival names come padded to different widths.
RunnerResultLine runner(const char32_t* finish) {
    RunnerResultLine r;
    r.course = U"05";
    r.race_no = U"09";
    r.race_date = U"20091227";
    r.horse_number = U"01";
    r.horse_name = U"ブエナビスタ      ";
    r.rival_name = U"ブエナビスタ    ";
    r.weight_carried = U"550";
    r.body_weight = U"452";
    r.jockey_short = U"ヨコヤ";
    r.popularity = U"01";
    r.finish_position = finish;
    r.race_time = U"2015";
    r.margin = U"150";
    r.extra_code3 = U"000";
    r.last3f = U"340";
    r.early_position = U"45";
    r.alt_early_position = U"03";
    r.late_position = U"04";
    r.path_code = U"2";
    return r;
}

// A race row followed by the winner's name and then the second's, each padded to ten characters.
constexpr char32_t kRow[] = U"NA09ホープ S*2016M0ウイナー      セカンド      ";

TEST(ResultSlotTest, RivalIsTheWinnerOrForTheWinnerTheSecond) {
    // The eight-digit race date appears in the slot in the short form the run slots use, and the
    // rival for the winner is the second name in the row.
    EXPECT_EQ(result_slot(runner(U"01"), kRow).text,
              U"NA0912.27*2020155504501160134004"
              U"52セカンド      150 ****ヨコヤSM000ホープ 04201$$$$$$$$$$$");
    EXPECT_EQ(result_slot(runner(U"02"), kRow).rival_name(), U"ウイナー      ");
    // Margins uncapped and corners above 40 as delivered, unlike the horse data import.
    EXPECT_EQ(result_slot(runner(U"02"), kRow).margin(), U"150 ");
    EXPECT_EQ(result_slot(runner(U"02"), kRow).early_position(), U"45");
    // An early position of 00 makes the slot take the alternative early position instead.
    RunnerResultLine no_early = runner(U"03");
    no_early.early_position = U"00";
    EXPECT_EQ(result_slot(no_early, kRow).early_position(), U"03");
}

// Builds an 80-character head and ten run slots. Slot 1 gets the argument's date and slots 2 to 10
// get older dates whose digit is i % 10, so slot 10 gets 0; the latest run is therefore slot 1.
HorseRecord horse_with_latest(const char32_t* date) {
    Text text(80, U'-');
    for (int i = 1; i <= 10; ++i) {
        RunSlot slot = RunSlot::empty();
        slot.set_race_date(i == 1 ? Text(date) : U"0901." + Text(1, U'0' + i % 10) + U"0");
        text += slot.text;
    }
    return HorseRecord{text};
}

struct PushCase {
    const char32_t* latest;
    const char32_t* result;
    bool pushed;
};

void PrintTo(const PushCase& c, std::ostream* out) {
    test_support::describe(out, c.latest, c.result, c.pushed);
}

class PushResultTest : public ::testing::TestWithParam<PushCase> {};

// A push puts the new slot first, moves slots 1 to 9 down one and drops slot 10, keeping the
// record at 880 characters. A refused push must leave the record as it was.
TEST_P(PushResultTest, OnlyNewerThanTheLatestRun) {
    const PushCase c = GetParam();
    HorseRecord record = horse_with_latest(c.latest);
    const HorseRecord before = record;
    RunSlot slot = RunSlot::empty();
    slot.set_race_date(c.result);
    EXPECT_EQ(push_result(record, slot), c.pushed);
    if (c.pushed) {
        EXPECT_EQ(record.text().size(), 880u);
        EXPECT_EQ(record.slot(1), slot);
        for (int i = 2; i <= 10; ++i) {
            EXPECT_EQ(record.slot(i), before.slot(i - 1));
        }
    } else {
        EXPECT_EQ(record, before);
    }
}

// A result on the latest date or an older one is refused and a newer one goes in. A latest date
// that cannot be read does not block a push.
INSTANTIATE_TEST_SUITE_P(Dates, PushResultTest,
                         ::testing::Values(PushCase{U"0912.20", U"0912.20", false},
                                           PushCase{U"0912.20", U"0912.27", true},
                                           PushCase{U"0912.27", U"0912.20", false},
                                           // Years compare by value: 00-09 is never after 90-99.
                                           PushCase{U"9912.26", U"0001.05", false},
                                           PushCase{U"???????", U"0912.27", true}));

// After the first push the new slot is the latest, so the same slot on the same date is refused.
TEST(PushResultTest, SameRunIsNotPushedTwice) {
    HorseRecord record = horse_with_latest(U"0912.20");
    RunSlot slot = RunSlot::empty();
    slot.set_race_date(U"0912.27");
    EXPECT_TRUE(push_result(record, slot));
    EXPECT_FALSE(push_result(record, slot));
}

// Each test gets its own scratch data folder from ProgramFixture. day_of writes the horse file and
// the provider files there, so it must run before SEISEKI_click.
class ResultsImportTest : public ::testing::Test {
  protected:
    // A registered horse with one run, and a day of `races` races in which it runs the first.
    void day_of(int races) {
        // 8 + 12 + 60 gives the 80-character head before the run slots, with the name in the
        // twelve characters after the first eight.
        Text record = U"--------" + base::pad_right(U"トウロク", 12) + Text(60, U'*');
        RunSlot run = RunSlot::empty();
        // The stored run is older than the date put in the box below, so race 1's result counts as
        // newer and can be pushed.
        run.set_race_date(U"0912.01");
        record += run.text;
        for (int i = 2; i <= 10; ++i) {
            record += RunSlot::empty().text;
        }
        f.write("UDATA.BAS", {record});
        std::vector<demo::ProviderRace> day;
        for (int k = 1; k <= races; ++k) {
            demo::ProviderRace race;
            race.race_no = k;
            race.name = U"レース";
            race.outcome = demo::RaceOutcome{};
            demo::ProviderRunner r;
            // Only race 1's runner carries the registered name; the others carry a name with no
            // record.
            r.horse.name = k == 1 ? U"トウロク" : U"ベツノウマ";
            r.result = demo::RunnerResult{.race_time = 950};
            race.runners.push_back(r);
            day.push_back(race);
        }
        ASSERT_TRUE(demo::write_provider_files(f.program->data(), day, ProviderKind::qd3).ok());
        // The format and the date box have to agree with the files written above. Each refusal
        // case breaks exactly one of these inputs.
        f.program->settings.provider_format = 3;
        app::set_box_text(*f.program, U"Text1", U"0912.27");
    }
    std::string horse_file() {
        // A missing file reads as a fixed placeholder, so the before-and-after comparisons still
        // run.
        return base::read_bytes(f.folder() / "UDATA.BAS").value_or("(missing)");
    }
    const Text& status() { return f.program->form1.status.text(); }

    turvane::testing::ProgramFixture f;
};

TEST_F(ResultsImportTest, FiftyRacesAreTakenAndTheSameResultsTwiceChangeNothing) {
    day_of(50);
    const std::string before = horse_file();
    SEISEKI_click(*f.program);
    const std::string once = horse_file();
    EXPECT_NE(once, before);
    EXPECT_NE(status().find(U"\r\n 50個の成績データを馬データベースに追加しました。 "), Text::npos);
    // The second click with the same files must leave the horse file unchanged byte for byte,
    // since push_result refuses a run on the latest date.
    SEISEKI_click(*f.program);
    EXPECT_EQ(horse_file(), once);
}

struct RefusalCase {
    const char* name;
    const char32_t* status;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class ResultsRefusalTest : public ResultsImportTest,
                           public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ResultsRefusalTest, NothingWritten) {
    const std::string which = GetParam().name;
    // Every case starts from a valid day and breaks one input: a removed provider file, a date one
    // character too long, no provider format, or one race over the limit of 50.
    day_of(which == "FiftyOneRaces" ? 51 : 1);
    if (which == "NoRaceResults") {
        std::filesystem::remove(f.folder() / "qel_sei1.qd3");
    } else if (which == "NoRunnerResults") {
        std::filesystem::remove(f.folder() / "qel_sei2.qd3");
    } else if (which == "DateBox") {
        app::set_box_text(*f.program, U"Text1", U"0912.277");
    } else if (which == "NoProviderKind") {
        f.program->settings.provider_format = 0;
    }
    const std::string before = horse_file();
    SEISEKI_click(*f.program);
    // A message naming the data folder names the one in use.
    EXPECT_EQ(status(), f.program->data().in_message(GetParam().status));
    EXPECT_EQ(horse_file(), before);
    if (which == "DateBox") {
        EXPECT_EQ(f.program->form1.focus, U"Text1");
    }
}

// One message serves both missing result files.
constexpr char32_t kNoResults[] =
    U"適合する成績ファイルが見つかりません\r\n成績ファイルを正しくセットして、やり直してください。";

INSTANTIATE_TEST_SUITE_P(
    Refusals, ResultsRefusalTest,
    ::testing::Values(
        RefusalCase{"NoRaceResults", kNoResults}, RefusalCase{"NoRunnerResults", kNoResults},
        RefusalCase{"DateBox", kDateError}, RefusalCase{"NoProviderKind", kNoProviderKind},
        RefusalCase{"FiftyOneRaces",
                    U"成績ファイルのレース数が50を超えています。\r\n成績ファイルを確かめ"
                    U"て、やり直してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turvane::import
