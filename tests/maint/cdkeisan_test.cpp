/*
 * Tests the course-data computation CDKEISAN and the CD計算 button against a temporary data folder
 * that holds a calendar (KALENDAR.BAS), the course-data file CD01.BAS with its backup CD01.BAK,
 * and the horse file UDATA.BAS. The fixture builds a Program whose questions are answered from a
 * scripted queue and whose events go to a recording log. Each test queues answers, runs the
 * computation, then checks the CourseDataChanged flag, the files on disk, the logged prompts and
 * the lines of the progress window form3. Failed writes are simulated through
 * base::simulate_write_failure_after, which TearDown resets after every test.
 */
#include "maint/cdkeisan.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "course/calendar_file.hpp"
#include "course/course_data_file.hpp"
#include "course/horse_fixtures.hpp"
#include "horsedb/horse_file.hpp"
#include "support/case_text.hpp"
#include "support/temp_folder.hpp"

namespace turvane::maint {
namespace {

using namespace course;

using base::Text;
using base::TextView;
using fixtures::horse;
using fixtures::slot;

// A run of the day and course at a pace that tells the runs apart.
Text run_on(TextView date, TextView course, TextView surface, int n) {
    // The pace is 1340 plus the last digit of n, so runners 0 to 9 of one entry all get different
    // paces (n = 3 gives "1343"); "16" is handed to slot as it stands.
    return slot(course, date, surface, U"16", base::from_utf8(std::to_string(1340 + n % 10)));
}

// n horses with one run each on the day and course.
void add_runners(std::vector<Text>& horses, TextView date, TextView course, int n,
                 TextView surface = U"*") {
    // Each horse carries a single run, so n horses put exactly n runs on the entry; the tests rely
    // on ten runs giving a row and nine giving none.
    for (int i = 0; i < n; ++i) {
        horses.push_back(horse(U"1000", U" 980", U" 990", {run_on(date, course, surface, i)}));
    }
}

// Each line is encoded in CP932 and ended with CRLF, the form the .BAS files are read in; an empty
// vector gives an empty string.
std::string lines_bytes(const std::vector<Text>& lines) {
    std::string bytes;
    for (const Text& line : lines) {
        bytes += base::encode_cp932(line) + "\r\n";
    }
    return bytes;
}

// Old rows: a day of every month of 2008, which no computation here touches.
std::vector<Text> old_rows(std::size_t count) {
    // Worked values: i = 0 gives "0001.01TO 58.00 61.00", i = 51 gives "0002.02KY …", and i = 600
    // starts year "01" again at month 01; i and i + 25 share a day but alternate TO and KY.
    std::vector<Text> rows;
    for (std::size_t i = 0; i < count; ++i) {
        const int month = 1 + static_cast<int>(i / 50 % 12);
        const int year = static_cast<int>(i / 600);
        const int day = 1 + static_cast<int>(i % 25);
        char date[16];
        std::snprintf(date, sizeof date, "%02d%02d.%02d", year, month, day);
        rows.push_back(base::from_utf8(date) + (i % 2 == 0 ? U"TO" : U"KY") + U" 58.00 61.00");
    }
    return rows;
}

// answer() turns this null into an empty Text, which stands for Enter pressed with nothing typed.
constexpr const char32_t* kEnter = nullptr;

// Every test starts from the same folder: a twelve-month calendar, a two-row CD01.BAS, a separate
// backup, and horses on three entries.
class Cdkeisan : public ::testing::Test {
  protected:
    void SetUp() override {
        // The clock is fixed at 2009-12-25 and no printer is given, so every output goes to the
        // recorded surfaces and the log.
        program =
            std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder.path()),
                                                         .clock = &clock,
                                                         .prompts = &prompts,
                                                         .printer = nullptr,
                                                         .log = &log});
        // Questions are expected at this anchor plus (1000, 500), which is the 1100,700 checked in
        // the day-mode test.
        program->settings.PromptAnchor = {100, 200};
        // A finished computation sets this to the clock's date, "0912.25", which the day-mode test
        // checks.
        program->settings.analysis_date = U"0000.00";
        // Every month names the same ten two-letter courses; ManyEntries builds its keys from that
        // list.
        write_calendar(U"SPHKFKNINATOKYHACHKO");
        // 0912.06KY is the row that a computation of that key has to replace; 0911.28TO is never
        // recomputed and must come through unchanged.
        folder.write("CD01.BAS", lines_bytes({U"0911.28TO 58.00 61.00", U"0912.06KY 57.00 60.00"}));
        // The backup differs from CD01.BAS, so a test can tell whether a run rewrote it.
        folder.write("CD01.BAK", "old backup\r\n");
        // Ten runs on 0912.05TO are enough for a row, the nine on 0912.05KY are not, and 0912.06KY
        // gets twelve, six on each of the surfaces "/" and "*".
        add_runners(horses, U"0912.05", U"TO", 10);
        add_runners(horses, U"0912.05", U"KY", 9);
        add_runners(horses, U"0912.06", U"KY", 6, U"/");
        add_runners(horses, U"0912.06", U"KY", 6, U"*");
        write_horses();
    }
    // Without this reset, a simulated write failure would carry over into the next test.
    void TearDown() override { base::simulate_write_failure_after(std::nullopt); }

    // calendar_line makes month m's line from the course list, so all twelve lines name the same
    // courses.
    void write_calendar(TextView every_month) {
        std::vector<Text> lines;
        for (int m = 1; m <= 12; ++m) {
            lines.push_back(calendar_line(m, every_month));
        }
        folder.write("KALENDAR.BAS", lines_bytes(lines));
    }
    void write_horses() { folder.write("UDATA.BAS", lines_bytes(horses)); }

    // Each answer is queued separately; an unused one stays queued, which is why tests check
    // queued_count.
    void answer(std::initializer_list<const char32_t*> answers) {
        for (const char32_t* a : answers) {
            prompts.queue(a == nullptr ? Text() : Text(a));
        }
    }

    // Only question events are kept, in the order they were asked, so tests can count questions
    // and index them.
    std::vector<Text> prompt_log() const {
        std::vector<Text> out;
        for (const Text& line : log.lines) {
            if (line.starts_with(U"prompt")) {
                out.push_back(line);
            }
        }
        return out;
    }

    // Trailing blanks are cut so expected lines can leave out the padding of the surface.
    std::vector<Text> form3_lines() const {
        std::vector<Text> out;
        for (const Text& line : program->form3.surface.dump()) {
            out.push_back(base::trim_right(line));
        }
        return out;
    }

    // A fresh folder per test, so files written by one test are not seen by another.
    test_support::TempFolder folder;
    base::FixedClock clock{base::CalendarDate{2009, 12, 25}};
    // Declared before prompts, whose constructor receives its address, and before program, which
    // logs into it.
    screen::RecordingEventLog log;
    screen::ScriptedPromptSource prompts{&log};
    std::unique_ptr<app::Program> program;
    // The horse rows written by write_horses; tests edit this vector and rewrite UDATA.BAS from
    // it.
    std::vector<Text> horses;
};

TEST_F(Cdkeisan, DayModeComputesMergesAndKeepsTheOldFileAsBackup) {
    const std::string old_file = folder.read("CD01.BAS");
    // Day mode ("d" in lower case is accepted), three entries ended by Enter, then the answers to
    // the confirmation, the review and the merge, the order that the declined cases of
    // CourseDataChangedFlag follow; the progress lines below show that "KY" and "06" are read as
    // 0912.05KY and 0912.06KY.
    answer({U"d", U"0912.05TO", U"KY", U"06", kEnter, U"y", U"N", U"y"});
    ASSERT_TRUE(CDKEISAN(*program).ok());

    EXPECT_EQ(program->CourseDataChanged, 1);
    EXPECT_EQ(program->settings.analysis_date, U"0912.25");
    EXPECT_FALSE(program->form3.visible);
    // The progress window is placed 800 twips right of and 2000 twips below the main window.
    EXPECT_EQ(program->form3.left_twips, program->form1.left_twips + 800);
    EXPECT_EQ(program->form3.top_twips, program->form1.top_twips + 2000);
    // The horse table is let go once the rows are saved.
    EXPECT_EQ(program->horses.horse_count(), 0u);
    // Every queued answer was used, and no question was asked beyond the queue.
    EXPECT_EQ(prompts.queued_count(), 0u);
    EXPECT_EQ(prompts.unanswered_count(), 0u);

    EXPECT_EQ(folder.read("CD01.BAK"), old_file);
    const auto rows = base::read_lines(folder / "CD01.BAS");
    ASSERT_TRUE(rows.has_value());
    // The untouched 0911.28TO, the new 0912.05TO and the recomputed 0912.06KY.
    ASSERT_EQ(rows->size(), 3u);
    EXPECT_EQ((*rows)[0], U"0911.28TO 58.00 61.00");
    // Nine runs on 0912.05KY give no row; 0912.06KY replaces the row the file held.
    EXPECT_EQ(base::left((*rows)[1], 9), U"0912.05TO");
    // The row's second value is zero for 0912.05TO, whose runs all have the surface "*", while
    // both values of 0912.06KY, with runs on "/" and "*", are non-zero.
    EXPECT_EQ(base::right((*rows)[1], 6), U" 00.00");
    EXPECT_EQ(base::left((*rows)[2], 9), U"0912.06KY");
    EXPECT_NE((*rows)[2], U"0912.06KY 57.00 60.00");
    EXPECT_NE(base::mid((*rows)[2], 10, 6), U" 00.00");
    EXPECT_NE(base::mid((*rows)[2], 16, 6), U" 00.00");

    // Every question has the computation's title at anchor + (1000, 500).
    for (const Text& line : prompt_log()) {
        EXPECT_TRUE(line.starts_with(U"prompt [コースデータ管理] at 1100,700: "))
            << base::to_utf8(line);
    }
    // The progress window: one line an entry, a "*" for every ten runs.
    EXPECT_EQ(form3_lines(), (std::vector<Text>{U"", U"         0912.05TO   *",
                                                U"         0912.05KY", U"         0912.06KY   *"}));
}

// One way a run ends early: the scripted answers, whether the calendar file is removed first, and
// the flag expected afterwards.
struct FlagCase {
    const char* what;
    std::vector<const char32_t*> answers;
    bool without_calendar;
    int flag;  // -1: as it was
};

// Names each instance by its `what` text in test output.
void PrintTo(const FlagCase& c, std::ostream* os) {
    *os << c.what;
}

class CourseDataChangedFlag : public Cdkeisan, public ::testing::WithParamInterface<FlagCase> {};

// Each case runs from a flag of 1, and cases that keep the flag also run from 0, so a kept value
// cannot pass by chance.
TEST_P(CourseDataChangedFlag, SetOnceUnderWayClearedByADeclineKeptWhenNotStarted) {
    const FlagCase& c = GetParam();
    if (c.without_calendar) {
        std::filesystem::remove(folder / "KALENDAR.BAS");
    }
    const std::string cd01 = folder.read("CD01.BAS");
    const std::string bak = folder.read("CD01.BAK");
    // Both passes share the fixture's files; each pass compares them against the copies read
    // before the first.
    for (const int before : {0, 1}) {
        if (c.flag != -1 && before == 0) {
            continue;  // a case that sets the flag shows it from 1 as well as from 0
        }
        program->CourseDataChanged = before;
        // Answers are queued again for every pass; queued_count must be zero after each, so the
        // second pass starts with an empty queue.
        for (const char32_t* a : c.answers) {
            answer({a});
        }
        ASSERT_TRUE(CDKEISAN(*program).ok());
        EXPECT_EQ(program->CourseDataChanged, c.flag == -1 ? before : c.flag);
        EXPECT_EQ(prompts.queued_count(), 0u);
        EXPECT_FALSE(program->form3.visible);
        // A decline writes nothing.
        EXPECT_EQ(folder.read("CD01.BAS"), cd01);
        EXPECT_EQ(folder.read("CD01.BAK"), bak);
        // Declining to make the calendar does not create KALENDAR.BAS.
        EXPECT_EQ(std::filesystem::exists(folder / "KALENDAR.BAS"), !c.without_calendar);
    }
}

// Leaving at the mode prompt or declining after a computation started clears the flag to 0, while
// a missing or out-of-range month count (25, -1, beyond int, twenty digits) leaves it as it was.
INSTANTIATE_TEST_SUITE_P(
    Cdkeisan, CourseDataChangedFlag,
    ::testing::Values(
        FlagCase{"no calendar, making it declined", {kEnter}, true, -1},
        FlagCase{"no calendar, any answer but Y declines", {U"N"}, true, -1},
        FlagCase{"mode prompt empty", {kEnter}, false, 0},
        FlagCase{"no month count", {U"M", kEnter}, false, -1},
        FlagCase{"month count above 24", {U"M", U"25"}, false, -1},
        FlagCase{"month count below 0", {U"M", U"-1"}, false, -1},
        FlagCase{"month count beyond any int", {U"M", U"-2147483649"}, false, -1},
        FlagCase{"month count of twenty digits", {U"M", U"99999999999999999999"}, false, -1},
        FlagCase{"confirmation declined", {U"D", U"0912.05TO", kEnter, kEnter}, false, 0},
        FlagCase{"review declined", {U"D", U"0912.05TO", kEnter, U"Y", kEnter}, false, 0},
        FlagCase{"merge declined", {U"D", U"0912.05TO", kEnter, U"Y", U"Y", kEnter}, false, 0},
        FlagCase{"merge declined after another answer",
                 {U"D", U"0912.05TO", kEnter, U"Y", U"N", U"YES", U"N", kEnter},
                 false,
                 0},
        FlagCase{"month mode review declined", {U"M", U"1", kEnter}, false, 0},
        FlagCase{"other mode answer, merge declined", {U"X", U"Y", U"N", kEnter}, false, 0}));

// An import writes UDATA.BAS from the program's table and hands that table on: some of its
// records changed in memory, the rest never decoded. The computation gives what loading the
// written file gives.
TEST_F(Cdkeisan, AnImportsJustWrittenTableGivesWhatLoadingTheFileGives) {
    const std::string old_file = folder.read("CD01.BAS");
    // Each call restores CD01.BAS and UDATA.BAS, loads the horses, changes record 3 (one of
    // 0912.05TO's ten runners) and appends two runners on 0912.05KY, writes the file, then
    // computes from the given source.
    const auto computed_rows = [&](HorseFileSource source) {
        folder.write("CD01.BAS", old_file);
        write_horses();
        auto loaded = horsedb::UDLOAD(folder / "UDATA.BAS");
        EXPECT_TRUE(loaded.ok());
        program->horses = std::move(*loaded);
        // Two more runners of 0912.05KY make ten; one runner of 0912.05TO runs elsewhere.
        program->horses.record(3) = horsedb::HorseRecord(
            horse(U"1000", U" 980", U" 990", {run_on(U"0912.05", U"NA", U"*", 3)}));
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(program->horses
                            .append(horsedb::HorseRecord{horse(
                                U"1000", U" 980", U" 990", {run_on(U"0912.05", U"KY", U"*", i)})})
                            .ok());
        }
        EXPECT_TRUE(horsedb::write_horse_file(program->horses).ok());
        answer({U"D", U"0912.05TO", U"KY", U"NA", kEnter, U"Y", U"N", U"Y"});
        EXPECT_TRUE(CDKEISAN(*program, source).ok());
        return folder.read("CD01.BAS");
    };
    // Both sources must produce byte-identical course data.
    const std::string from_file = computed_rows(HorseFileSource::load);
    EXPECT_EQ(computed_rows(HorseFileSource::just_written_from_program), from_file);
    // The changed runs count: KY has its ten, and TO lost one of its ten.
    EXPECT_NE(from_file.find("0912.05KY"), std::string::npos);
    EXPECT_EQ(from_file.find("0912.05TO"), std::string::npos);
}

// The month count "1" is followed by the listing question (N) and the merge (Y); no confirmation
// is asked in between.
TEST_F(Cdkeisan, MonthModeSetsTheFlagWithoutAskingToConfirm) {
    answer({U"m", U"1", U"N", U"Y"});
    ASSERT_TRUE(CDKEISAN(*program).ok());
    EXPECT_EQ(program->CourseDataChanged, 1);
    for (const Text& line : prompt_log()) {
        EXPECT_EQ(line.find(U"計算を実行しますか"), Text::npos);
    }
    const auto rows = base::read_lines(folder / "CD01.BAS");
    ASSERT_TRUE(rows.has_value());
    EXPECT_EQ(rows->size(), 3u);  // 0912.05TO added, 0912.06KY replaced
}

// "y" agrees to make the calendar; the next twelve answers are months 1 to 12, with empty answers
// for months 3 to 10, and Enter then ends the run at the mode question.
TEST_F(Cdkeisan, CalendarMadeFromTwelveAnswersAsTyped) {
    std::filesystem::remove(folder / "KALENDAR.BAS");
    answer({U"y", U"NAKY", U"TOKYKO", U"", U"", U"", U"", U"", U"", U"", U"", U"toKY", U"NAHA",
            kEnter});
    ASSERT_TRUE(CDKEISAN(*program).ok());
    const std::vector<Text> prompted = prompt_log();
    ASSERT_EQ(prompted.size(), 14u);
    EXPECT_NE(prompted[1].find(U":  1月の開催場は ? (AABBCC・・) =>"), Text::npos);
    EXPECT_NE(prompted[12].find(U":  12月の開催場は ? (AABBCC・・) =>"), Text::npos);
    const std::string calendar = folder.read("KALENDAR.BAS");
    // Each line is the month number and the courses as typed, padded with '#' to 22 characters
    // plus CRLF, so 24 bytes a line: 48 bytes are two lines, and 10 * 24 is where month 11 starts.
    EXPECT_EQ(calendar.substr(0, 48), "01NAKY################\r\n02TOKYKO##############\r\n");
    EXPECT_EQ(calendar.substr(10 * 24), "11toKY################\r\n12NAHA################\r\n");
    // Then it goes on to the mode question.
    EXPECT_NE(prompted[13].find(U"指定月計算"), Text::npos);
}

// The check happens before any question or horse read: the flag stays 1 and the progress window is
// never shown.
TEST_F(Cdkeisan, CalendarOfFewerThanTwelveLinesIsRefusedBeforeAnythingIsRead) {
    folder.write("KALENDAR.BAS", "01TOKY##############\r\n");
    program->CourseDataChanged = 1;
    const base::Outcome done = CDKEISAN(*program);
    ASSERT_FALSE(done.ok());
    EXPECT_NE(done.message().find(U"KALENDAR.BAS"), Text::npos);
    EXPECT_EQ(program->CourseDataChanged, 1);
    EXPECT_TRUE(prompt_log().empty());
    EXPECT_FALSE(program->form3.visible);
}

// Rows of old course data and whether the computation is expected to refuse them.
struct LimitCase {
    std::size_t rows;
    bool refused;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    test_support::describe(out, c.rows, c.refused);
}

class CourseDataLimit : public Cdkeisan, public ::testing::WithParamInterface<LimitCase> {};

// At 900 rows the run starts and Enter at the mode question ends it, clearing the flag; from 901
// rows it is refused with the one answer left queued.
TEST_P(CourseDataLimit, NoComputationFrom901Rows) {
    folder.write("CD01.BAS", lines_bytes(old_rows(GetParam().rows)));
    program->CourseDataChanged = 1;
    answer({kEnter});
    const base::Outcome done = CDKEISAN(*program);
    EXPECT_EQ(done.ok(), !GetParam().refused);
    if (GetParam().refused) {
        EXPECT_EQ(done.message(), U"コースデータ数が限界に接近！");
        EXPECT_EQ(program->CourseDataChanged, 1);
        EXPECT_EQ(prompts.queued_count(), 1u);
        EXPECT_EQ(form3_lines(), (std::vector<Text>{U"", U"コースデータ数が限界に接近！"}));
    } else {
        EXPECT_EQ(program->CourseDataChanged, 0);
        const std::vector<Text> rows = old_rows(GetParam().rows);
        // Newest is the file's last row and oldest its first; for 900 rows the last is i = 899,
        // "0106.25KY 58.00 61.00".
        EXPECT_EQ(form3_lines(), (std::vector<Text>{U"", U"   最新のコースデータは " + rows.back(),
                                                    U"   最古のコースデータは " + rows.front()}));
    }
}

INSTANTIATE_TEST_SUITE_P(Cdkeisan, CourseDataLimit,
                         ::testing::Values(LimitCase{900, false}, LimitCase{901, true},
                                           LimitCase{1000, true}));

// November 2009 and the first days of December: every JRA course in the calendar gives 150
// entries shown; `with_runs` of them have ten runs each.
class ManyEntries : public Cdkeisan {
  protected:
    // Keys run day by day, ten courses per day, over fifteen days, so there are at most 150; with
    // count 31, keys[29] is "0911.08KO" and keys[30] is "0911.14SP".
    std::vector<Text> keys_with_runs(std::size_t count) {
        static const char32_t* kCourses[] = {U"SP", U"HK", U"FK", U"NI", U"NA",
                                             U"TO", U"KY", U"HA", U"CH", U"KO"};
        static const char32_t* kDays[] = {U"0911.01", U"0911.07", U"0911.08", U"0911.14",
                                          U"0911.15", U"0911.21", U"0911.22", U"0911.28",
                                          U"0911.29", U"0912.05", U"0912.06", U"0912.12",
                                          U"0912.13", U"0912.19", U"0912.20"};
        std::vector<Text> keys;
        for (const char32_t* day : kDays) {
            for (const char32_t* course : kCourses) {
                if (keys.size() < count) {
                    keys.push_back(Text(day) + course);
                }
            }
        }
        return keys;
    }
    // Ten runners per key: left(key, 7) is the date and mid(key, 8, 2) the course, mid counting
    // from 1.
    void runs_for(const std::vector<Text>& keys) {
        horses.clear();
        for (const Text& key : keys) {
            add_runners(horses, base::left(key, 7), base::mid(key, 8, 2), 10);
        }
        write_horses();
    }
};

// Month 1 covers all 150 entries, 31 of them with runs; "Y" asks for the listing of those rows.
TEST_F(ManyEntries, ProgressAndListingStartANewScreenEveryThirtyLines) {
    runs_for(keys_with_runs(31));
    answer({U"M", U"1", U"Y", kEnter});
    ASSERT_TRUE(CDKEISAN(*program).ok());
    const std::vector<Text> prompted = prompt_log();
    // One pause, before the 30th row.
    std::size_t pages = 0;
    for (const Text& line : prompted) {
        pages += line.find(U"NEXT PAGE  (Y==>ENTER) ?") != Text::npos ? 1 : 0;
    }
    EXPECT_EQ(pages, 1u);
    const std::vector<Text> keys = keys_with_runs(31);
    const std::vector<Text> screen = form3_lines();
    ASSERT_EQ(screen.size(), 3u);
    // A progress line is nine blanks then the key, so the key starts at character 10; the last
    // screen holds only rows 30 and 31.
    EXPECT_EQ(base::mid(screen[1], 10, 9), keys[29]);
    EXPECT_EQ(base::mid(screen[2], 10, 9), keys[30]);
}

// "N" skips the listing, and with no merge answer queued the run ends after the progress window is
// filled.
TEST_F(ManyEntries, TheProgressWindowClearsAtEveryThirtiethEntryShown) {
    runs_for(keys_with_runs(31));
    answer({U"M", U"1", U"N", kEnter});
    ASSERT_TRUE(CDKEISAN(*program).ok());
    // 150 entries are shown, the 150th on a screen of its own.
    EXPECT_EQ(form3_lines(), (std::vector<Text>{U"", U"         0912.20KO"}));
}

// Old rows in CD01.BAS, new keys computed, and whether the merge must be refused.
struct CapacityCase {
    std::size_t old;
    std::size_t appended;
    bool refused;
};

void PrintTo(const CapacityCase& c, std::ostream* out) {
    test_support::describe(out, c.old, c.appended, c.refused);
}

class MergedCapacity : public ManyEntries, public ::testing::WithParamInterface<CapacityCase> {};

// The old rows use years 00 and 01, so no computed key replaces one: every new row is appended,
// 900 + 100 = 1000 fits, 900 + 101 does not.
TEST_P(MergedCapacity, AMergeBeyondThousandRowsWritesNothing) {
    const CapacityCase& c = GetParam();
    folder.write("CD01.BAS", lines_bytes(old_rows(c.old)));
    const std::string cd01 = folder.read("CD01.BAS");
    const std::string bak = folder.read("CD01.BAK");
    runs_for(keys_with_runs(c.appended));
    answer({U"M", U"1", U"N", U"Y"});
    const base::Outcome done = CDKEISAN(*program);
    EXPECT_EQ(done.ok(), !c.refused);
    if (c.refused) {
        EXPECT_NE(done.message().find(U"1000件"), Text::npos);
        // The flag is cleared even though nothing was written.
        EXPECT_EQ(program->CourseDataChanged, 0);
        EXPECT_EQ(folder.read("CD01.BAS"), cd01);
        EXPECT_EQ(folder.read("CD01.BAK"), bak);
    } else {
        EXPECT_EQ(base::read_lines(folder / "CD01.BAS")->size(), c.old + c.appended);
        // A successful merge moves the previous file into the backup.
        EXPECT_EQ(folder.read("CD01.BAK"), cd01);
    }
}

INSTANTIATE_TEST_SUITE_P(Cdkeisan, MergedCapacity,
                         ::testing::Values(CapacityCase{900, 100, false},
                                           CapacityCase{900, 101, true},
                                           CapacityCase{850, 150, false}));

TEST_F(Cdkeisan, NewRowsReplaceTheFirstLoadedRowOfTheirKeyOrAreAppended) {
    // The file holds 0912.06KY twice; only the first is replaced, even when the key is computed
    // twice. A key computed twice that the file does not hold is appended twice.
    folder.write("CD01.BAS", lines_bytes({U"0912.06KY 57.00 60.00", U"0911.28TO 58.00 61.00",
                                          U"0912.06KY 57.50 60.50"}));
    // 0912.06KY and 0912.05TO are each entered twice before Enter ends the list.
    answer(
        {U"D", U"0912.06KY", U"0912.05TO", U"0912.06KY", U"0912.05TO", kEnter, U"Y", U"N", U"Y"});
    ASSERT_TRUE(CDKEISAN(*program).ok());
    const auto rows = base::read_lines(folder / "CD01.BAS");
    ASSERT_TRUE(rows.has_value());
    ASSERT_EQ(rows->size(), 5u);
    EXPECT_EQ((*rows)[0], U"0911.28TO 58.00 61.00");
    EXPECT_EQ(base::left((*rows)[1], 9), U"0912.05TO");
    EXPECT_EQ((*rows)[2], (*rows)[1]);
    EXPECT_EQ(base::left((*rows)[3], 9), U"0912.06KY");
    EXPECT_NE((*rows)[3], U"0912.06KY 57.00 60.00");
    EXPECT_EQ((*rows)[4], U"0912.06KY 57.50 60.50");
}

// A write is first made to the backup, then to CD01.BAS; neither failure may leave a half-written
// file behind.
TEST_F(Cdkeisan, AFailedWriteLeavesBothCourseDataFilesAsTheyWere) {
    const std::string cd01 = folder.read("CD01.BAS");
    const std::string bak = folder.read("CD01.BAK");
    answer({U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y"});
    // A failure on the backup changes nothing.
    base::simulate_write_failure_after(0);
    const base::Outcome first = CDKEISAN(*program);
    EXPECT_FALSE(first.ok());
    EXPECT_EQ(program->CourseDataChanged, 0);
    EXPECT_EQ(folder.read("CD01.BAS"), cd01);
    EXPECT_EQ(folder.read("CD01.BAK"), bak);

    // The new file is longer than the old one: its write fails after the backup is written, and
    // the backup is not put in place without it.
    base::simulate_write_failure_after(cd01.size());
    // The first run used up its answers, so the same script is queued again.
    answer({U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y"});
    const base::Outcome second = CDKEISAN(*program);
    EXPECT_FALSE(second.ok());
    EXPECT_EQ(second.message(), U"CD01.BAS に書き込めません（ディスクの空きがありません）。");
    EXPECT_EQ(folder.read("CD01.BAS"), cd01);
    EXPECT_EQ(folder.read("CD01.BAK"), bak);
}

// Without the horse file the run fails before any question, and the flag keeps its value.
TEST_F(Cdkeisan, MissingHorseFileIsReportedNotComputed) {
    std::filesystem::remove(folder / "UDATA.BAS");
    program->CourseDataChanged = 1;
    const base::Outcome done = CDKEISAN(*program);
    EXPECT_FALSE(done.ok());
    EXPECT_EQ(program->CourseDataChanged, 1);
    EXPECT_TRUE(prompt_log().empty());
}

// ---- The CD計算 button ----

struct ButtonCase {
    // A button scenario: the queued answers, whether the recomputation question is expected to be
    // the last one asked, and whether the callback should run.
    const char* what;
    std::vector<const char32_t*> answers;
    bool recompute_offered;
    bool recomputed;
};

void PrintTo(const ButtonCase& c, std::ostream* os) {
    *os << c.what;
}

// Combines the fixture with button parameters.
class CdKeisanButton : public Cdkeisan, public ::testing::WithParamInterface<ButtonCase> {};

TEST_P(CdKeisanButton, OffersTheRecomputationWhenNewDataMayHaveBeenMerged) {
    const ButtonCase& c = GetParam();
    for (const char32_t* a : c.answers) {
        answer({a});
    }
    // Earlier output and the main progress screen show that the button clears form4 and switches
    // to the management progress screen before calling back.
    program->form4.surface.print({U"earlier output"});
    program->settings.progress_screen = app::kProgressMain;
    int recomputed = 0;
    // The callback stands in for the recomputation, counting calls and checking what the button
    // set up first.
    CD計算_click(*program, [&](app::Program& p) {
        ++recomputed;
        EXPECT_EQ(p.settings.progress_screen, app::kProgressManagement);
        EXPECT_EQ(p.form4.status.text(),
                  U"登録済みの馬の能力指数を再計算します。\r\n"
                  U"進捗表示が停止してもそのままお待ちください。");
        return base::success();
    });
    EXPECT_EQ(recomputed, c.recomputed ? 1 : 0);
    EXPECT_TRUE(program->form4.surface.lines().empty());
    EXPECT_EQ(program->form4.status.text(), U"次の作業を選んでください。");
    EXPECT_EQ(log.lines.front(), U"status Form4: コースデータを計算します。");
    const std::vector<Text> prompted = prompt_log();
    // The recomputation question is asked at 1600,700 under the database-management title, and
    // only as the last question.
    const bool offered =
        !prompted.empty() &&
        prompted.back().starts_with(
            U"prompt [データベース管理] at 1600,700:  馬データの能力指数をを再計算しますか？");
    EXPECT_EQ(offered, c.recompute_offered);
    EXPECT_EQ(prompts.queued_count(), 0u);
}

// Only a finished merge offers the recomputation, and only Y or y accepts it; Enter, N and a
// full-width Ｙ decline.
INSTANTIATE_TEST_SUITE_P(
    Cdkeisan, CdKeisanButton,
    ::testing::Values(
        ButtonCase{"merged, Y", {U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y", U"Y"}, true, true},
        ButtonCase{"merged, y", {U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y", U"y"}, true, true},
        ButtonCase{"merged, N", {U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y", U"N"}, true, false},
        // Only Y and y: a full-width Ｙ is not taken.
        ButtonCase{"merged, full-width Y",
                   {U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y", U"Ｙ"},
                   true,
                   false},
        ButtonCase{
            "merged, Enter", {U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y", kEnter}, true, false},
        ButtonCase{"declined at the merge",
                   {U"D", U"0912.05TO", kEnter, U"Y", U"N", kEnter},
                   false,
                   false},
        ButtonCase{"ended at the mode prompt", {kEnter}, false, false}));

TEST_F(Cdkeisan, ButtonShowsARefusedRecomputation) {
    answer({U"D", U"0912.05TO", kEnter, U"Y", U"N", U"Y", U"Y"});
    // A failing recomputation's message becomes form4's status text.
    CD計算_click(*program, [](app::Program&) -> base::Outcome {
        return base::Failure{U"馬データファイルが見つかりません"};
    });
    EXPECT_EQ(program->form4.status.text(), U"馬データファイルが見つかりません");
}

// The refusal stays readable on the management window, and the button goes on: the
// recomputation is offered when an earlier computation left new data unrated.
TEST_F(Cdkeisan, ButtonShowsARefusalAndGoesOn) {
    // 901 old rows refuse the computation; the flag left at 1 is what makes the button still offer
    // the recomputation, accepted by the single "Y".
    folder.write("CD01.BAS", lines_bytes(old_rows(901)));
    program->CourseDataChanged = 1;
    answer({U"Y"});
    int recomputed = 0;
    CD計算_click(*program, [&](app::Program&) {
        ++recomputed;
        return base::success();
    });
    EXPECT_EQ(recomputed, 1);
    EXPECT_EQ(program->form4.surface.dump(), (std::vector<Text>{U"コースデータ数が限界に接近！"}));
    EXPECT_EQ(program->form4.status.text(),
              U"コースデータ数が限界に接近！\r\n次の作業を選んでください。");
    EXPECT_EQ(prompts.queued_count(), 0u);
}

}  // namespace
}  // namespace turvane::maint
