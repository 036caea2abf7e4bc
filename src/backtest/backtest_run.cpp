/*
 * Replays an archive of race days into a data folder by driving the program through its own screen
 * events, as a user would. run_backtest lists the days, delivers each day's provider files into
 * the folder, and passes them to replay_day. replay_day fills Form1's boxes and clicks its buttons
 * through a Session. The Session owns the Program together with a clock the replay moves and a
 * queue of scripted prompt answers. The whole run sits inside one history operation and keeps a
 * marker file, so that the next run can undo a run that was killed. The scores of each analysed
 * day are read back into the report.
 */
#include "backtest/backtest_run.hpp"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>

#include "backtest/archive_days.hpp"
#include "backtest/course_data_answers.hpp"
#include "base/cp932.hpp"
#include "base/folder_commit.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "course/course_data_file.hpp"
#include "course/meeting_days.hpp"
#include "horsedb/code_tables.hpp"
#include "horsedb/horse_file.hpp"
#include "import/race_list_file.hpp"
#include "import/results_files.hpp"
#include "screen/event_log.hpp"
#include "screen/prompt.hpp"
#include "shell/events.hpp"

namespace turvane::backtest {

namespace {

using base::CalendarDate;
using base::Failure;
using base::Text;
using screen::WindowId;

// Gives the day names used in progress lines, such as 2025-07-05.
std::string iso(CalendarDate date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

long day_number(CalendarDate date) {
    return base::days_from_civil(date);
}

// The program's clock, which the replay sets to the race day and then to the day after for the
// results import.
class SettableClock final : public base::Clock {
  public:
    CalendarDate today() const override { return today_; }
    void set(CalendarDate date) { today_ = date; }

  private:
    CalendarDate today_;
};

// Discards every printed document, so analyses print nowhere.
class NoPrinter final : public screen::PrinterSink {
  public:
    void deliver(const screen::PrintedDocument&) override {}
};

// The day's provider files as the archive holds them.
struct DayFiles {
    import::ProviderKind kind = import::ProviderKind::qd3;
    std::map<import::ProviderFile, std::string> bytes;
    // `at` throws for a file that was not read; read_day fills all five files of kDayFiles.
    const std::string& of(import::ProviderFile file) const { return bytes.at(file); }
};

// Needs day.kind to be set, and run_backtest skips days without it before calling. The first file
// that cannot be read fails the day and names its path.
base::Result<DayFiles> read_day(const ArchiveDay& day) {
    DayFiles read;
    read.kind = *day.kind;
    const base::DataFolder folder(day.folder);
    for (const import::ProviderFile file : kDayFiles) {
        const auto path = folder.path_of(import::provider_file_name(file, read.kind));
        auto bytes = base::read_bytes(path);
        if (!bytes) {
            return Failure{base::from_utf8("cannot read " + base::utf8_of(path))};
        }
        read.bytes[file] = std::move(*bytes);
    }
    return read;
}

// Provider files are delivered plainly, as the demo writes them: the program's own files are
// the ones that must survive a crash.
base::Outcome deliver(const base::DataFolder& data, const DayFiles& day) {
    // Truncating replaces the file left by the previous day; a failed open or write shows up when
    // the stream is flushed.
    for (const auto& [file, bytes] : day.bytes) {
        const std::filesystem::path path = data.path_of(import::provider_file_name(file, day.kind));
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            return Failure{base::from_utf8("cannot write " + base::utf8_of(path))};
        }
    }
    return base::success();
}

// The going box of a race: the provider's going digit of its race results line.
Text going_box(const std::vector<import::RaceResultLine>& races, const Text& course, int race_no) {
    for (const import::RaceResultLine& race : races) {
        if (horsedb::JOCODE(race.course).code == course &&
            static_cast<int>(base::numeric_value(race.race_no)) == race_no) {
            const Text& going = race.going;
            // For example, provider going 2 or 3 gives "3". Any unlisted digit gives "2", and so
            // does a race missing from the results.
            return going == U"0"                      ? U"1"
                   : going == U"1"                    ? U"2"
                   : (going == U"2" || going == U"3") ? U"3"
                                                      : U"2";
        }
    }
    return U"2";
}

// The courses of the race list, in file order, each with its race numbers.
std::vector<std::pair<Text, std::vector<int>>> courses_of(
    const std::vector<import::RaceListLine>& races) {
    // A linear search keeps courses in order of first appearance. For example, races A1, B1, A2
    // give course A with 1 and 2, then course B with 1.
    std::vector<std::pair<Text, std::vector<int>>> courses;
    for (const import::RaceListLine& race : races) {
        const Text code = horsedb::JOCODE(race.course).code;
        auto found = std::find_if(courses.begin(), courses.end(),
                                  [&](const auto& entry) { return entry.first == code; });
        if (found == courses.end()) {
            courses.push_back({code, {}});
            found = courses.end() - 1;
        }
        found->second.push_back(static_cast<int>(base::numeric_value(race.race_no)));
    }
    return courses;
}

// The program as a user drives it, its questions answered from a queue.
class Session {
  public:
    // program_ is declared after clock_, prompts_, printer_ and log_, so those members are built
    // before the Program receives their addresses; reordering the members would break this.
    explicit Session(const base::DataFolder& data)
        : program_(app::Services{data, &clock_, &prompts_, &printer_, &log_}) {}

    app::Program& program() { return program_; }
    void set_today(CalendarDate date) { clock_.set(date); }

    base::Outcome start() {
        shell::start(program_);
        // A provider format of 0 after start-up is taken as a refused start, and the status line
        // gives the reason.
        if (program_.settings.provider_format == 0) {
            return Failure{U"start-up: " + program_.form1.status.text()};
        }
        return base::success();
    }

    base::Outcome meeting_import(const Text& course, const Text& date) {
        shell::change_text(program_, WindowId::Form1, U"Text2", course);
        shell::click(program_, WindowId::Form1, U"DEN_LOAD");
        // The import counts as done only if the program's race date now equals the date given;
        // otherwise the status line is reported.
        if (program_.settings.race_date_text != date) {
            return Failure{U"DEN_LOAD " + course + U": " + program_.form1.status.text()};
        }
        return base::success();
    }

    // An import that changes the horse file, its questions answered; it must end by asking for
    // the next task, every answer taken.
    base::Outcome import(const char32_t* button, const Answers& answers) {
        for (const auto& answer : answers) {
            prompts_.queue(answer);
        }
        // The count is taken before the click, so only questions this import asks with the queue
        // empty count as unexpected.
        const std::size_t unanswered = prompts_.unanswered_count();
        shell::click(program_, WindowId::Form1, button);
        // For example, three answers queued and two taken leave one queued, so `answered` is
        // false. Likewise, a question asked when the queue is already empty raises the unanswered
        // count and makes it false.
        const bool answered =
            prompts_.queued_count() == 0 && prompts_.unanswered_count() == unanswered;
        // Leftover answers are drained so that the next import starts with an empty queue.
        while (prompts_.queued_count() > 0) {
            (void)prompts_.ask({});
        }
        const Text& status = program_.form1.status.text();
        const Text last = U"次の作業を選んでください。";
        // The status must end with the next-task message; the length check keeps the suffix
        // compare within a shorter status.
        const bool ended = status.size() >= last.size() &&
                           status.compare(status.size() - last.size(), last.size(), last) == 0;
        if (!ended || !answered) {
            return Failure{Text(button) +
                           (answered ? U"" : U" (the questions were not as expected)") + U": " +
                           status};
        }
        return base::success();
    }

    // "R" on the race; the analysis menu that follows is ended at once.
    void analyse(int race_no, const Text& going) {
        // All boxes are filled before the click: the going in Text3, both running-style boxes at
        // "2", and the race number in Text4.
        shell::change_text(program_, WindowId::Form1, U"Text3", going);
        shell::change_text(program_, WindowId::Form1, U"Text5", U"2");
        shell::change_text(program_, WindowId::Form1, U"Text6", U"2");
        shell::change_text(program_, WindowId::Form1, U"Text4",
                           base::from_utf8(std::to_string(race_no)));
        shell::click(program_, WindowId::Form1, U"KEIBAPLAY");
    }

  private:
    SettableClock clock_;
    screen::ScriptedPromptSource prompts_;
    screen::NullEventLog log_;
    NoPrinter printer_;
    app::Program program_;
};

// The newest run date of the horse file, as YYMM.DD's value; 0 for a file without runs.
base::Result<double> newest_run(const base::DataFolder& data) {
    auto horses = horsedb::UDLOAD(data);
    if (!horses) {
        return Failure{horses.message()};
    }
    // A horse file with no records leaves 0, so no day is passed over.
    double newest = 0;
    for (const horsedb::HorseRecord& record : horses->records()) {
        // Each record's first slot date is compared as a number in the YYMM.DD form, so 2507.12
        // counts as newer than 2507.05.
        newest = std::max(newest, base::numeric_value(record.slot(1).race_date()));
    }
    return newest;
}

// The day's imports and analyses; the number of races whose prediction was recorded.
base::Result<int> replay_day(Session& session, const base::DataFolder& data, CalendarDate date,
                             const DayFiles& files, bool analysed) {
    app::Program& program = session.program();
    const Text date_box = course::date_text(date);
    // The courses come from the day's race list in file order. The first course is the meeting
    // loaded before the horse data import.
    const auto courses =
        courses_of(import::read_race_list(files.of(import::ProviderFile::race_list), files.kind));
    if (courses.empty()) {
        return Failure{U"the race list holds no race"};
    }

    // The clock shows the race day for the meeting import and the horse data import.
    session.set_today(date);
    if (auto ok = session.meeting_import(courses.front().first, date_box); !ok) {
        return Failure{ok.message()};
    }
    // When months_back_to_new_runs gives no month count, the computation is answered in day mode
    // with no entries.
    const auto months = months_back_to_new_runs(
        program.horses, import::read_horse_data(files.of(import::ProviderFile::horse_data)), date);
    if (auto ok = session.import(U"K_UMALOAD",
                                 months ? month_mode_answers(*months) : day_mode_answers({}));
        !ok) {
        return Failure{ok.message()};
    }

    int recorded = 0;
    // A day that is not analysed skips the meeting imports and the "R" clicks, and counts 0 races.
    if (analysed) {
        const auto race_results =
            import::read_race_results(files.of(import::ProviderFile::race_results), files.kind);
        for (const auto& [course, race_numbers] : courses) {
            // Each course's meeting is loaded before its races are clicked, even the first course,
            // which is loaded again.
            if (auto ok = session.meeting_import(course, date_box); !ok) {
                return Failure{ok.message()};
            }
            for (const int race_no : race_numbers) {
                session.analyse(race_no, going_box(race_results, course, race_no));
            }
        }
        // Only predictions found in the file for this race day are counted.
        const auto predictions =
            scorecard::read_predictions(data, scorecard::day_of_race_date(date_box));
        if (!predictions) {
            return Failure{predictions.message()};
        }
        recorded = static_cast<int>(predictions->size());
    }

    // The clock moves one day forward for the results import, whose answers come from the day's
    // runner results.
    session.set_today(base::add_days(date, 1));
    const Answers results_answers = day_mode_answers(result_entries(
        import::read_runner_results(files.of(import::ProviderFile::runner_results))));
    if (auto ok = session.import(U"SEISEKI", results_answers); !ok) {
        return Failure{ok.message()};
    }
    return recorded;
}

// A run that was killed left its marker, and the history entry that created it holds every
// change of the run: that entry is undone, so that the replay starts again from the folder the
// killed run started from and no half-done day is imported twice.
base::Outcome undo_interrupted_run(const base::DataFolder& data) {
    const std::filesystem::path& folder = data.directory();
    const auto entries = base::read_history(folder);
    // Only the newest entry is considered, and only if it is undamaged and it created the marker
    // (the marker has no before-state). Anything else is left for the user to undo by hand.
    const bool made_by_the_run =
        !entries.empty() && entries.front().damage.empty() &&
        std::any_of(entries.front().files.begin(), entries.front().files.end(),
                    [](const base::HistoryFile& file) {
                        return file.name == kRunMarkerName && !file.before;
                    });
    if (!made_by_the_run) {
        return Failure{base::from_utf8(
            "a backtest was interrupted here, and the newest history entry is not its own: take "
            "its days back with turvane-cli history and undo, remove " +
            std::string(kRunMarkerName) + ", and run the backtest again")};
    }
    // Undoing that entry takes back every change the killed run made.
    return base::undo_history(folder, entries.front().number);
}

// The marker of a run under way: written before its first day, removed when it ends, however it
// ends short of being killed.
class RunMarker {
  public:
    explicit RunMarker(const base::DataFolder& data) : path_(data.path_of(kRunMarkerName)) {}
    base::Outcome write() { return base::write_bytes_atomic(path_, "backtest under way\r\n"); }
    // Runs on every return after the marker is built, failures included. The outcomes of staging
    // and committing are dropped.
    ~RunMarker() {
        base::FolderCommit commit(path_.parent_path());
        static_cast<void>(commit.stage_removal(path_));
        static_cast<void>(commit.commit());
    }
    // Not copyable, so each marker removes its file once.
    RunMarker(const RunMarker&) = delete;
    RunMarker& operator=(const RunMarker&) = delete;

  private:
    std::filesystem::path path_;
};

}  // namespace

base::Result<BacktestReport> run_backtest(const std::filesystem::path& archive,
                                          const base::DataFolder& data,
                                          const BacktestOptions& options,
                                          const Progress& progress) {
    // Progress lines go nowhere when no callback was given.
    const auto say = [&](const std::string& line) {
        if (progress) {
            progress(line);
        }
    };
    // This is checked before anything is written or undone.
    if (!data.exists(course::kCalendarFileName)) {
        return Failure{U"KALENDAR.BAS is missing: make the meeting calendar with CD計算 first"};
    }
    // The whole replay is one entry of the folder's history (the command names it when it runs
    // one), so that one undo takes it back.
    const base::HistoryOperation operation(data.directory(), U"backtest");
    // The undo runs before newest_run, so `held` reflects the folder as the killed run found it.
    if (data.exists(kRunMarkerName)) {
        if (auto undone = undo_interrupted_run(data); !undone) {
            return Failure{undone.message()};
        }
        say("an interrupted backtest was taken back; the replay starts again from its first day");
    }
    // Taken once before the loop, so days this run imports do not move the limit.
    const auto held = newest_run(data);
    if (!held) {
        return Failure{held.message()};
    }
    // The marker is written inside this run's history operation, so that entry records its
    // creation, which undo_interrupted_run looks for. It is declared before `session`, so the
    // session is destroyed before the marker is removed.
    RunMarker marker(data);
    if (auto written = marker.write(); !written) {
        return Failure{written.message()};
    }
    BacktestReport report;
    Session session(data);
    bool started = false;
    for (const ArchiveDay& day : archive_days(archive)) {
        // Days come in date order, so the first day after `to` ends the loop.
        if (options.to && day_number(day.date) > day_number(*options.to)) {
            break;
        }
        const std::string name = iso(day.date);
        if (!day.kind) {
            std::string missing;
            for (const std::string& file : day.missing) {
                missing += " " + file;
            }
            say(name + ": skipped, missing" + missing);
            ++report.skipped_days;
            continue;
        }
        // Dates are compared in the YYMM.DD value form. For example, with a newest run of 2507.12,
        // the day 2025-07-05 (2507.05) is passed over.
        if (base::numeric_value(course::date_text(day.date)) <= *held) {
            say(name + ": passed over, the horse file holds it already");
            ++report.held_days;
            continue;
        }
        const auto files = read_day(day);
        if (!files) {
            return Failure{files.message()};
        }
        // The kind of provider files is chosen at start-up; a day of the other kind is not read.
        if (started &&
            session.program().settings.provider_format != static_cast<int>(files->kind)) {
            say(name + ": skipped, its files are not of the kind the first day's were");
            ++report.skipped_days;
            continue;
        }
        // Delivery comes after the kind check, so a skipped day writes nothing into the folder.
        if (auto ok = deliver(data, *files); !ok) {
            return Failure{ok.message()};
        }
        // Start-up runs only once, after the first day's files are in the folder and with the
        // clock on that day.
        if (!started) {
            session.set_today(day.date);
            if (auto ok = session.start(); !ok) {
                return Failure{ok.message()};
            }
            started = true;
        }
        // With no `from`, every day is analysed; a day equal to `from` is analysed too.
        const bool analysed = !options.from || day_number(day.date) >= day_number(*options.from);
        const auto recorded = replay_day(session, data, day.date, *files, analysed);
        if (!recorded) {
            return Failure{base::from_utf8(name + ": ") + recorded.message()};
        }
        if (!analysed) {
            say(name + ": imported as history");
            ++report.history_days;
            continue;
        }
        // The key drops the century, so folder name 20250705 gives 250705.
        const Text day_key = base::from_utf8(day_folder_name(day.date).substr(2));
        std::vector<scorecard::RaceScore> scores;
        // A day with no scores file adds no scores, and a file that cannot be read is parsed as
        // empty text.
        if (std::filesystem::exists(scorecard::scores_path(data, day_key))) {
            const auto text = base::read_bytes(scorecard::scores_path(data, day_key));
            auto parsed = scorecard::parse_scores(text.value_or(""));
            if (!parsed) {
                return Failure{parsed.message()};
            }
            scores = std::move(*parsed);
        }
        say(name + ": " + std::to_string(*recorded) + " races analysed, " +
            std::to_string(scores.size()) + " scored");
        ++report.scored_days;
        report.analysed_races += *recorded;
        // Scores pile up in date order across all scored days.
        report.scores.insert(report.scores.end(), scores.begin(), scores.end());
    }
    return report;
}

}  // namespace turvane::backtest
