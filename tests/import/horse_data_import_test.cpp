// K_UMALOAD on a Program over a scratch data folder: which record each delivered horse lands in
// (never in the record of a horse whose name it only begins), a horse delivered twice, the ID file
// made or reduced, and the refusals, each leaving UDATA.BAS and UID.BAS as they were.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/main_screen.hpp"
#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "demo/provider_writer.hpp"
#include "import/horse_data_import.hpp"
#include "import/import_steps.hpp"
#include "support/case_text.hpp"
#include "support/program_fixture.hpp"

namespace turvane::import {
namespace {

using base::Text;

// A registered horse: a computed header and one run, as the database holds it after a
// recomputation.
Text registered(const Text& name, const Text& birth_yy = U"06") {
    Text record =
        U" 1* 1/ 0" + base::pad_right(name, 12) + Text(42, U'*') + U" 900  900    0 Y" + birth_yy;
    record +=
        U"TO0911.29*24224557003011807345"
        U"0480" +
        base::pad_right(U"ライバル", 10) + U"012 1012ヨコヤAM000ジャパン02101" + Text(11, U'$');
    for (int i = 2; i <= 10; ++i) {
        record += Text(80, U'?');
    }
    EXPECT_EQ(record.size(), 880u);
    return record;
}

Text id_of(const Text& name, const Text& birth_yy, const Text& graded) {
    Text record = base::pad_right(name, 12) + Text(36, U' ') + U"0.03" + birth_yy + U"ヤマダ" +
                  graded + Text(22, U'*');
    EXPECT_EQ(record.size(), 80u);
    return record;
}

demo::ProviderRunner runner_of(const Text& name, int runs) {
    demo::ProviderRunner r;
    r.horse.name = name;
    r.horse.sire = U"チチ";
    r.horse.dam = U"ハハ";
    r.horse.dam_sire = U"ハハノチチ";
    r.horse.trainer = U"ヤマダタロウ";
    for (int k = 0; k < runs; ++k) {
        demo::HorseRun run;
        run.date = {2009, 12, 6 - k};
        r.recent_runs.push_back(run);
    }
    return r;
}

class HorseDataImportTest : public ::testing::Test {
  protected:
    void deliver(const std::vector<demo::ProviderRunner>& runners) {
        demo::ProviderRace race;
        race.runners = runners;
        ASSERT_TRUE(demo::write_provider_files(f.program->data(), {race}, ProviderKind::qd3).ok());
        f.program->settings.provider_format = 3;
        app::set_box_text(*f.program, U"Text1", U"0912.20");
    }
    void registered_horses(const std::vector<Text>& records) { f.write("UDATA.BAS", records); }
    void registered_ids(const std::vector<Text>& records) { f.write("UID.BAS", records); }
    std::vector<Text> lines(const std::string& name) {
        return base::read_lines(f.folder() / name).value_or(std::vector<Text>{U"(missing)"});
    }
    std::string bytes(const std::string& name) {
        return base::read_bytes(f.folder() / name).value_or("(missing)");
    }
    const Text& status() { return f.program->form1.status.text(); }

    turvane::testing::ProgramFixture f;
};

// The fault this guards: comparing only as many characters as the delivered name has would take
// the new horse アレ for the registered アレナリア and overwrite her record and ID.
TEST_F(HorseDataImportTest, NewHorseWhoseNameBeginsARegisteredNameIsAddedApart) {
    registered_horses({registered(U"アレナリア")});
    registered_ids({id_of(U"アレナリア", U"06", U"1")});
    deliver({runner_of(U"アレ", 2)});
    K_UMALOAD_click(*f.program);

    const auto horses = lines("UDATA.BAS");
    ASSERT_EQ(horses.size(), 2u);
    EXPECT_EQ(horses[0], registered(U"アレナリア"));
    EXPECT_EQ(horses[1].substr(8, 12), U"アレ          ");
    const auto ids = lines("UID.BAS");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[0], id_of(U"アレナリア", U"06", U"1"));
    EXPECT_EQ(ids[1].substr(0, 12), U"アレ          ");
}

TEST_F(HorseDataImportTest, NewHorseWhoseNameARegisteredNameBeginsIsAddedApart) {
    registered_horses({registered(U"アレ")});
    registered_ids({id_of(U"アレ", U"07", U"0")});
    deliver({runner_of(U"アレナリア", 1)});
    K_UMALOAD_click(*f.program);

    const auto horses = lines("UDATA.BAS");
    ASSERT_EQ(horses.size(), 2u);
    EXPECT_EQ(horses[0], registered(U"アレ"));
    EXPECT_EQ(horses[1].substr(8, 12), U"アレナリア       ");
    EXPECT_EQ(lines("UID.BAS").size(), 2u);
}

TEST_F(HorseDataImportTest, KnownHorseIsRebuiltInPlace) {
    registered_horses({registered(U"アレナリア"), registered(U"アレ")});
    registered_ids({id_of(U"アレナリア", U"06", U"1"), id_of(U"アレ", U"07", U"1")});
    deliver({runner_of(U"アレ", 1)});
    K_UMALOAD_click(*f.program);

    const auto horses = lines("UDATA.BAS");
    ASSERT_EQ(horses.size(), 2u);
    EXPECT_EQ(horses[0], registered(U"アレナリア"));
    EXPECT_EQ(horses[1].substr(0, 20), U"--------アレ          ");
    // The delivered run, then the horse's own older run.
    EXPECT_EQ(horses[1].substr(82, 7), U"0912.06");
    EXPECT_EQ(horses[1].substr(162, 7), U"0911.29");
    const auto ids = lines("UID.BAS");
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_EQ(ids[1].substr(0, 12), U"アレ          ");
    EXPECT_EQ(ids[1].substr(54, 4), U"ヤマダ0");
}

TEST_F(HorseDataImportTest, HorseDeliveredTwiceIsAddedTwiceWithOneIdRecord) {
    registered_horses({registered(U"アレナリア")});
    registered_ids({});
    demo::ProviderRunner second = runner_of(U"ダブル", 2);
    second.recent_runs[1].grade = '2';
    deliver({runner_of(U"ダブル", 1), second});
    K_UMALOAD_click(*f.program);

    const auto horses = lines("UDATA.BAS");
    ASSERT_EQ(horses.size(), 3u);
    EXPECT_EQ(horses[1].substr(8, 12), U"ダブル         ");
    EXPECT_EQ(horses[2].substr(8, 12), U"ダブル         ");
    EXPECT_FALSE(horses[1].substr(160, 80) == horses[2].substr(160, 80));
    const auto ids = lines("UID.BAS");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].substr(57, 1), U"1");  // the second occurrence's graded run
}

TEST_F(HorseDataImportTest, MissingIdFileIsMade) {
    registered_horses({registered(U"アレナリア")});
    deliver({runner_of(U"アレ", 1)});
    K_UMALOAD_click(*f.program);
    const auto ids = lines("UID.BAS");
    ASSERT_EQ(ids.size(), 1u);
    EXPECT_EQ(ids[0].size(), 80u);
    EXPECT_NE(status().find(U"（既存の馬データ数は 1 IDデータ数は 0）"), Text::npos);
}

TEST_F(HorseDataImportTest, StatusNamesTheMeetingAndTheCounts) {
    registered_horses({registered(U"アレナリア")});
    registered_ids({id_of(U"アレナリア", U"06", U"1")});
    deliver({runner_of(U"アレ", 1)});
    K_UMALOAD_click(*f.program);
    const Text expected_start =
        U"09年12月20日の出走馬のデータを読み込み、馬データベースを更新します。\r\n"
        U"（既存の馬データ数は 1 IDデータ数は 1）";
    EXPECT_EQ(status().substr(0, expected_start.size()), expected_start);
    EXPECT_EQ(f.program->horses.horse_count(), 2u);
}

// The ID file holds `count` records: the named ones, then horses born in 93, which every
// reduction drops.
std::vector<Text> id_file_of(std::size_t count, const std::vector<Text>& named) {
    std::vector<Text> ids = named;
    while (ids.size() < count) {
        ids.push_back(id_of(U"ロウバ", U"93", U"1"));
    }
    return ids;
}

TEST_F(HorseDataImportTest, IdFileBeyondNineteenThousandIsReducedFirst) {
    registered_horses({registered(U"アレナリア")});
    const std::vector<Text> named = {id_of(U"アレナリア", U"06", U"1"),
                                     id_of(U"ロクサイ", U"01", U"0"),
                                     id_of(U"ジュウショウ", U"01", U"1")};
    registered_ids(id_file_of(19001, named));
    deliver({runner_of(U"アレ", 1)});
    app::set_box_text(*f.program, U"Text1", U"1001.10");
    K_UMALOAD_click(*f.program);

    const auto ids = lines("UID.BAS");
    ASSERT_EQ(ids.size(), 3u);
    EXPECT_EQ(ids[0], named[0]);
    EXPECT_EQ(ids[1], named[2]);
    EXPECT_EQ(ids[2].substr(0, 12), U"アレ          ");
    bool reduced = false;
    for (const Text& line : f.log.lines) {
        reduced = reduced || line == U"status Form1: IDファイルを減量しました。現データ数は 2";
    }
    EXPECT_TRUE(reduced);
}

TEST_F(HorseDataImportTest, IdFileOfNineteenThousandIsNotReduced) {
    registered_horses({registered(U"アレナリア")});
    registered_ids(id_file_of(19000, {id_of(U"アレナリア", U"06", U"1")}));
    deliver({runner_of(U"アレ", 1)});
    K_UMALOAD_click(*f.program);
    EXPECT_EQ(lines("UID.BAS").size(), 19001u);
}

// The horse file is written before the course data computation runs, so a computation that
// cannot start is told after the import's own message and the import still ends.
TEST_F(HorseDataImportTest, ComputationThatCannotStartIsToldAfterTheImport) {
    registered_horses({registered(U"アレナリア")});
    registered_ids({});
    std::vector<Text> calendar;
    for (int month = 1; month <= 12; ++month) {
        calendar.push_back(base::pad_right(
            (month < 10 ? U"0" : U"") + base::from_utf8(std::to_string(month)) + U"NA", 20, U'#'));
    }
    f.write("KALENDAR.BAS", calendar);
    f.write("CD01.BAS", std::vector<Text>(901, U"0901.01NA 58.00 59.50"));
    deliver({runner_of(U"アレ", 1)});
    K_UMALOAD_click(*f.program);
    EXPECT_EQ(lines("UDATA.BAS").size(), 2u);
    const Text end = U"）\r\nコースデータ数が限界に接近！\r\n次の作業を選んでください。";
    ASSERT_GE(status().size(), end.size());
    EXPECT_EQ(status().substr(status().size() - end.size()), end);
}

struct RefusalCase {
    const char* name;
    const char32_t* status;
};

void PrintTo(const RefusalCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class HorseDataRefusalTest : public HorseDataImportTest,
                             public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(HorseDataRefusalTest, NothingWritten) {
    const std::string which = GetParam().name;
    std::vector<Text> horses = {registered(U"アレナリア")};
    if (which == "TooManyHorses") {
        horses.resize(kHorseImportLimit + 1, registered(U"ウマ"));
    }
    registered_horses(horses);
    registered_ids({id_of(U"アレナリア", U"06", U"1")});
    deliver({runner_of(U"アレ", 1)});
    if (which == "DateBox") {
        app::set_box_text(*f.program, U"Text1", U"0912.2");
    } else if (which == "NoHorseData") {
        std::filesystem::remove(f.folder() / "qel_uma.qd3");
    } else if (which == "NoProviderKind") {
        f.program->settings.provider_format = 0;
    } else if (which == "FolderInTheWayOfTheIdFile") {
        // The new horses are never written without their IdRecords.
        std::filesystem::remove(f.folder() / "UID.BAS");
        std::filesystem::create_directory(f.folder() / "UID.BAS");
    }
    const std::string horse_file = bytes("UDATA.BAS");
    const std::string id_file = bytes("UID.BAS");
    K_UMALOAD_click(*f.program);
    // A message naming the data folder names the one in use.
    EXPECT_EQ(status(), f.program->data().in_message(GetParam().status));
    EXPECT_TRUE(bytes("UDATA.BAS") == horse_file);
    EXPECT_EQ(bytes("UID.BAS"), id_file);
    if (which == "DateBox") {
        EXPECT_EQ(f.program->form1.focus, U"Text1");
    }
}

INSTANTIATE_TEST_SUITE_P(
    Refusals, HorseDataRefusalTest,
    ::testing::Values(RefusalCase{"DateBox", kDateError},
                      RefusalCase{"TooManyHorses",
                                  U"馬データ数が限界に近づいています。減量してください。"},
                      RefusalCase{"NoHorseData", U"qel_umaファイルが見つかりません"},
                      RefusalCase{"NoProviderKind", kNoProviderKind},
                      RefusalCase{"FolderInTheWayOfTheIdFile",
                                  U"UID.BAS に書き込めません（同じ名前のフォルダがあります）。"}),
    [](const auto& info) { return std::string(info.param.name); });

// 11500 horses pass the check, but a horse data file of more new horses than the table holds
// beyond them is refused whole: no horse is cut off and no file half updated.
TEST_F(HorseDataImportTest, NewHorsesBeyondTheTableAreRefusedWhole) {
    registered_horses(std::vector<Text>(kHorseImportLimit, registered(U"ウマ")));
    registered_ids({});
    std::vector<demo::ProviderRunner> runners;
    for (int k = 0; k < 501; ++k) {
        runners.push_back(runner_of(U"シンバ" + base::from_utf8(std::to_string(k)), 0));
    }
    deliver(runners);
    const std::string horse_file = bytes("UDATA.BAS");
    K_UMALOAD_click(*f.program);
    EXPECT_EQ(status(),
              U"馬データが容量(12000頭)に達しました。データ管理画面でUD(馬データ)"
              U"削除を実行してください。");
    EXPECT_TRUE(bytes("UDATA.BAS") == horse_file);
    EXPECT_EQ(bytes("UID.BAS"), "");
}

}  // namespace
}  // namespace turvane::import
