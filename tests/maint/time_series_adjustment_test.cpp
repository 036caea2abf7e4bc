/*
 * Tests 時系調整_click on horse records written to UDATA.BAS and course rows written to CD01.BAS in a
 * temporary folder. Each click queues one answer for the confirming prompt and passes a
 * recomputation that only records progress_screen and succeeds. Because it changes no index, the
 * tests can check exactly how many cycles ran, the row values written back, the runs listed on
 * Form4 and its status text.
 */
#include "maint/time_series_adjustment_screen.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "support/temp_folder.hpp"

namespace turvane::maint {
namespace {

using base::Text;

// A run slot: course, date, surface, distance, time, weight, finishing 3rd within a margin of 5,
// and the run index.
std::string run(const char* course, const std::string& date, char surface, int index) {
    char text[64];
    std::snprintf(text, sizeof text, "%s%s%c161360560020312043551480", course, date.c_str(),
                  surface);
    std::string slot = text;
    slot += "RIVAL     005 " + std::to_string(index);
    // With index 990 the text is 34 characters, plus 14 for the rival part and 3 for the index, so
    // 29 '$' bring the slot to its fixed 80.
    slot.resize(80, '$');
    return slot;
}

std::string date_of(int month, int day) {
    char text[16];
    // Month 10, day 1 gives "0910.01"; the year digits are always 09.
    std::snprintf(text, sizeof text, "09%02d.%02d", month, day);
    return text;
}

// Races of eleven good horses each: `upward` TO turf races at 20 above the horses' turf index
// (970), `downward` NA dirt races at 15 below their dirt index (985), with a course data row for
// each race day.
struct Races {
    std::string horses;
    std::string rows;
};
Races races(int upward, int downward) {
    std::vector<std::string> runs;
    std::string rows;
    for (int r = 0; r < upward; ++r) {
        for (int j = 0; j < 11; ++j) {
            runs.push_back(run("TO", date_of(10, r + 1), '*', 990));
        }
        rows += date_of(10, r + 1) + "TO 58.00 60.00\r\n";
    }
    for (int r = 0; r < downward; ++r) {
        for (int j = 0; j < 11; ++j) {
            runs.push_back(run("NA", date_of(11, r + 1), '/', 970));
        }
        rows += date_of(11, r + 1) + "NA 58.00 60.00\r\n";
    }
    // Each horse runs ten races, never one race twice.
    const std::size_t horses = (runs.size() + 9) / 10 + 11;
    std::vector<std::string> slots(horses);
    for (std::size_t i = 0; i < runs.size(); ++i) {
        slots[i % horses] += runs[i];
    }
    Races made{std::string(), rows};
    for (std::size_t h = 0; h < horses; ++h) {
        // The header is 20 characters, padded with '9' to 62; the index part then makes 80,
        // leaving room for ten 80-character slots before the resize to 880.
        std::string record = "10* 5/ 5HORSE" + std::to_string(1000 + h) + "   ";
        record.resize(62, '9');
        record += " 990  970  985 Y05";
        record += slots[h];
        record.resize(880, '?');
        made.horses += record + "\r\n";
    }
    return made;
}

class TimeSeriesAdjustment : public ::testing::Test {
  protected:
    void SetUp() override {
        program =
            std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder.path()),
                                                         .clock = &clock,
                                                         .prompts = &prompts,
                                                         .printer = nullptr,
                                                         .log = &log});
        program->form4.visible = true;
    }
    void click(std::optional<Text> answer) {
        prompts.queue(std::move(answer));
        時系調整_click(*program, [this](app::Program& p) {
            recomputed_with.push_back(p.settings.progress_screen);
            return base::success();
        });
        // With nothing left queued and nothing unanswered, the action asked exactly the one queued
        // question.
        EXPECT_EQ(prompts.queued_count(), 0u);
        EXPECT_EQ(prompts.unanswered_count(), 0u);
    }
    void write(const Races& made) {
        folder.write("UDATA.BAS", made.horses);
        folder.write("CD01.BAS", made.rows);
    }
    Text row(std::size_t i) const {
        // at throws when the file has fewer rows, so a missing row fails the test rather than
        // reading past the end.
        return base::read_lines(folder / "CD01.BAS").value_or(std::vector<Text>{}).at(i);
    }
    std::size_t listed_runs() const {
        std::size_t n = 0;
        for (const Text& line : program->form4.surface.dump()) {
            // Each listed run has one line containing this text, so the count is one per race.
            n += line.find(U"着  ") != Text::npos ? 1 : 0;
        }
        return n;
    }

    test_support::TempFolder folder;
    base::FixedClock clock{base::CalendarDate{2009, 12, 12}};
    screen::RecordingEventLog log;
    screen::ScriptedPromptSource prompts{&log};
    std::unique_ptr<app::Program> program;
    std::vector<int> recomputed_with;
};

TEST_F(TimeSeriesAdjustment, NineAndNineSettleInOneCycle) {
    write(races(9, 9));
    click(U"Y");
    EXPECT_EQ(recomputed_with, std::vector<int>{app::kProgressTimeSeries});
    // Upward rows: 0.991, then 1.006 with the downward pass; downward rows: 1.006.
    EXPECT_EQ(row(0), U"0910.01TO 57.81 60.00");
    EXPECT_EQ(row(9), U"0911.01NA 58.00 60.36");
    // Eighteen listed runs: one per race, nine upward and nine downward.
    EXPECT_EQ(listed_runs(), 18u);
    EXPECT_EQ(program->form4.status.text(), U"次の作業を選んでください。");
}

TEST_F(TimeSeriesAdjustment, TenRacesGoOnForFourCyclesTheLastWithoutARecomputation) {
    write(races(10, 0));
    click(U"Y");
    // Three recomputations in four cycles: the last cycle corrects the row but does not recompute.
    EXPECT_EQ(recomputed_with, std::vector<int>(3, app::kProgressTimeSeries));
    // The stand-in recomputation changes no index, so every cycle corrects the row again:
    // 58 → 57.47 → 57.81 → 57.28 → 57.62 → 57.10 → 57.44 → 56.92 → 57.26.
    EXPECT_EQ(row(0), U"0910.01TO 57.26 60.00");
    EXPECT_EQ(listed_runs(), 10u);
}

TEST_F(TimeSeriesAdjustment, DecliningTheFirstQuestionWritesNothing) {
    const Races made = races(10, 0);
    write(made);
    click(std::nullopt);
    // Declining leaves the course rows byte for byte as written.
    EXPECT_EQ(folder.read("CD01.BAS"), made.rows);
    EXPECT_TRUE(recomputed_with.empty());
}

}  // namespace
}  // namespace turvane::maint
