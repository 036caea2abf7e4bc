// The "R" button on a data folder: an analysis shown and ended, each refusal with its status and
// nothing else changed, the printouts, the notebook marker, the race card limit and the virtual
// race.
#include <gtest/gtest.h>

#include <tuple>

#include "app/main_screen.hpp"
#include "base/cp932.hpp"
#include "race/follow_up_menu.hpp"
#include "race/keibaplay.hpp"
#include "race/prediction_csv.hpp"
#include "race/prediction_table.hpp"
#include "race/second_opinion_view.hpp"
#include "race_fixtures.hpp"
#include "shell/events.hpp"
#include "support/temp_folder.hpp"

namespace turvane::race {
namespace {

using screen::WindowId;

// Answers from a list; at the follow-up menu it first copies the table as the screen shows it.
class MenuPrompts final : public screen::PromptSource {
  public:
    explicit MenuPrompts(std::vector<Text> answers = {}) : answers_(std::move(answers)) {}
    void watch(const app::Program* program) { program_ = program; }
    screen::PromptAnswer ask(const screen::PromptRequest& request) override {
        requests.push_back(request);
        if (program_ != nullptr) {
            surfaces.push_back(program_->form1.surface.dump());
        }
        if (request.title == kFollowUpTitle && program_ != nullptr) {
            const app::Form1& form = program_->form1;
            title = form.title_line;
            status_at_menu = form.status.text();
            rows.clear();
            for (const app::ResultRow& row : form.rows) {
                if (row.visible) {
                    rows.push_back(row);
                }
            }
        }
        if (answers_.empty()) {
            return Text();
        }
        Text answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    std::vector<screen::PromptRequest> requests;
    std::vector<std::vector<Text>> surfaces;  // Form1's text when each prompt came
    Text title;
    Text status_at_menu;
    std::vector<app::ResultRow> rows;

  private:
    std::vector<Text> answers_;
    const app::Program* program_ = nullptr;
};

class Keibaplay : public ::testing::Test {
  protected:
    void SetUp() override { race_fixtures::Meeting().write(folder.path()); }

    app::Program& open(std::vector<Text> answers = {}) {
        prompts = std::make_unique<MenuPrompts>(std::move(answers));
        program =
            std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder.path()),
                                                         .clock = &clock,
                                                         .prompts = prompts.get(),
                                                         .printer = &printer,
                                                         .log = &log});
        prompts->watch(program.get());
        return *program;
    }
    // The boxes as a user leaves them: date, course, going and the race number.
    app::Program& ready(TextView race, TextView date = U"0912.12", TextView course = U"NA",
                        std::vector<Text> answers = {}) {
        app::Program& p = open(std::move(answers));
        shell::change_text(p, WindowId::Form1, U"Text1", Text(date));
        shell::change_text(p, WindowId::Form1, U"Text2", Text(course));
        shell::change_text(p, WindowId::Form1, U"Text3", U"2");
        shell::change_text(p, WindowId::Form1, U"Text4", Text(race));
        return p;
    }
    void click_r() { shell::click(*program, WindowId::Form1, U"KEIBAPLAY"); }

    test_support::TempFolder folder;
    base::FixedClock clock{base::CalendarDate{2009, 12, 12}};
    screen::RecordingPrinterSink printer;
    screen::RecordingEventLog log;
    std::unique_ptr<MenuPrompts> prompts;
    std::unique_ptr<app::Program> program;
};

// The time text of a row, as the wide cell shows it ("  1分36秒3").
Text row_time(const app::ResultRow& row) {
    const std::size_t at = row.wide.find(U'分');
    return row.wide.substr(at - 2, 8);
}

TEST_F(Keibaplay, ShowsTheRaceInPredictedOrderAndEndsOnAnEmptyAnswer) {
    app::Program& p = ready(U"5");
    click_r();

    ASSERT_EQ(prompts->requests.size(), 1u);
    // A listed race has a second opinion, which the menu names.
    EXPECT_EQ(prompts->requests[0].message, kFollowUpWithOpinionMessage);
    EXPECT_EQ(base::to_utf8(prompts->status_at_menu),
              "第 5レース  （OP）ターコイ　　　　*1600M  6頭出走  分析中・・・");
    EXPECT_EQ(
        base::to_utf8(prompts->title).substr(0, 60),
        base::to_utf8(U"    第 5R　　(OP)  ターコイ　　　　   *1600M (外B )       馬場状態 =2")
            .substr(0, 60));
    ASSERT_EQ(prompts->rows.size(), 6u);
    for (std::size_t i = 1; i < prompts->rows.size(); ++i) {
        EXPECT_LE(base::compare_text(row_time(prompts->rows[i - 1]), row_time(prompts->rows[i])), 0)
            << i;
    }
    // The horse missing from the horse file has no estimate and comes last.
    EXPECT_NE(prompts->rows.back().narrow.find(U"ミトウロク"), Text::npos);
    EXPECT_NE(prompts->rows.back().wide.find(U"?分??秒?"), Text::npos);
    // The strongest horse is first.
    EXPECT_NE(prompts->rows.front().narrow.find(U"チャーリーボーイ"), Text::npos);
    // The notebook marks the horse that has an entry.
    for (const app::ResultRow& row : prompts->rows) {
        const bool noted = row.narrow.find(U"ブラボーラン") != Text::npos;
        EXPECT_EQ(row.wide.size() >= 2 && row.wide.substr(row.wide.size() - 2) == U" ☆", noted)
            << base::to_utf8(row.narrow);
    }

    // The end of the analysis.
    for (const app::ResultRow& row : p.form1.rows) {
        EXPECT_FALSE(row.visible);
    }
    EXPECT_FALSE(p.form1.table_labels_visible);
    EXPECT_EQ(p.form1.controls.at(U"Text4").text, U"");
    EXPECT_EQ(p.form1.focus, U"Text4");
    EXPECT_TRUE(p.form1.surface.lines().empty());
    EXPECT_EQ(p.settings.race_no, U" 5");
    EXPECT_EQ(p.settings.runner_count, 6);
    EXPECT_EQ(p.settings.analysis_date, U"0912.12");
    EXPECT_TRUE(printer.documents.empty());
}

TEST_F(Keibaplay, AViewShowsTheTableAgain) {
    // The reference races, their closing prompt, then the menu over the table again.
    ready(U"7", U"0912.12", U"NA", {U"R", U""});
    click_r();
    EXPECT_EQ(prompts->requests.size(), 3u);
    ASSERT_EQ(prompts->rows.size(), 4u);
    EXPECT_NE(base::to_utf8(prompts->title).find("/1200M (内  )"), std::string::npos);
}

TEST_F(Keibaplay, AnEmptyGoingIsTakenAsNormal) {
    app::Program& p = open();
    shell::change_text(p, WindowId::Form1, U"Text1", U"0912.12");
    shell::change_text(p, WindowId::Form1, U"Text2", U"NA");
    shell::change_text(p, WindowId::Form1, U"Text4", U"5");
    ASSERT_EQ(p.settings.going, U"");
    click_r();
    EXPECT_EQ(p.settings.going, U"2");
    EXPECT_NE(prompts->title.find(U"馬場状態 =2 "), Text::npos);
}

TEST_F(Keibaplay, ASecondRaceShowsOnlyItsOwnRunners) {
    app::Program& p = ready(U"5");
    click_r();
    ASSERT_EQ(prompts->rows.size(), 6u);
    shell::change_text(p, WindowId::Form1, U"Text4", U"7");
    click_r();
    ASSERT_EQ(prompts->rows.size(), 4u);
    EXPECT_NE(prompts->rows[0].narrow.find(U"ダートキング"), Text::npos);
    EXPECT_EQ(p.settings.runner_count, 4);
    EXPECT_EQ(p.settings.surface_symbol, U"/");
}

struct RefusalCase {
    const char* what;
    Text race;
    Text date;
    Text course;
    const char* removed_file;
    Text status;  // empty: only the focus moves
};
void PrintTo(const RefusalCase& c, std::ostream* os) {
    *os << c.what;
}

class KeibaplayRefusal : public Keibaplay, public ::testing::WithParamInterface<RefusalCase> {};

auto settings_of(const app::DaySettings& s) {
    return std::make_tuple(s.race_date_text, s.analysis_date, s.course_code, s.going, s.race_no,
                           s.surface_symbol, s.distance_text, s.runner_count, s.card_line_count);
}

TEST_P(KeibaplayRefusal, LeavesItsStatusAndChangesNothingElse) {
    const RefusalCase& c = GetParam();
    if (c.removed_file != nullptr) {
        std::filesystem::remove(folder / c.removed_file);
    }
    app::Program& p = ready(c.race, c.date, c.course);
    p.form1.focus = U"KEIBAPLAY";
    p.form1.status.set(U"before");
    p.form1.surface.print({U"before"});
    const auto settings_before = settings_of(p.settings);
    const auto surface_before = p.form1.surface.dump();

    click_r();
    EXPECT_EQ(base::to_utf8(p.form1.status.text()),
              base::to_utf8(
                  c.status.empty()
                      ? Text(U"レース番号を指定してＲを押してください。（出馬表必要ならクリック）")
                      : p.data().in_message(c.status)));  // naming the folder in use
    EXPECT_EQ(p.form1.focus, c.status.empty() ? U"Text4" : U"KEIBAPLAY");
    EXPECT_TRUE(settings_of(p.settings) == settings_before);
    EXPECT_EQ(p.form1.surface.dump(), surface_before);
    EXPECT_EQ(p.horses.horse_count(), 0u);
    EXPECT_TRUE(prompts->requests.empty());
    EXPECT_FALSE(p.form1.table_labels_visible);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeibaplayRefusal,
    ::testing::Values(
        RefusalCase{"race 0", U"0", U"0912.12", U"NA", nullptr, U""},
        RefusalCase{"race 13", U"13", U"0912.12", U"NA", nullptr, U""},
        RefusalCase{"no race", U"6", U"0912.12", U"NA", nullptr,
                    U"そのレースのデータはありません。他のレースを選んでください。"},
        RefusalCase{"course", U"5", U"0912.12", U"TO", nullptr,
                    U"開催場の設定が違います。正しくは NA"},
        RefusalCase{"date", U"5", U"0912.13", U"NA", nullptr,
                    U"開催日の設定が違います。正しくは0912.12"},
        RefusalCase{"jump race", U"2", U"0912.12", U"NA", nullptr,
                    U"そのレースは障碍競走です。他のレースを選んでください。"},
        RefusalCase{"newcomers", U"3", U"0912.12", U"NA", nullptr,
                    U"新馬戦は予想できません。他のレースを選んでください。"},
        RefusalCase{
            "no race list", U"5", U"0912.12", U"NA", "RACENAME.BAS",
            U"レース一覧ファイル RACENAME.BAS が見つかりません。開催データを読み込んでください。"},
        RefusalCase{"no race card", U"5", U"0912.12", U"NA", "DENMA.BAS",
                    U"出馬表ファイル DENMA.BAS が見つかりません。開催データを読み込んでください。"},
        RefusalCase{"no horse file", U"5", U"0912.12", U"NA", "UDATA.BAS",
                    U"馬データファイルが見つかりません\r\nUDATA.bas を \\TURVA "
                    U"にセットして、やり直してください。"}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(Keibaplay, PrintsTheRaceCardAndThePredictionOnceWhenTheBoxIsTicked) {
    app::Program& p = ready(U"5", U"0912.12", U"NA", {U"x"});
    shell::click(p, WindowId::Form1, U"Check1");
    ASSERT_TRUE(p.form1.controls.at(U"Check1").checked);
    click_r();

    // One document: the race card, then the prediction.
    ASSERT_EQ(printer.documents.size(), 1u);
    EXPECT_FALSE(p.form1.controls.at(U"Check1").checked);
    EXPECT_EQ(p.form1.controls.at(U"Check1").back_colour, 14);

    const std::vector<Text> card = screen::dump_document(printer.documents[0]);
    const std::string card_text = [&] {
        std::string all;
        for (const Text& line : card) {
            all += base::to_utf8(line) + "\n";
        }
        return all;
    }();
    EXPECT_NE(card_text.find(
                  "NA  0912.12    第 5レース  (OP)  ターコイ　　　　 *1600M 外B    出走は 6 頭"),
              std::string::npos)
        << card_text;
    EXPECT_NE(card_text.find("F=サイアー"), std::string::npos);
    EXPECT_NE(card_text.find(std::string(190, '=')), std::string::npos);
    // Six runners, all in gates of their own.
    std::size_t rules = 0;
    for (const Text& line : card) {
        rules += line.find(Text(188, U'-')) != Text::npos ? 1 : 0;
    }
    EXPECT_EQ(rules, 5u);

    const std::size_t prediction = card_text.find("着順予想  (状態 =2  展開 =");
    EXPECT_GT(prediction, card_text.find(std::string(190, '=')));
    EXPECT_NE(prediction, std::string::npos);
    EXPECT_NE(card_text.find("ブラボーラン", prediction), std::string::npos);
}

TEST_F(Keibaplay, ReadsTheRaceCardAsItStandsWithoutAMeetingImport) {
    app::Program& p = ready(U"5");
    ASSERT_EQ(p.settings.card_line_count, 0);
    auto analysis = prepare_analysis(p);
    ASSERT_TRUE(analysis.ok());
    EXPECT_EQ(analysis->card.at(1).runner_name, U"アルファスター   ");
    EXPECT_EQ(analysis->card.at(6).runner_name, U"ミトウロク     ");

    // After an import the count of its lines limits the runners read.
    p.settings.card_line_count = 2;
    auto limited = prepare_analysis(p);
    ASSERT_TRUE(limited.ok());
    EXPECT_EQ(limited->card.at(2).runner_name, U"ブラボーラン    ");
    EXPECT_EQ(limited->card.at(3).runner_name, U"");
    EXPECT_EQ(limited->card.at(3).runner_record.text(), U"00*00/00" + Text(12, U' '));
}

TEST_F(Keibaplay, RacesADirtSprintOnItsOwnColumns) {
    app::Program& p = ready(U"7");
    auto analysis = prepare_analysis(p);
    ASSERT_TRUE(analysis.ok());
    EXPECT_EQ(p.settings.surface_symbol, U"/");
    ASSERT_EQ(analysis->order.size(), 4u);
    // The dirt horses are rated on dirt; the turf horse has no dirt run and the horse missing from
    // the file has none at all.
    EXPECT_NE(analysis->time(1).time_text, kNoTimeText);
    EXPECT_NE(analysis->time(2).time_text, kNoTimeText);
    EXPECT_EQ(analysis->time(4).time_text, kNoTimeText);
    EXPECT_EQ(analysis->order.back(), 4);
}

// The virtual race is race 11 of its own card file; the day's card and the prediction log, which
// feeds the scorecard, are left as they were.
TEST_F(Keibaplay, AVirtualRaceTakesRace11OfItsOwnCardAndEndsTheMode) {
    const std::string day_card = folder.read("DENMA.BAS");
    race_fixtures::write_file(folder / "VRACE.BAS",
                              {race_fixtures::card_line(U"NA", U"11", 1, U"エコーバレー"),
                               race_fixtures::card_line(U"NA", U"11", 2, U"アルファスター")});
    app::Program& p = ready(U"11");
    p.settings.vr_mode = 1;
    p.settings.runner_count = 2;
    p.settings.vr_distance = U"20";
    p.settings.vr_surface = U"*";
    p.settings.vr_saved_horse_count = 7;
    click_r();

    EXPECT_NE(prompts->title.find(U"仮想競走"), Text::npos);
    EXPECT_NE(prompts->title.find(U"*2000M"), Text::npos);
    ASSERT_EQ(prompts->rows.size(), 2u);
    EXPECT_EQ(p.settings.vr_mode, 0);
    bool ended = false;
    for (const Text& line : log.lines) {
        ended = ended || line == U"status Form1: 仮想レースは終了しました。";
    }
    EXPECT_TRUE(ended);
    EXPECT_EQ(folder.read("DENMA.BAS"), day_card);
    EXPECT_FALSE(std::filesystem::exists(folder / "predictions"));
}

bool any_line_holds(const std::vector<Text>& lines, TextView text) {
    for (const Text& line : lines) {
        if (line.find(text) != Text::npos)
            return true;
    }
    return false;
}

// The line that names the horse, empty when none does.
Text line_naming(const std::vector<Text>& lines, TextView name) {
    for (const Text& line : lines) {
        if (line.find(name) != Text::npos)
            return base::trim(line);
    }
    return {};
}

// Number 11 was scratched: every runner after it keeps the number of its card line in the table,
// the printouts, the export and the runner menu, never its place on the card.
TEST_F(Keibaplay, ShowsTheCardsOwnHorseNumbersAfterAScratch) {
    const std::vector<std::pair<int, Text>> runners = {
        {9, U"アルファスター"},  {10, U"ブラボーラン"}, {12, U"チャーリーボーイ"},
        {13, U"デルタフォース"}, {14, U"エコーバレー"}, {15, U"ミトウロク"}};
    std::vector<Text> card;
    for (const auto& [number, name] : runners) {
        card.push_back(race_fixtures::card_line(U"NA", U"05", number, name));
    }
    race_fixtures::write_file(folder / "DENMA.BAS", card);

    // Number 12 shows チャーリーボーイ (third on the card), 11 an empty record, 9 the first runner.
    app::Program& p = ready(U"5", U"0912.12", U"NA", {U"12", U"11", U"9", U"", U""});
    // The export of the prediction.
    auto analysis = prepare_analysis(p);
    ASSERT_TRUE(analysis.ok());
    const base::CsvTable csv =
        prediction_csv(p.settings, false, prediction_rows(p, *analysis, false));
    ASSERT_EQ(csv.rows.size(), 6u);
    for (const std::vector<Text>& row : csv.rows) {
        for (const auto& [number, name] : runners) {
            if (row[5] == name) {
                EXPECT_EQ(row[4], base::from_utf8(std::to_string(number))) << base::to_utf8(name);
            }
        }
    }

    shell::click(p, WindowId::Form1, U"Check1");
    click_r();

    // The table.
    ASSERT_EQ(prompts->rows.size(), 6u);
    for (const app::ResultRow& row : prompts->rows) {
        for (const auto& [number, name] : runners) {
            if (row.narrow.find(name) != Text::npos) {
                EXPECT_EQ(row.wide.substr(0, 3),
                          base::pad_left(race_fixtures::digits(number, 2, U' '), 3))
                    << base::to_utf8(name);
            }
        }
    }

    // The race card and the prediction printouts.
    ASSERT_EQ(printer.documents.size(), 1u);
    const std::vector<Text> printed = screen::dump_document(printer.documents[0]);
    const std::size_t prediction_at = [&] {
        for (std::size_t i = 0; i < printed.size(); ++i) {
            if (printed[i].find(U"着順予想") != Text::npos)
                return i;
        }
        return printed.size();
    }();
    ASSERT_LT(prediction_at, printed.size());
    const std::vector<Text> card_print(printed.begin(),
                                       printed.begin() + static_cast<long>(prediction_at));
    const std::vector<Text> prediction_print(printed.begin() + static_cast<long>(prediction_at),
                                             printed.end());
    EXPECT_EQ(base::left(line_naming(card_print, U"チャーリーボーイ"), 2), U"12");
    EXPECT_EQ(base::left(line_naming(card_print, U"ミトウロク"), 2), U"15");
    // The number column follows the name.
    const Text predicted = line_naming(prediction_print, U"チャーリーボーイ");
    const std::size_t after_name = predicted.find(U"チャーリーボーイ") + 8;
    EXPECT_EQ(base::left(base::trim(predicted.substr(after_name)), 3), U"12 ")
        << base::to_utf8(predicted);

    // The runner menu.
    ASSERT_GE(prompts->surfaces.size(), 4u);
    EXPECT_TRUE(any_line_holds(prompts->surfaces[1], U"チャーリーボーイ"));
    EXPECT_FALSE(any_line_holds(prompts->surfaces[1], U"デルタフォース"));
    EXPECT_FALSE(any_line_holds(prompts->surfaces[2], U"チャーリーボーイ"));
    EXPECT_FALSE(any_line_holds(prompts->surfaces[2], U"デルタフォース"));
    EXPECT_TRUE(any_line_holds(prompts->surfaces[2], U"総合=   芝=   ダ="));
    EXPECT_TRUE(any_line_holds(prompts->surfaces[3], U"アルファスター"));
}

// A race the race card has no runner line for, and a race list line whose date is no date, are
// refused with a message that says so: no table of nameless runners, no bytes of the damaged line
// on the status line as a course or a date.

// A race whose runner lines in the race card do not match the race list, and a race list line
// whose date is no date, are refused with a message that says so: no table of nameless runners, no
// bytes of the damaged line on the status line as a course or a date.
TEST_F(Keibaplay, AnEmptyRaceCardOrADamagedRaceListIsRefusedPlainly) {
    race_fixtures::Meeting meeting;
    std::vector<Text> card_without_race_5;
    for (const Text& line : meeting.race_card()) {
        if (base::mid(line, 3, 2) != U"05")
            card_without_race_5.push_back(line);
    }
    std::vector<Text> damaged_list = meeting.race_list;
    for (Text& line : damaged_list) {
        if (base::mid(line, 9, 2) == U"05")
            line.replace(2, 6, U"\x1b[2J\x01!");
    }
    struct Case {
        const char* file;
        std::vector<Text> lines;
        Text status;
    };
    // A card with a runner of race 5 too few (as a virtual race once left it), or of another
    // course, is not the race the list describes.
    std::vector<Text> card_one_short;
    bool dropped = false;
    std::vector<Text> card_other_course;
    for (const Text& line : meeting.race_card()) {
        const bool race_5 = base::mid(line, 3, 2) == U"05";
        if (!race_5 || dropped) {
            card_one_short.push_back(line);
        }
        dropped = dropped || race_5;
        card_other_course.push_back(race_5 ? U"TO" + line.substr(2) : line);
    }
    const Text mismatch =
        U"出馬表ファイル DENMA.BAS の出走馬がレース一覧と合いません。開催データ↑を押して"
        U"読み込み直してください。";
    const Case cases[] = {
        {"DENMA.BAS", card_without_race_5, mismatch},
        {"DENMA.BAS", card_one_short, mismatch},
        {"DENMA.BAS", card_other_course, mismatch},
        {"RACENAME.BAS", damaged_list,
         U"レース一覧ファイル RACENAME.BAS が正しくありません。開催データを読み込み直して"
         U"ください。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        meeting.write(folder.path());
        race_fixtures::write_file(folder / c.file, c.lines);
        app::Program& p = ready(U"5");
        const auto settings_before = settings_of(p.settings);
        click_r();
        EXPECT_EQ(base::to_utf8(p.form1.status.text()), base::to_utf8(c.status));
        EXPECT_TRUE(settings_of(p.settings) == settings_before);
        EXPECT_EQ(p.horses.horse_count(), 0u);
        EXPECT_TRUE(prompts->requests.empty());
        EXPECT_FALSE(p.form1.table_labels_visible);
    }
}

}  // namespace
}  // namespace turvane::race
