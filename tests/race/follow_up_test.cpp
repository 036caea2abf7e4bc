// The follow-up menu of an analysis: which answers lead where, the runner detail by horse number,
// the relatives list and its paging, and the views on Form7 returning to the table.
#include <gtest/gtest.h>

#include "race/follow_up_menu.hpp"
#include "race/keibaplay.hpp"
#include "race/relatives_list.hpp"
#include "race/second_opinion_view.hpp"
#include "race_fixtures.hpp"
#include "shell/events.hpp"
#include "support/program_fixture.hpp"
#include "support/temp_folder.hpp"

namespace turvane::race {
namespace {

using screen::WindowId;

// The answer names a horse number; with number 11 scratched, 12 is the eleventh runner of the
// card and 11 names none.
TEST(FollowUpMenu, RunnerPositionOfAnAnswer) {
    Analysis analysis;
    analysis.runner_count = 17;
    // A line without a number is taken at its card position.
    analysis.card.at(1).horse_number = U"  ";
    for (int p = 2; p <= 17; ++p) {
        const int number = p < 11 ? p : p + 1;
        analysis.card.at(p).horse_number =
            Text(number < 10 ? U"0" : U"") + base::plain_text(static_cast<float>(number));
    }
    struct Case {
        const char32_t* answer;
        int position;
    };
    const Case cases[] = {
        {U"3", 3},
        {U"10", 10},
        {U"11", 0},
        {U"12", 11},
        {U"17", 16},
        {U"18", 17},
        {U"19", 0},
        {U"0", 0},
        {U"X", 0},
        {U"", 0},
        {U" 5", 5},
        {U"2.5", 2},
        {U"3.5", 4},
        {U"-1", 0},
        {U"1K", 1},
        {U"K", 0},
        {U"R", 0},
        {U"C", 0},
        {U"05", 5},
        {U"１", 0},
        {U"4294967299", 0},
        {U"-2147483649", 0},
        {U"99999999999999999999", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(
            position_of_number(analysis.card, analysis.runner_count, asked_horse_number(c.answer)),
            c.position)
            << base::to_utf8(c.answer);
    }
}

// What the user saw when a prompt came.
struct Seen {
    Text title;
    Text message;
    std::vector<Text> form1;
    bool table = false;
    bool form7 = false;
    Text form7_caption;
    std::vector<Text> form7_lines;
};

std::vector<Text> trimmed(const screen::TextSurface& surface) {
    std::vector<Text> lines;
    for (const Text& line : surface.dump()) {
        lines.push_back(base::trim_right(line));
    }
    return lines;
}

bool holds(const std::vector<Text>& lines, TextView text) {
    for (const Text& line : lines) {
        if (line.find(text) != Text::npos) {
            return true;
        }
    }
    return false;
}

class SeeingPrompts final : public screen::PromptSource {
  public:
    SeeingPrompts(std::vector<Text> answers, const app::Program*& program)
        : answers_(std::move(answers)), program_(program) {}
    screen::PromptAnswer ask(const screen::PromptRequest& request) override {
        Seen s;
        s.title = request.title;
        s.message = request.message;
        s.form1 = trimmed(program_->form1.surface);
        s.table = program_->form1.table_labels_visible;
        s.form7 = program_->form7.visible;
        s.form7_caption = program_->form7.caption;
        s.form7_lines = trimmed(program_->form7.surface);
        seen.push_back(std::move(s));
        if (answers_.empty()) {
            return Text();
        }
        Text answer = answers_.front();
        answers_.erase(answers_.begin());
        return answer;
    }
    std::vector<Seen> seen;

  private:
    std::vector<Text> answers_;
    const app::Program*& program_;
};

class FollowUp : public ::testing::Test {
  protected:
    void SetUp() override { race_fixtures::Meeting().write(folder.path()); }

    // Analyses race 5 (six runners; the sixth is not in the horse file) with the answers given.
    app::Program& analyse(std::vector<Text> answers, TextView race = U"5") {
        prompts = std::make_unique<SeeingPrompts>(std::move(answers), watched);
        program =
            std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder.path()),
                                                         .clock = &clock,
                                                         .prompts = prompts.get(),
                                                         .printer = &printer,
                                                         .log = &log});
        watched = program.get();
        shell::change_text(*program, WindowId::Form1, U"Text1", U"0912.12");
        shell::change_text(*program, WindowId::Form1, U"Text2", U"NA");
        shell::change_text(*program, WindowId::Form1, U"Text3", U"2");
        shell::change_text(*program, WindowId::Form1, U"Text4", Text(race));
        shell::click(*program, WindowId::Form1, U"KEIBAPLAY");
        return *program;
    }
    std::vector<Text> kinds() const {
        std::vector<Text> out;
        for (const Seen& s : prompts->seen) {
            // A listed race's menu names the second opinion too.
            const bool menu =
                s.message == kFollowUpMessage || s.message == kFollowUpWithOpinionMessage;
            out.push_back(menu                              ? Text(U"menu")
                          : s.message == kRunnerMenuMessage ? Text(U"runner")
                                                            : s.title);
        }
        return out;
    }

    test_support::TempFolder folder;
    base::FixedClock clock{base::CalendarDate{2009, 12, 12}};
    screen::RecordingPrinterSink printer;
    screen::RecordingEventLog log;
    const app::Program* watched = nullptr;
    std::unique_ptr<SeeingPrompts> prompts;
    std::unique_ptr<app::Program> program;
};

std::vector<Text> texts(std::initializer_list<const char32_t*> items) {
    return std::vector<Text>(items.begin(), items.end());
}

TEST_F(FollowUp, AHorseNumberIsACardPositionWithItsTrainingReports) {
    // Card position 2 is ブラボーラン, whose rating puts it elsewhere in the table.
    analyse({U"2", U"", U""});
    ASSERT_EQ(kinds(), texts({U"menu", U"runner", U"menu"}));
    const Seen& runner = prompts->seen[1];
    EXPECT_FALSE(runner.table);
    EXPECT_TRUE(holds(runner.form1, U"ブラボーラン"));
    EXPECT_TRUE(holds(runner.form1, U"☆0911.22 3*16NA"));  // its notebook entry
    const TrainingReports reports =
        read_training_reports(race_fixtures::card_line(U"NA", U"05", 2, U"ブラボーラン"));
    ASSERT_NE(reports.prev, kNoRecord);
    EXPECT_TRUE(holds(runner.form1, U"  前回調教　　" + reports.prev));
    EXPECT_TRUE(holds(runner.form1, U"  中間調教　　" + reports.mid));
    EXPECT_TRUE(holds(runner.form1, U"  今回調教　　" + reports.now));
    // Enter brings the table back.
    EXPECT_TRUE(prompts->seen[2].table);
    EXPECT_FALSE(holds(prompts->seen[2].form1, U"前回調教"));
}

TEST_F(FollowUp, AnyPositionUpTo18WhateverTheField) {
    // Number 17 of six runners: the display of an empty record.
    analyse({U"17", U"19", U"", U""});
    ASSERT_EQ(kinds(), texts({U"menu", U"runner", U"runner", U"menu"}));
    const Seen& empty = prompts->seen[1];
    EXPECT_FALSE(empty.table);
    EXPECT_TRUE(holds(empty.form1, U"総合=   芝=   ダ="));
    EXPECT_TRUE(holds(empty.form1, U"   　特記事項無し"));
    EXPECT_TRUE(holds(empty.form1, U"  今回調教"));
    // 19 names no horse number: the screen stays as it was.
    EXPECT_EQ(prompts->seen[2].form1, empty.form1);
}

TEST_F(FollowUp, AnAnswerNamingNoRunnerGoesToTheRunnerMenuAtOnce) {
    analyse({U"x", U"", U""});
    ASSERT_EQ(kinds(), texts({U"menu", U"runner", U"menu"}));
    EXPECT_TRUE(prompts->seen[1].table);
    EXPECT_EQ(prompts->seen[1].form1, prompts->seen[0].form1);
}

TEST_F(FollowUp, TheRunnerMenuTakesAnotherNumberAndTheRelativesList) {
    analyse({U"1", U"4", U"k", U"", U""});
    ASSERT_EQ(kinds(), texts({U"menu", U"runner", U"runner", U"runner", U"menu"}));
    EXPECT_TRUE(holds(prompts->seen[1].form1, U"アルファスター"));
    EXPECT_TRUE(holds(prompts->seen[2].form1, U"チャーリーボーイ"));
    // The relatives of number 4 (third on the card); every horse of the fixture has the same dam.
    const Seen& relatives = prompts->seen[3];
    EXPECT_TRUE(holds(relatives.form1, U"　★ 母馬がダム          である馬"));
    EXPECT_TRUE(holds(relatives.form1,
                      U"　☆ チャーリーボーイ    と父馬と母の父馬(ダムサイアー      )が同じ馬"));
}

TEST_F(FollowUp, RAndCShowForm7AndReturnToTheTable) {
    app::Program& p = analyse({U"r", U"", U"C", U"", U""});
    ASSERT_EQ(kinds(), texts({U"menu", U"レース分析", U"menu", U"レース分析", U"menu"}));
    const Seen& references = prompts->seen[1];
    EXPECT_TRUE(references.form7);
    EXPECT_EQ(references.form7_caption, U"参考レース実績");
    // The runners' ＮＨＫマ runs of last month share one key.
    EXPECT_TRUE(holds(references.form7_lines, U"ＮＨＫマ"));
    EXPECT_TRUE(prompts->seen[2].table);
    EXPECT_FALSE(prompts->seen[2].form7);

    const Seen& same_course = prompts->seen[3];
    EXPECT_TRUE(same_course.form7);
    EXPECT_EQ(same_course.form7_caption, U"当レースと同コースの上位入着馬の分析");
    EXPECT_TRUE(holds(same_course.form7_lines, U" NA * 1600M"));
    EXPECT_TRUE(prompts->seen[4].table);
    EXPECT_FALSE(p.form7.visible);
    // The walk over the table leaves its last record current.
    EXPECT_EQ(p.current_record, p.horses.record(p.horses.horse_count()));
}

TEST_F(FollowUp, AVirtualRaceShowsNoTrainingReports) {
    race_fixtures::write_file(folder / "VRACE.BAS",
                              {race_fixtures::card_line(U"NA", U"11", 1, U"エコーバレー")});
    prompts = std::make_unique<SeeingPrompts>(std::vector<Text>{U"1", U"", U""}, watched);
    program = std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder.path()),
                                                           .clock = &clock,
                                                           .prompts = prompts.get(),
                                                           .printer = &printer,
                                                           .log = &log});
    watched = program.get();
    program->settings.vr_mode = 1;
    program->settings.runner_count = 1;
    program->settings.vr_distance = U"16";
    program->settings.vr_surface = U"*";
    program->settings.vr_saved_horse_count = 7;
    shell::change_text(*program, WindowId::Form1, U"Text4", U"11");
    shell::click(*program, WindowId::Form1, U"KEIBAPLAY");
    ASSERT_EQ(kinds(), texts({U"menu", U"runner", U"menu"}));
    EXPECT_TRUE(holds(prompts->seen[1].form1, U"エコーバレー"));
    EXPECT_FALSE(holds(prompts->seen[1].form1, U"調教"));
    EXPECT_EQ(program->settings.vr_mode, 0);
}

// The relatives list on its own: ID records written for the fault each case shows.
class Relatives : public ::testing::Test {
  protected:
    static Text id(TextView name, TextView sire, TextView dam, TextView dam_sire) {
        return base::pad_right(name, 12) + base::pad_right(sire, 12) + base::pad_right(dam, 12) +
               base::pad_right(dam_sire, 12) + U"1.0305国枝　0" + Text(22, U'*');
    }
    // The horse table as an analysis leaves it.
    void horses(const std::vector<const char32_t*>& names) {
        for (const char32_t* name : names) {
            race_fixtures::Horse h;
            h.name = name;
            EXPECT_TRUE(f.program->horses.append(h.record()).ok());
        }
    }
    testing::ProgramFixture f;
};

TEST_F(Relatives, OnlyHorsesInTheHorseFileAndEachOfItsRecords) {
    horses({U"ハナコ", U"ジロウ", U"ハナコ"});
    f.write("UID.BAS",
            {id(U"ハナコ", U"チチ", U"ハハ", U"ソフ"), id(U"タロウ", U"チチ", U"ハハ", U"ソフ"),
             id(U"ジロウ", U"ベツ", U"ハハ", U"ベツソフ")});
    f.program->current_record = f.program->horses.record(1);
    relatives_list(*f.program);
    const std::vector<Text> lines = trimmed(f.program->form1.surface);
    int hanako = 0;
    for (const Text& line : lines) {
        hanako += line.starts_with(U" ハナコ") ? 1 : 0;
    }
    // Twice in each list: the horse file holds two records of the name.
    EXPECT_EQ(hanako, 4);
    EXPECT_FALSE(holds(lines, U"タロウ"));  // not in the horse file
    EXPECT_TRUE(holds(lines, U" ジロウ                    ベツ                      ベツソフ"));
    EXPECT_EQ(f.program->ids.id_count(), 0u);  // let go afterwards
}

TEST_F(Relatives, PagesEvery18LinesOverBothLists) {
    const std::vector<const char32_t*> names = {U"Ａ", U"Ｂ", U"Ｃ", U"Ｄ", U"Ｅ", U"Ｆ", U"Ｇ",
                                                U"Ｈ", U"Ｉ", U"Ｊ", U"Ｋ", U"Ｌ", U"Ｍ", U"Ｎ"};
    horses(names);
    // All out of one dam and by one sire: fourteen lines in each list, 28 in all.
    std::vector<Text> ids;
    for (const char32_t* name : names) {
        ids.push_back(id(name, U"チチ", U"ハハ", U"ソフ"));
    }
    f.write("UID.BAS", ids);
    f.program->current_record = f.program->horses.record(1);
    f.answer(std::nullopt);
    relatives_list(*f.program);
    int pages = 0;
    for (const Text& line : f.log.lines) {
        pages += line.find(U"[血統検索]") != Text::npos ? 1 : 0;
    }
    EXPECT_EQ(pages, 1);
    // The page break fell in list B, whose header is repeated; four of its lines follow.
    const std::vector<Text> lines = trimmed(f.program->form1.surface);
    EXPECT_TRUE(holds(lines, U"(母馬名)"));
    EXPECT_FALSE(holds(lines, U"(母の父馬名)"));
    int listed = 0;
    for (const Text& line : lines) {
        listed += line.find(U"チチ") != Text::npos ? 1 : 0;
    }
    EXPECT_EQ(listed, 10);
}

}  // namespace
}  // namespace turvane::race
