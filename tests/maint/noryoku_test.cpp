// NORYOKU as the program runs it: the files it reads and writes, the table and flag it leaves, the
// progress on the window progress_screen names, and the refusals that change nothing.
#include "maint/noryoku.hpp"
#include "course/course_standard_index.hpp"

#include <gtest/gtest.h>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "horsedb/recompute_fixtures.hpp"
#include "horsedb/record_recompute.hpp"
#include "horsedb/run_steps.hpp"
#include "support/temp_folder.hpp"

namespace turvane::maint {
namespace {

using namespace horsedb;

using base::Text;
using test_fixtures::computed_header;
using test_fixtures::course_row;
using test_fixtures::course_table;
using test_fixtures::provisional_header;
using test_fixtures::record_of;
using test_fixtures::SlotFields;
using test_support::TempFolder;

// Used both as the session's race date and as the month the expected records are recomputed for.
constexpr char32_t kToday[] = U"2410.10";

// Builds CP932 with CR LF after every line, the form that UDATA.BAS is compared in after NORYOKU.
std::string file_of(const std::vector<Text>& lines) {
    std::string bytes;
    for (const Text& line : lines)
        bytes += base::encode_cp932(line) + "\r\n";
    return bytes;
}

// Runs whose indices lie within a few points of each other, so that the header they give is the
// one they are rated against again: a second recomputation finds nothing to change.
std::vector<Text> course_lines() {
    return {
        course_row(U"2409.14", U"NA", 58.0f, 60.5f).text,
        course_row(U"2409.21", U"NA", 58.2f, 60.4f).text,
        course_row(U"2410.05", U"TO", 58.0f, 60.0f).text,
        course_row(U"2410.05", U"KY", 57.8f, 60.2f).text,
    };
}

// Fills only the course, date, surface and time; every other field of the slot keeps its default.
SlotFields jra_run(const Text& course, const Text& date, const Text& surface, const Text& time) {
    SlotFields f;
    f.course = course;
    f.race_date = date;
    f.surface = surface;
    f.race_time = time;
    return f;
}

std::vector<Text> horse_lines(std::size_t count) {
    std::vector<Text> lines;
    for (std::size_t i = 0; i < count; ++i) {
        // The two katakana come from offsets i % 40 and i / 40 % 40, which keeps names distinct
        // for the first 1600 horses; for example, i = 41 gives U'ア' + 1 twice.
        const Text name =
            U"ウマ" + Text(1, char32_t(U'ア' + i % 40)) + Text(1, char32_t(U'ア' + i / 40 % 40));
        std::vector<SlotFields> runs{
            jra_run(U"TO", U"2410.05", U"*", U"1345"),
            jra_run(U"NA", U"2409.21", U"*", U"1346"),
            jra_run(U"NA", U"2409.14", U"/", U"1367"),
            jra_run(U"KY", U"2410.05", U"/", U"1366"),
        };
        SlotFields local = jra_run(U"地A", U"2409.01", U"/", U"1380");
        local.race_class = U"A";
        local.distance = U"20";
        local.weight_carried = U"560";
        runs.push_back(local);
        SlotFields old = jra_run(U"TO", U"2109.10", U"*", U"1345");  // 37 months: "0000"
        runs.push_back(old);
        SlotFields jump = jra_run(U"NA", U"2409.14", U"\\", U"3120");
        jump.run_index = U" 950";
        runs.push_back(jump);
        // Even-numbered horses start with a provisional header, odd-numbered ones with a computed
        // header.
        lines.push_back(
            record_of(i % 2 == 0 ? provisional_header(name) : computed_header(U"0", U"0", name),
                      runs)
                .text());
    }
    return lines;
}

struct Session {
    // The services are given in order: data folder, clock, then three nulls. clock is declared
    // before program, so it is built first.
    explicit Session(const TempFolder& folder)
        : program(
              app::Services{base::DataFolder(folder.path()), &clock, nullptr, nullptr, nullptr}) {
        program.settings.race_date_text = kToday;
    }
    base::FixedClock clock{base::CalendarDate{2024, 10, 10}};
    app::Program program;
};

class NoryokuTest : public ::testing::Test {
  protected:
    void SetUp() override { write_folder(folder, 3); }
    static void write_folder(const TempFolder& f, std::size_t horses) {
        f.write("CD01.BAS", file_of(course_lines()));
        f.write("UDATA.BAS", file_of(horse_lines(horses)));
    }
    TempFolder folder;
};

TEST_F(NoryokuTest, WritesTheFileAndHoldsTheRecomputedTable) {
    const std::string before = folder.read("UDATA.BAS");
    Session session(folder);
    // horse_data_ready becomes 1 here, while the failing tests expect it to stay 0.
    ASSERT_TRUE(NORYOKU(session.program).ok());
    EXPECT_EQ(session.program.settings.horse_data_ready, 1);

    // The file is every record recomputed, in order, each followed by CR LF.
    const CourseStandardIndex standards = course::course_standard_index(course_table(
        {course_row(U"2409.14", U"NA", 58.0f, 60.5f), course_row(U"2409.21", U"NA", 58.2f, 60.4f),
         course_row(U"2410.05", U"TO", 58.0f, 60.0f),
         course_row(U"2410.05", U"KY", 57.8f, 60.2f)}));
    // The expected file is built with recompute_record from the same course rows and month, one
    // record after another.
    const RecomputeDay day{month_number(kToday), &standards};
    std::vector<Text> expected;
    for (const Text& line : horse_lines(3))
        expected.push_back(recompute_record(HorseRecord{line}, day).text());
    EXPECT_EQ(folder.read("UDATA.BAS"), file_of(expected));
    EXPECT_NE(folder.read("UDATA.BAS"), before);

    ASSERT_EQ(session.program.horses.horse_count(), 3u);
    // Records are numbered from 1, so record(2) is the second line.
    EXPECT_EQ(session.program.horses.record(2).text(), expected[1]);
    EXPECT_EQ(session.program.horses.path(), folder / "UDATA.BAS");

    // A provisional header is computed now; the name and positions 78-80 stayed.
    const HorseRecord& first = session.program.horses.record(1);
    EXPECT_EQ(first.counts(), U" 6* 3/ 3");
    EXPECT_EQ(first.horse_name(), HorseRecord{horse_lines(3)[0]}.horse_name());
    EXPECT_EQ(base::mid(first.text(), 78, 3), U"Y22");
    // Slot 6 is the run 37 months back and gets 0000; slot 7 is the jump run, whose 950 is kept.
    EXPECT_EQ(first.slot(1).run_index(), U" 988");
    EXPECT_EQ(first.slot(6).run_index(), U"0000");
    EXPECT_EQ(first.slot(7).run_index(), U" 950");
}

// With the same date, a second recomputation of the folder gives the very same bytes; so does
// recomputing a copy of the original folder.
TEST_F(NoryokuTest, TwiceWithTheSameDateGivesTheSameBytes) {
    {
        // Each Session lives in its own block, so the second run starts from a new program that
        // knows only the files.
        Session session(folder);
        ASSERT_TRUE(NORYOKU(session.program).ok());
    }
    const std::string first = folder.read("UDATA.BAS");
    {
        Session session(folder);
        ASSERT_TRUE(NORYOKU(session.program).ok());
    }
    EXPECT_EQ(folder.read("UDATA.BAS"), first);
    // CD01.BAS is read but is left byte for byte as written.
    EXPECT_EQ(folder.read("CD01.BAS"), file_of(course_lines()));

    TempFolder copy;
    write_folder(copy, 3);
    Session session(copy);
    ASSERT_TRUE(NORYOKU(session.program).ok());
    // A fresh copy of the original folder gives the same bytes, so the output depends only on the
    // files and the race date.
    EXPECT_EQ(copy.read("UDATA.BAS"), first);
}

TEST_F(NoryokuTest, EmptyLinesOfTheFileAreDropped) {
    const std::vector<Text> horses = horse_lines(2);
    // One empty line comes before the records and two come between them.
    folder.write("UDATA.BAS", "\r\n" + file_of({horses[0]}) + "\r\n\r\n" + file_of({horses[1]}));
    Session session(folder);
    ASSERT_TRUE(NORYOKU(session.program).ok());
    const auto lines = base::split_lines(folder.read("UDATA.BAS"));
    ASSERT_EQ(lines.size(), 2u);
    // Once the empty lines are dropped, index 1 holds the second horse, whose name sits at
    // characters 8 to 19 of the decoded line.
    EXPECT_EQ(base::decode_cp932(lines[1]).substr(8, 12), HorseRecord{horses[1]}.horse_name());
}

TEST_F(NoryokuTest, MissingFilesChangeNothing) {
    struct Case {
        const char* removed;
        Text message;
    };
    for (const Case& c : {Case{"CD01.BAS", U"コースデータファイルが見つかりません"},
                          Case{"UDATA.BAS", U"馬データファイルが見つかりません"}}) {
        SCOPED_TRACE(c.removed);
        // The folder is rewritten for each case because the previous case removed a file.
        write_folder(folder, 3);
        const std::string horses = folder.read("UDATA.BAS");
        std::filesystem::remove(folder / c.removed);
        Session session(folder);
        // Output placed on Form1 beforehand, which a refusal must leave as it is.
        session.program.form1.surface.print({U"前の表示"});
        const base::Outcome outcome = NORYOKU(session.program);
        ASSERT_FALSE(outcome.ok());
        EXPECT_EQ(outcome.message(), c.message);
        EXPECT_EQ(session.program.settings.horse_data_ready, 0);
        EXPECT_EQ(session.program.form1.surface.dump(), std::vector<Text>{U"前の表示"});
        // Only when the course file is the one removed is UDATA.BAS still there to compare.
        if (std::string(c.removed) == "CD01.BAS") {
            EXPECT_EQ(folder.read("UDATA.BAS"), horses);
        }
    }
}

// A file of some megabytes goes to the disk a part at a time as its records are recomputed; what
// lands is still every record recomputed, in order.
TEST_F(NoryokuTest, ALargeFileIsWrittenAsItsRecordsAreRecomputed) {
    // 2500 horses exceed the 1600 distinct names, so names repeat; the file grows past 2 << 20 =
    // 2097152 bytes.
    write_folder(folder, 2500);
    Session session(folder);
    ASSERT_TRUE(NORYOKU(session.program).ok());
    const CourseStandardIndex standards = course::course_standard_index(course_table(
        {course_row(U"2409.14", U"NA", 58.0f, 60.5f), course_row(U"2409.21", U"NA", 58.2f, 60.4f),
         course_row(U"2410.05", U"TO", 58.0f, 60.0f),
         course_row(U"2410.05", U"KY", 57.8f, 60.2f)}));
    const RecomputeDay day{month_number(kToday), &standards};
    std::vector<Text> expected;
    for (const Text& line : horse_lines(2500))
        expected.push_back(recompute_record(HorseRecord{line}, day).text());
    const std::string file = folder.read("UDATA.BAS");
    ASSERT_GT(file.size(), std::size_t{2} << 20);
    // EXPECT_TRUE reports a mismatch without printing both multi-megabyte strings.
    EXPECT_TRUE(file == file_of(expected));
    EXPECT_EQ(session.program.horses.horse_count(), 2500u);
}

TEST_F(NoryokuTest, FailedWriteChangesNothing) {
    const std::string before = folder.read("UDATA.BAS");
    Session session(folder);
    // Set only around the call and cleared at once, because this fixture has no TearDown and the
    // reads below must succeed.
    base::simulate_write_failure_after(100);
    const base::Outcome outcome = NORYOKU(session.program);
    base::simulate_write_failure_after(std::nullopt);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(folder.read("UDATA.BAS"), before);
    EXPECT_EQ(session.program.settings.horse_data_ready, 0);
    // A failed run also leaves the loaded table empty, and no dot-named entry may remain in the
    // folder.
    EXPECT_EQ(session.program.horses.horse_count(), 0u);
    // The file written while the records were recomputed is gone.
    for (const auto& entry : std::filesystem::directory_iterator(folder.path()))
        EXPECT_NE(entry.path().filename().string().front(), '.') << entry.path();
}

// A "$" for every 200 horses, then "☆" and an empty line, on the window progress_screen names.
TEST_F(NoryokuTest, ProgressOnTheWindowOfProgressScreen) {
    // 401 horses give two $ marks, one for each full 200.
    write_folder(folder, 401);
    const Text message = U"   登録馬の能力再計算中です　($ =200)";
    const std::vector<Text> before{U"", U"前の表示"};
    struct Case {
        int progress_screen;
        std::vector<Text> form1;
        std::vector<Text> form4;
    };
    // For progress_screen 1, Form1 shows 11 empty lines, the message, the marks and an empty line
    // in place of its earlier output.
    std::vector<Text> main_lines(11);
    main_lines.insert(main_lines.end(), {message, U"     $$☆", U""});
    // For 4, Form4 shows the same lines after 12 empty ones.
    std::vector<Text> management_lines(12);
    management_lines.insert(management_lines.end(), {message, U"     $$☆", U""});
    // For 44 the lines are added below Form4's earlier output, with a message of their own.
    std::vector<Text> below = before;
    below.insert(below.end(),
                 {U"", U"  登録馬の能力再計算中です。しばらくお待ちください。", U"     $$☆", U""});
    // Progress_screen 0 leaves both windows as they were.
    const std::vector<Case> cases{
        {1, main_lines, before},
        {4, before, management_lines},
        {44, before, below},
        {0, before, before},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.progress_screen);
        write_folder(folder, 401);
        Session session(folder);
        session.program.settings.progress_screen = c.progress_screen;
        // Both surfaces start by showing an empty line and the earlier text, which are the before
        // lines.
        for (screen::TextSurface* surface :
             {&session.program.form1.surface, &session.program.form4.surface}) {
            surface->print({});
            surface->print({U"前の表示"});
        }
        ASSERT_TRUE(NORYOKU(session.program).ok());
        EXPECT_EQ(session.program.form1.surface.dump(), c.form1);
        EXPECT_EQ(session.program.form4.surface.dump(), c.form4);
    }
}

}  // namespace
}  // namespace turvane::maint
