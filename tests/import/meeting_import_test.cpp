// DEN_LOAD on a Program over a scratch data folder: what it sets on the main screen, and every
// refusal, each leaving RACENAME.BAS and DENMA.BAS as they were (but for the course without a
// race, which empties RACENAME.BAS).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_screen.hpp"
#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "demo/provider_writer.hpp"
#include "import/import_steps.hpp"
#include "import/meeting_import.hpp"
#include "import/scenario_meetings.hpp"
#include "support/case_text.hpp"
#include "support/program_fixture.hpp"

namespace turvane::import {
namespace {

using base::Text;

// Contents put into both output files before each test, so a refused import shows as both files
// still holding them; the card's second line is empty.
constexpr char kOldRaceNames[] = "OLD RACENAME\r\n";
constexpr char kOldCard[] = "OLD DENMA\r\n\r\n";

// SetUp writes the fixture's meeting day as qd3 provider files, so each test starts with the lists
// in place and the old contents in both output files.
class MeetingImportTest : public ::testing::Test {
  protected:
    void SetUp() override { write_day(testing::meeting_day(), ProviderKind::qd3); }

    // Deleting the two qd3 lists first means a day written as qd2 leaves no qd3 lists from SetUp
    // in the folder. The ASSERT only returns from this helper, so a failed write still lets the
    // test run on.
    void write_day(const std::vector<demo::ProviderRace>& day, ProviderKind kind) {
        std::filesystem::remove(f.folder() / "qel_den1.qd3");
        std::filesystem::remove(f.folder() / "qel_den2.qd3");
        ASSERT_TRUE(demo::write_provider_files(f.program->data(), day, kind).ok());
        // The import chooses its reader from this setting, so it is kept equal to the kind just
        // written; the value 0 names no kind and is refused.
        f.program->settings.provider_format = static_cast<int>(kind);
        put("RACENAME.BAS", kOldRaceNames);
        put("DENMA.BAS", kOldCard);
    }
    void put(const std::string& name, const std::string& bytes) {
        ASSERT_TRUE(base::write_bytes_atomic(f.folder() / name, bytes).ok());
    }
    // An absent file reads as "(missing)", so a comparison with expected contents fails showing
    // that word.
    std::string file(const std::string& name) {
        return base::read_bytes(f.folder() / name).value_or("(missing)");
    }
    // The import reads the course from Text2, and focus returns there when the course is empty or
    // has no races.
    void choose_course(const Text& course) { app::set_box_text(*f.program, U"Text2", course); }
    const Text& status() { return f.program->form1.status.text(); }
    const Text& box(const char32_t* name) { return f.program->form1.controls.at(name).text; }

    void expect_files_untouched() {
        EXPECT_EQ(file("RACENAME.BAS"), kOldRaceNames);
        EXPECT_EQ(file("DENMA.BAS"), kOldCard);
    }

    turvane::testing::ProgramFixture f;
};

// Text3 and Picture1 are set beforehand so the test can see the import overwrite the one and hide
// the other.
TEST_F(MeetingImportTest, SetsTheDayFromTheRaceListAndKeepsTheLineCountOfAllCourses) {
    app::set_box_text(*f.program, U"Text3", U"3");
    choose_course(U"NA");
    f.program->form1.controls.at(U"Picture1").visible = true;
    DEN_LOAD_click(*f.program);

    // Text1 and the saved date text both take the day in the YYMM.DD shape the box holds when the
    // window opens.
    EXPECT_EQ(box(U"Text1"), U"0912.20");
    EXPECT_EQ(f.program->settings.race_date_text, U"0912.20");
    EXPECT_EQ(box(U"Text3"), U"2");
    EXPECT_EQ(box(U"Text5"), U"2");
    EXPECT_EQ(box(U"Text6"), U"2");
    EXPECT_EQ(f.program->settings.going, U"2");
    EXPECT_EQ(f.program->form1.focus, U"Text4");
    EXPECT_FALSE(f.program->form1.controls.at(U"Picture1").visible);
    // Eight runners in the runner list, six of them Nakayama's.
    EXPECT_EQ(f.program->settings.card_line_count, 8.0f);
    // card_line_count counts runner lines of every course, while DENMA.BAS holds only the chosen
    // course: twelve lines with the second blank, beside four race lines in RACENAME.BAS.
    const auto lines = base::split_lines(file("DENMA.BAS"));
    EXPECT_EQ(lines.size(), 12u);
    EXPECT_TRUE(lines[1].empty());
    EXPECT_EQ(base::split_lines(file("RACENAME.BAS")).size(), 4u);
}

TEST_F(MeetingImportTest, ImportingTheOtherCourseReplacesBothFiles) {
    // The course is typed in lower case and still matched: both race lines begin with the
    // upper-case code, then digits ending in the race number.
    choose_course(U"ha");
    DEN_LOAD_click(*f.program);
    const auto races = base::split_lines(file("RACENAME.BAS"));
    ASSERT_EQ(races.size(), 2u);
    EXPECT_EQ(base::decode_cp932(races[0]).substr(0, 10), U"HA09122001");
    EXPECT_EQ(base::decode_cp932(races[1]).substr(0, 10), U"HA09122002");
    EXPECT_EQ(base::split_lines(file("DENMA.BAS")).size(), 4u);
}

// With Text2 left empty the import stops with both files untouched and focus on the course box.
TEST_F(MeetingImportTest, EmptyCourseBoxAsksForTheCourse) {
    DEN_LOAD_click(*f.program);
    EXPECT_EQ(status(), U"競馬場名を入力して、やり直してください。");
    EXPECT_EQ(f.program->form1.focus, U"Text2");
    expect_files_untouched();
}

// The refusal text comes from the program's message data under kNoProviderKind, so the test
// compares with the same lookup instead of a literal.
TEST_F(MeetingImportTest, NoProviderKindIsRefused) {
    choose_course(U"NA");
    f.program->settings.provider_format = 0;
    DEN_LOAD_click(*f.program);
    EXPECT_EQ(status(), f.program->data().in_message(kNoProviderKind));
    expect_files_untouched();
}

// Run for both kinds. The qd2 message lacks the closing full-width stop of the qd3 one, and each
// pass empties RACENAME.BAS while DENMA.BAS keeps the old card and the line count drops to zero.
TEST_F(MeetingImportTest, CourseWithoutRacesEmptiesTheRaceListOnly) {
    for (const ProviderKind kind : {ProviderKind::qd3, ProviderKind::qd2}) {
        write_day(testing::meeting_day(), kind);
        choose_course(U"KY");
        DEN_LOAD_click(*f.program);
        EXPECT_EQ(status(), kind == ProviderKind::qd3
                                ? U"その競馬場のデータはありません。正しい場名を入力してください。"
                                : U"その競馬場のデータはありません。正しい場名を入力してください");
        EXPECT_EQ(f.program->form1.focus, U"Text2");
        EXPECT_EQ(file("RACENAME.BAS"), "");
        EXPECT_EQ(file("DENMA.BAS"), kOldCard);
        EXPECT_EQ(f.program->settings.card_line_count, 0.0f);
        // Clears the course box so the next kind's pass starts as SetUp left it.
        choose_course(U"");
    }
}

// Only the qd3 runner list is deleted; the race list SetUp wrote is still there.
TEST_F(MeetingImportTest, MissingRunnerListIsRefused) {
    std::filesystem::remove(f.folder() / "qel_den2.qd3");
    choose_course(U"NA");
    DEN_LOAD_click(*f.program);
    // The message names the folder the program reads, not the program's default.
    EXPECT_EQ(status(), U"出走馬ファイル（den2）が見つかりません。\r\nQELのden1,den2ファイルを " +
                            base::from_utf8(f.folder().string()) +
                            U" にセットして、やり直してください。");
    expect_files_untouched();
    EXPECT_EQ(box(U"Text1"), U"YYMM.DD");  // as the window opened
}

// A day of `races` races of Nakayama, the last with `runners` runners.
std::vector<demo::ProviderRace> sized_day(int races, int runners) {
    // Every race but the last has one runner, so the runner list holds races - 1 + runners lines:
    // 2 races with 800 runners give 801. Race numbers go through k % 100, so race 100 is numbered
    // 0.
    std::vector<demo::ProviderRace> day;
    for (int k = 1; k <= races; ++k) {
        demo::ProviderRace race;
        race.race_no = k % 100;
        race.runners.resize(k == races ? static_cast<std::size_t>(runners) : 1u);
        for (auto& runner : race.runners) {
            runner.horse.name = U"ウマ";
        }
        day.push_back(race);
    }
    return day;
}

// taken is whether the import should accept the day. refusal is the expected status when it does
// not, and null when taken.
struct CapacityCase {
    const char* name;
    int races;
    int runners;
    bool taken;
    const char32_t* refusal;
};

// Lets gtest print a failing case as its name rather than as its raw bytes.
void PrintTo(const CapacityCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class MeetingCapacityTest : public MeetingImportTest,
                            public ::testing::WithParamInterface<CapacityCase> {};

TEST_P(MeetingCapacityTest, RefusedBeyondTheTablesWithNothingWritten) {
    const CapacityCase c = GetParam();
    write_day(sized_day(c.races, c.runners), ProviderKind::qd3);
    choose_course(U"NA");
    DEN_LOAD_click(*f.program);
    // An accepted day ends with the prompt for a race number and one RACENAME.BAS line per race.
    if (c.taken) {
        EXPECT_EQ(status(), U"レース番号を指定してＲを押してください。（出馬表必要ならクリック）");
        EXPECT_EQ(base::split_lines(file("RACENAME.BAS")).size(),
                  static_cast<std::size_t>(c.races));
    } else {
        EXPECT_EQ(status(), c.refusal);
        expect_files_untouched();
        EXPECT_EQ(f.program->settings.card_line_count, 0.0f);
    }
}

// Each limit is tried on both sides: 99 races pass and 100 are refused; 2 races with 799 runners
// make 800 runner lines and pass, while 800 runners make 801 and are refused. The callback gives
// each case its name in test ids.
INSTANTIATE_TEST_SUITE_P(
    Limits, MeetingCapacityTest,
    ::testing::Values(
        CapacityCase{"Races99", 99, 1, true, nullptr},
        CapacityCase{"Races100", 100, 1, false,
                     U"その競馬場のレース数が99を超えています。\r\nQELのden1ファイルを確かめて、"
                     U"やり直してください。"},
        CapacityCase{"RunnerLines800", 2, 799, true, nullptr},
        CapacityCase{"RunnerLines801", 2, 800, false,
                     U"出走馬ファイルの行数が800を超えています。\r\nQELのden2ファイルを確かめて、"
                     U"やり直してください。"}),
    [](const auto& info) { return std::string(info.param.name); });

// A surface of '2' on an ordinary race is refused, and the message gives the race number in two
// digits.
TEST_F(MeetingImportTest, SurfaceOtherThanTurfOrDirtIsRefusedUnlessJump) {
    auto day = testing::meeting_day();
    day[2].surface = '2';  // Nakayama R2
    write_day(day, ProviderKind::qd3);
    choose_course(U"NA");
    DEN_LOAD_click(*f.program);
    EXPECT_EQ(status(),
              U"第02Ｒの芝・ダートの区分（2）が読み取れません。\r\nQELのden1ファイルを"
              U"確かめて、やり直してください。");
    expect_files_untouched();

    day[2].surface = '1';
    day[5].surface = '2';  // the jump race: its surface is the jump symbol whatever the digit
    write_day(day, ProviderKind::qd3);
    DEN_LOAD_click(*f.program);
    const auto races = base::split_lines(file("RACENAME.BAS"));
    ASSERT_EQ(races.size(), 4u);
    // The surface symbol stands as the 24th character of the jump race's line, the fourth line in
    // RACENAME.BAS.
    EXPECT_EQ(base::decode_cp932(races[3]).substr(23, 1), U"\\");
}

}  // namespace
}  // namespace turvane::import
