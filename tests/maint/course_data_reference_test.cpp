/*
 * Drives the course data reference and deletion handlers against a CD01.BAS written into a
 * temporary data folder, with a fixed clock, scripted prompt answers and a recording log. Each
 * test first queues its answers with answer() and then calls click(). click() runs the reference
 * handler with a recompute callback that only records the progress_screen setting, then checks
 * that the queued answers matched the prompts exactly. Results are read back from the file, the
 * Form4 surface, the Form4 status line and the count of page prompts in the log.
 */
#include "maint/course_data_reference.hpp"

#include <gtest/gtest.h>

#include <algorithm>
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

// answer() queues a null entry as Text(), an answer with no text.
constexpr const char32_t* kCancel = nullptr;

// 120 rows of 2008, ten a month; rows 9, 10 and 100 are KY, the others TO.
std::string year_of_rows() {
    std::string bytes;
    for (int i = 1; i <= 120; ++i) {
        char row[32];
        // Rows 9, 10 and 100 fall on 0801.09, 0801.10 and 0810.10, so no TO row shares a day with
        // a KY row.
        const char* course = i == 9 || i == 10 || i == 100 ? "KY" : "TO";
        // The month is 1 + (i-1)/10, the day is 1 + (i-1)%10 and the hundredths are i%100. Row 106
        // becomes 0811.06TO 58.06 61.00, and row 100 gets 58.00.
        std::snprintf(row, sizeof row, "08%02d.%02d%s 58.%02d 61.00\r\n", 1 + (i - 1) / 10,
                      1 + (i - 1) % 10, course, i % 100);
        bytes += row;
    }
    return bytes;
}

class CourseDataReference : public ::testing::Test {
  protected:
    void SetUp() override {
        program =
            std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder.path()),
                                                         .clock = &clock,
                                                         .prompts = &prompts,
                                                         .printer = nullptr,
                                                         .log = &log});
        // The listing and status checks read Form4, which is made visible before any handler runs.
        program->form4.visible = true;
    }
    // Clears any simulated write failure a test has set, so it cannot reach the next test.
    void TearDown() override { base::simulate_write_failure_after(std::nullopt); }

    void answer(std::initializer_list<const char32_t*> answers) {
        for (const char32_t* a : answers) {
            prompts.queue(a == nullptr ? Text() : Text(a));
        }
    }
    // The callback stands in for recomputation: it records progress_screen as it is at the call
    // and reports success. The two checks then require the queued answers to match the prompts
    // asked, with none left over and none missing.
    void click() {
        CD参照_click(*program, [this](app::Program& p) {
            recomputed_with.push_back(p.settings.progress_screen);
            return base::success();
        });
        EXPECT_EQ(prompts.queued_count(), 0u);
        EXPECT_EQ(prompts.unanswered_count(), 0u);
    }
    // Counts every NEXT PAGE line logged since SetUp, so the count adds up across clicks within
    // one test.
    std::size_t page_prompts() const {
        std::size_t n = 0;
        for (const Text& line : log.lines) {
            n += line.find(U"NEXT PAGE") != Text::npos ? 1 : 0;
        }
        return n;
    }
    // The Form4 lines that list a row (they hold a date of 2008).
    std::vector<Text> listed() const {
        std::vector<Text> out;
        for (const Text& line : program->form4.surface.dump()) {
            // Lines holding four spaces then 08 are listed rows; their first 20 characters keep
            // the row number, the key and the course.
            if (line.find(U"    08") != Text::npos) {
                out.push_back(base::left(line, 20));
            }
        }
        return out;
    }

    test_support::TempFolder folder;
    base::FixedClock clock{base::CalendarDate{2009, 12, 12}};
    screen::RecordingEventLog log;
    screen::ScriptedPromptSource prompts{&log};
    std::unique_ptr<app::Program> program;
    std::vector<int> recomputed_with;
};

TEST_F(CourseDataReference, ListsRowsByTheirPlaceInTheFileAPageAt35) {
    folder.write("CD01.BAS", year_of_rows());
    answer({U"0801,0812", U"a", kCancel, U"", U"", U""});
    click();
    // 120 rows at 35 a page give pages starting at rows 1, 36, 71 and 106, so there are four pages
    // and three page prompts.
    EXPECT_EQ(page_prompts(), 3u);
    // The last page holds rows 106 to 120; the numbers end in column 5.
    const std::vector<Text> last_page = listed();
    ASSERT_EQ(last_page.size(), 15u);
    // The number is the row's place in the file, right-aligned in five columns, followed by the
    // key and the course.
    EXPECT_EQ(last_page.front(), U"  106    0811.06  TO");

    answer({U"0801,0812", U"KY", kCancel, U"0"});
    click();
    // Filtering by KY keeps the file positions 9, 10 and 100 rather than renumbering them.
    EXPECT_EQ(listed(), (std::vector<Text>{U"    9    0801.09  KY", U"   10    0801.10  KY",
                                           U"  100    0810.10  KY"}));
    // The log count is cumulative: the three KY rows fit on one page, so this click adds no page
    // prompt.
    EXPECT_EQ(page_prompts(), 3u);
    EXPECT_EQ(program->form4.status.text(), U"次の作業を選んでください。");
}

TEST_F(CourseDataReference, AdjustsEveryAveragedDayBeyondAHundred) {
    folder.write("CD01.BAS", year_of_rows());
    answer({U"0801,0812", U"TO", kCancel, U"", U"", U"", kCancel, U"0"});
    click();
    const auto rows = base::read_lines(folder / "CD01.BAS");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 120u);
    // The 117 TO rows average 58.439…: the first and the last both move towards it; the KY row
    // of a day without TO rows keeps its text.
    EXPECT_EQ((*rows)[0], U"0801.01TO 58.15 61   ");
    EXPECT_EQ((*rows)[119], U"0812.10TO 58.27 61   ");
    EXPECT_EQ((*rows)[8], U"0801.09KY 58.09 61.00");
    // This answer sequence ends in 0 and the recompute callback is not called; compare the y in
    // the recompute test below.
    EXPECT_TRUE(recomputed_with.empty());
}

TEST_F(CourseDataReference, NothingToAverageOffersNoAdjustment) {
    // Each row carries 00.00 in one of its two values. With these rows the handler asks only three
    // prompts and leaves the bytes unchanged.
    const std::string file = "0811.01TO 58.40 00.00\r\n0811.02TO 00.00 60.90\r\n";
    folder.write("CD01.BAS", file);
    answer({U"0811,0903", U"TO", kCancel});
    click();
    EXPECT_EQ(folder.read("CD01.BAS"), file);
    const std::vector<Text> screen = program->form4.surface.dump();
    EXPECT_NE(std::find(screen.begin(), screen.end(),
                        U"    平均できるデータがないため、振幅調整はできません"),
              screen.end());
}

TEST_F(CourseDataReference, RecomputesOnTheManagementWindowAfterAnAdjustment) {
    folder.write("CD01.BAS", "0811.01TO 58.40 61.10\r\n0811.02TO 58.20 60.90\r\n");
    answer({U"0811,0811", U"TO", kCancel, kCancel, U"y"});
    click();
    // Answering y recomputes once, with progress_screen set to the management window at the moment
    // of the call.
    EXPECT_EQ(recomputed_with, std::vector<int>{app::kProgressManagement});
    // The means are 58.30 and 61.00, and each value moves towards its mean: 58.40 to 58.36, 58.20
    // to 58.23, 61.10 to 61.06 and 60.90 to 60.93.
    EXPECT_EQ(folder.read("CD01.BAS"), "0811.01TO 58.36 61.06\r\n0811.02TO 58.23 60.93\r\n");
    EXPECT_EQ(program->form4.status.text(), U"次の作業を選んでください。");
}

TEST_F(CourseDataReference, AFailedWriteKeepsTheFileAndSaysWhy) {
    const std::string file = "0811.01TO 58.40 61.10\r\n0811.02TO 58.20 60.90\r\n";
    folder.write("CD01.BAS", file);
    // From here on the simulated write fails; TearDown clears it.
    base::simulate_write_failure_after(0);
    answer({U"0811,0811", U"TO", kCancel, kCancel});
    click();
    EXPECT_EQ(folder.read("CD01.BAS"), file);
    EXPECT_TRUE(recomputed_with.empty());
    // After the failure the status is neither empty nor the text shown after a completed run.
    EXPECT_NE(program->form4.status.text(), U"次の作業を選んでください。");
    EXPECT_FALSE(program->form4.status.text().empty());
}

TEST_F(CourseDataReference, DeletionRefusesAPeriodItCannotReadAndKeepsTheFile) {
    const std::string file = "0811.01TO 58.40 61.10\r\n0811.01TO 58.40 61.10\r\n";
    folder.write("CD01.BAS", file);
    // With only this answer queued, the deletion handler rejects the period, and the two identical
    // rows stay as written.
    answer({U"9,0903"});
    CD削除_click(*program);
    EXPECT_EQ(folder.read("CD01.BAS"), file);
    EXPECT_EQ(program->form4.status.text(),
              U"期間は YYMM,YYMM（例 0901,0903）または YYMM の形で入力してください。");
}

}  // namespace
}  // namespace turvane::maint
