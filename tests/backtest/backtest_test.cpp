// The backtest on a small demo season: a folder of the season's first month takes the archive of
// its second. Two runs on the same folder and archive leave the same files and print the same
// scorecard, and the folder equals one made by the same imports and analyses clicked by hand;
// a day missing a file is skipped with nothing of it imported.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "backtest/archive_days.hpp"
#include "backtest/backtest_run.hpp"
#include "backtest/course_data_answers.hpp"
#include "base/cp932.hpp"
#include "base/file_faults.hpp"
#include "base/folder_commit.hpp"
#include "base/folder_history.hpp"
#include "base/text_file.hpp"
#include "course/meeting_days.hpp"
#include "demo/demo_folder.hpp"
#include "horsedb/code_tables.hpp"
#include "import/race_list_file.hpp"
#include "import/results_files.hpp"
#include "scorecard/scorecard.hpp"
#include "screen/event_log.hpp"
#include "screen/prompt.hpp"
#include "shell/events.hpp"
#include "support/child_process.hpp"

namespace turvane::backtest {
namespace {

namespace fs = std::filesystem;
using base::CalendarDate;
using base::Text;
using screen::WindowId;

// The fixed seed and sizes make every call with the same month count give the same demo data; the
// suite builds a one-month folder and, from a two-month call, one with an archive.
demo::DemoOptions season(int months) {
    demo::DemoOptions options;
    options.seed = 11;
    options.horses = 800;
    options.months = months;
    options.seeded_weeks = 1;
    return options;
}

// Every file of the folder and its sub-folders, by relative path; not its history, whose entries
// say when they were made (a replay is one entry, a replay by hand an entry a button press).
std::map<std::string, std::string> folder_files(const fs::path& folder) {
    // Keyed by generic relative path in a sorted map, so two folders compare equal regardless of
    // directory order; files under the history folder are left out.
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file() && !fs::relative(entry.path(), folder)
                                            .generic_string()
                                            .starts_with(base::kHistoryFolderName)) {
            // A file that cannot be read is kept as "?" rather than dropped, so it still counts
            // toward the number of files.
            files[fs::relative(entry.path(), folder).generic_string()] =
                base::read_bytes(entry.path()).value_or("?");
        }
    }
    return files;
}

// The target is removed first, so each copy holds exactly the source with nothing left by an
// earlier test.
void copy_folder(const fs::path& from, const fs::path& to) {
    fs::remove_all(to);
    fs::copy(from, to, fs::copy_options::recursive);
}

class Backtest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // The process id in the folder name keeps test processes running at once out of each
        // other's folders; anything already there is removed before the folders are made.
        root_ = new fs::path(fs::temp_directory_path() /
                             ("turvane-Backtest-" + std::to_string(::getpid())));
        fs::remove_all(*root_);
        auto base_made = demo::make_demo_folder(*root_ / "base", season(1));
        ASSERT_TRUE(base_made) << base::to_utf8(base_made.message());
        demo::DemoOptions with_archive = season(2);
        with_archive.archive = *root_ / "archive";
        auto full_made = demo::make_demo_folder(*root_ / "full", with_archive);
        ASSERT_TRUE(full_made) << base::to_utf8(full_made.message());
        // The base folder's last meeting day with results, and the next four of the archive.
        for (const ArchiveDay& day : archive_days(*root_ / "archive")) {
            // Only archive days strictly after the base folder's last import are taken, in the
            // order archive_days gives them, and the list is then cut to four.
            if (base::days_from_civil(day.date) > base::days_from_civil(base_made->last_import)) {
                days_->push_back(day.date);
            }
        }
        ASSERT_GE(days_->size(), 4u);
        days_->resize(4);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*root_);
        delete root_;
    }

    // Held through pointers set up once for the whole suite, so every test reads the same demo
    // folders and the same four days.
    static fs::path* root_;
    static std::vector<CalendarDate>* days_;

    // History on the first day, analysed and scored on the next three.
    static BacktestOptions options() { return {(*days_)[1], (*days_)[3]}; }
};

fs::path* Backtest::root_ = nullptr;
std::vector<CalendarDate>* Backtest::days_ = new std::vector<CalendarDate>;

// Gives the program built by the replay a printer sink that discards every document.
class NoPrinter final : public screen::PrinterSink {
  public:
    void deliver(const screen::PrintedDocument&) override {}
};

// A clock whose day the replay sets by hand: the meeting day for the imports and analyses, the day
// after for the results import.
class DayClock final : public base::Clock {
  public:
    CalendarDate today() const override { return date; }
    CalendarDate date{};
};

// The same days as a user clicks them: files put in the folder, the date and course boxes, the
// three imports with their questions answered, and R with the going of the day's results.
void replay_by_hand(const fs::path& archive, const fs::path& folder,
                    const std::vector<CalendarDate>& days, bool analyse_first) {
    const base::DataFolder data(folder);
    DayClock clock;
    screen::ScriptedPromptSource prompts;
    screen::NullEventLog log;
    NoPrinter printer;
    app::Program program(app::Services{data, &clock, &prompts, &printer, &log});
    // Queues prompt answers in order before the click that asks them; the checks after each import
    // assert that every queued answer was used.
    const auto answer = [&](const Answers& answers) {
        for (const auto& a : answers) {
            prompts.queue(a);
        }
    };
    bool started = false;
    for (std::size_t d = 0; d < days.size(); ++d) {
        const CalendarDate date = days[d];
        const base::DataFolder day(archive / day_folder_name(date));
        std::map<import::ProviderFile, std::string> bytes;
        for (const import::ProviderFile file : kDayFiles) {
            const std::string name = import::provider_file_name(file, import::ProviderKind::qd3);
            // Each provider file of the day is copied byte for byte into the data folder, and its
            // bytes are kept for reading the race list, horse data and results below.
            bytes[file] = base::read_bytes(day.path_of(name)).value();
            ASSERT_TRUE(base::write_bytes_atomic(data.path_of(name), bytes[file]));
        }
        clock.date = date;
        // The shell starts once, with the clock already on the first day.
        if (!started) {
            shell::start(program);
            started = true;
        }
        const auto races = import::read_race_list(bytes[import::ProviderFile::race_list],
                                                  import::ProviderKind::qd3);
        // Course codes in the order they first appear in the race list, each once; the first one
        // goes into Text2 for the race card import.
        std::vector<Text> courses;
        for (const auto& race : races) {
            const Text code = horsedb::JOCODE(race.course).code;
            if (std::find(courses.begin(), courses.end(), code) == courses.end()) {
                courses.push_back(code);
            }
        }
        shell::change_text(program, WindowId::Form1, U"Text2", courses.front());
        shell::click(program, WindowId::Form1, U"DEN_LOAD");
        // When months_back_to_new_runs gives a month count, the horse import is answered in month
        // mode with it; otherwise in day mode with no entries.
        const auto months = months_back_to_new_runs(
            program.horses, import::read_horse_data(bytes[import::ProviderFile::horse_data]), date);
        answer(months ? month_mode_answers(*months) : day_mode_answers({}));
        shell::click(program, WindowId::Form1, U"K_UMALOAD");
        ASSERT_EQ(prompts.queued_count(), 0u);

        // The first day is analysed only when analyse_first is set; the test passes false,
        // matching the single history day of the automated run.
        if (d > 0 || analyse_first) {
            const auto results = import::read_race_results(
                bytes[import::ProviderFile::race_results], import::ProviderKind::qd3);
            for (const Text& course : courses) {
                shell::change_text(program, WindowId::Form1, U"Text2", course);
                shell::click(program, WindowId::Form1, U"DEN_LOAD");
                for (const auto& race : races) {
                    if (horsedb::JOCODE(race.course).code != course) {
                        continue;
                    }
                    // Going stays "2" when no result matches the race; a matching result maps "0"
                    // to "1", "1" to "2" and anything else to "3", so a race whose result says "1"
                    // is analysed with "2". Where several results match, the last one wins.
                    Text going = U"2";
                    for (const auto& result : results) {
                        if (horsedb::JOCODE(result.course).code == course &&
                            base::numeric_value(result.race_no) ==
                                base::numeric_value(race.race_no)) {
                            going = result.going == U"0"   ? U"1"
                                    : result.going == U"1" ? U"2"
                                                           : U"3";
                        }
                    }
                    shell::change_text(program, WindowId::Form1, U"Text3", going);
                    shell::change_text(program, WindowId::Form1, U"Text5", U"2");
                    shell::change_text(program, WindowId::Form1, U"Text6", U"2");
                    shell::change_text(program, WindowId::Form1, U"Text4",
                                       base::plain_text_double(base::numeric_value(race.race_no)));
                    shell::click(program, WindowId::Form1, U"KEIBAPLAY");
                }
            }
        }
        // The results import runs with the clock one day past the meeting day, answered with the
        // day's runner results.
        clock.date = base::add_days(date, 1);
        answer(day_mode_answers(result_entries(
            import::read_runner_results(bytes[import::ProviderFile::runner_results]))));
        shell::click(program, WindowId::Form1, U"SEISEKI");
        ASSERT_EQ(prompts.queued_count(), 0u);
    }
}

TEST_F(Backtest, SameArchiveSameFolderAndTheSameByHand) {
    const fs::path first = *root_ / "first";
    const fs::path second = *root_ / "second";
    const fs::path by_hand = *root_ / "by_hand";
    for (const fs::path& folder : {first, second, by_hand}) {
        copy_folder(*root_ / "base", folder);
    }
    std::vector<std::string> lines;
    auto one = run_backtest(*root_ / "archive", base::DataFolder(first), options(),
                            [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(one) << base::to_utf8(one.message());
    // The second run has no line sink; its scorecard and folder must still equal the first's.
    auto two = run_backtest(*root_ / "archive", base::DataFolder(second), options());
    ASSERT_TRUE(two) << base::to_utf8(two.message());

    // Four days give one history day and three scored days, and there is one score for each
    // analysed race.
    EXPECT_EQ(one->history_days, 1);
    EXPECT_EQ(one->scored_days, 3);
    EXPECT_GT(one->analysed_races, 0);
    EXPECT_EQ(one->scores.size(), static_cast<std::size_t>(one->analysed_races));
    const std::string card = scorecard::scorecard_text(scorecard::scorecard(one->scores, {}));
    EXPECT_EQ(card, scorecard::scorecard_text(scorecard::scorecard(two->scores, {})));
    EXPECT_NE(lines.back().find("races analysed"), std::string::npos);

    const auto files = folder_files(first);
    EXPECT_TRUE(files == folder_files(second));
    // The hand replay skips analysing the first day, so its folder should match an automated run
    // that treats that day as history.
    replay_by_hand(*root_ / "archive", by_hand, *days_, false);
    const auto hand = folder_files(by_hand);
    // The file count is checked first, then each file by name, so a mismatch reports which file
    // differs.
    ASSERT_EQ(files.size(), hand.size());
    for (const auto& [name, bytes] : files) {
        EXPECT_TRUE(hand.count(name) == 1 && hand.at(name) == bytes) << name;
    }
    // The history day has no predictions; each scored day has both files.
    EXPECT_EQ(files.count("predictions/" + day_folder_name((*days_)[0]).substr(2) + ".predictions"),
              0u);
    EXPECT_EQ(files.count("predictions/" + day_folder_name((*days_)[3]).substr(2) + ".scores"), 1u);
}

TEST_F(Backtest, DayMissingAFileIsSkippedWhole) {
    const fs::path archive = *root_ / "broken_archive";
    copy_folder(*root_ / "archive", archive);
    const fs::path day = archive / day_folder_name((*days_)[0]);
    // One provider file is removed from the first day's copy of the archive, and the run covers
    // that day alone.
    fs::remove(day / "qel_sei2.qd3");
    const fs::path folder = *root_ / "skipped";
    copy_folder(*root_ / "base", folder);
    const auto before = folder_files(folder);

    std::vector<std::string> lines;
    auto report = run_backtest(archive, base::DataFolder(folder), {std::nullopt, (*days_)[0]},
                               [&](const std::string& line) { lines.push_back(line); });
    ASSERT_TRUE(report) << base::to_utf8(report.message());
    EXPECT_EQ(report->skipped_days, 1);
    EXPECT_EQ(report->scored_days, 0);
    EXPECT_NE(lines.back().find("missing qel_sei2.qd3"), std::string::npos) << lines.back();
    // Nothing of the skipped day may reach the folder: apart from history, its files must be byte
    // for byte what they were.
    EXPECT_TRUE(folder_files(folder) == before);
}

// A run killed part way, at a third, at half and at two thirds of its file calls, and run again
// after the next start's recovery, leaves the folder and the figures of a run never interrupted.
TEST_F(Backtest, AKilledRunRunAgainGivesTheFiguresOfOneNeverInterrupted) {
    const fs::path whole = *root_ / "whole";
    copy_folder(*root_ / "base", whole);
    // Fault injection is on, with a default fault, around the uninterrupted run, and the number of
    // file calls counted there sets the three kill points.
    base::inject_file_fault(base::FileFault{});
    auto uninterrupted = run_backtest(*root_ / "archive", base::DataFolder(whole), options());
    const long calls = base::file_calls_counted();
    base::inject_file_fault(std::nullopt);
    ASSERT_TRUE(uninterrupted) << base::to_utf8(uninterrupted.message());
    const std::string card =
        scorecard::scorecard_text(scorecard::scorecard(uninterrupted->scores, {}));

    // Each kill point starts from a fresh copy of the base folder; with 900 counted calls, for
    // instance, the points are calls 300, 450 and 600.
    for (const long at : {calls / 3, calls / 2, 2 * calls / 3}) {
        const fs::path folder = *root_ / "killed";
        copy_folder(*root_ / "base", folder);
        // The run happens in a forked child, so the fault at call `at` cuts short only the child;
        // without fork the test is skipped.
        if (!test_support::run_forked([&] {
                base::inject_file_fault(base::FileFault{at, 0, true});
                static_cast<void>(
                    run_backtest(*root_ / "archive", base::DataFolder(folder), options()));
            })) {
            GTEST_SKIP() << "no fork on this system";
        }
        // A killed run must leave its run marker behind; the recovery that the next start makes
        // then takes the folder back before the run is repeated.
        ASSERT_TRUE(fs::exists(folder / std::string(kRunMarkerName))) << at;
        ASSERT_TRUE(base::recover_interrupted_commit(folder).ok());
        std::vector<std::string> lines;
        auto again = run_backtest(*root_ / "archive", base::DataFolder(folder), options(),
                                  [&](const std::string& line) { lines.push_back(line); });
        ASSERT_TRUE(again) << base::to_utf8(again.message());
        // The rerun's first line reports the interrupted run as taken back, and its scorecard,
        // scored days and files must equal those of the uninterrupted run.
        EXPECT_NE(lines.front().find("interrupted backtest was taken back"), std::string::npos);
        EXPECT_EQ(scorecard::scorecard_text(scorecard::scorecard(again->scores, {})), card) << at;
        EXPECT_EQ(again->scored_days, uninterrupted->scored_days) << at;
        EXPECT_TRUE(folder_files(folder) == folder_files(whole)) << at;
    }
}

}  // namespace
}  // namespace turvane::backtest
