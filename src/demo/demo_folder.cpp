/*
 * Builds a demo data folder by simulating a season and feeding it, meeting day by meeting day,
 * through the program's own import session. fill_folder drives the whole flow. Days before the
 * first import are only simulated, and their true course rows are collected. On each imported day
 * it writes that day's provider files with write_day_files, runs the meeting, horse data and
 * results imports, and chains the previous day's course data entries into the next horse data
 * import. It ends with the next meeting's card and a survey of what the imports made.
 * make_demo_folder runs this in a ScratchFolder when one exists and then copies the files to the
 * target folder.
 */
#include "demo/demo_folder.hpp"

#include <chrono>
#include <cstdio>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "course/course_data_file.hpp"
#include "demo/import_session.hpp"
#include "demo/provider_writer.hpp"
#include "demo/season.hpp"
#include "demo/season_calendar.hpp"
#include "demo/true_standards.hpp"
#include "horsedb/horse_file.hpp"
#include "scorecard/rank_correlation.hpp"

namespace turvane::demo {

namespace {

using base::Failure;
using Clock = std::chrono::steady_clock;

double seconds_since(Clock::time_point start) {
    // Measured on the steady clock, so a change to the wall clock cannot make a time negative; the
    // result is fractional seconds, summed into the report's timing fields.
    return std::chrono::duration<double>(Clock::now() - start).count();
}

bool before(CalendarDate a, CalendarDate b) {
    // Compares by day number rather than field by field, so any two valid dates compare correctly
    // across month and year ends.
    return base::days_from_civil(a) < base::days_from_civil(b);
}

std::string iso(CalendarDate date) {
    char buffer[16];
    // Gives the "YYYY-MM-DD" form used in progress lines and error prefixes; the 16-byte buffer is
    // room enough for four-digit years.
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", date.year, date.month, date.day);
    return buffer;
}

// The course data computation's entries for every course of a day: "YYMM.DDCC".
std::vector<Text> entries_of(CalendarDate date, const std::vector<Text>& courses) {
    std::vector<Text> entries;
    for (const Text& course : courses) {
        // The key of each entry is the date text followed by the course code; survey later matches
        // these same keys against the course data rows' keys.
        entries.push_back(date_text(date) + course);
    }
    return entries;
}

base::Outcome add_course_rows(const base::DataFolder& data,
                              const std::vector<course::CourseDataRow>& rows) {
    // Loads, appends and saves once per call, so a day's rows reach the file in one save; if an
    // append fails, the function returns before saving and the file is left as it was.
    auto table = course::CDLOAD(data);
    if (!table) {
        return Failure{table.message()};
    }
    for (const course::CourseDataRow& row : rows) {
        if (auto added = table->append(row); !added) {
            return added;
        }
    }
    return course::CDSAVE(data, *table);
}

std::vector<course::CourseDataRow> true_rows(const MeetingDay& day) {
    std::vector<course::CourseDataRow> rows;
    for (const CourseTruth& truth : day.truth) {
        // A course with no true row for the day is skipped, so the result can have fewer rows than
        // the day has courses.
        if (auto row = true_course_row(day.date, truth)) {
            rows.push_back(*row);
        }
    }
    return rows;
}

// The day's provider files, as the provider delivers them: written plainly (the program's own
// files are the ones that must survive a crash), the results files only once the races are run.
// With an archive, a day that has its results keeps its five files in a folder of its own there.
base::Outcome write_day_files(const base::DataFolder& data, const MeetingDay& day,
                              const std::filesystem::path& archive) {
    using import::ProviderFile;
    constexpr auto kind = import::ProviderKind::qd3;
    bool run = false;
    for (const ProviderRace& race : day.races) {
        // A day counts as run if any one of its races has an outcome; a race card such as the
        // upcoming day has none, and then the two results files are left empty.
        run = run || race.outcome.has_value();
    }
    const std::pair<ProviderFile, std::string> files[] = {
        {ProviderFile::race_list, race_list_file(day.races, kind)},
        {ProviderFile::runner_list, runner_list_file(day.races, kind)},
        {ProviderFile::horse_data, horse_data_file(day.races)},
        {ProviderFile::race_results, run ? race_results_file(day.races, kind) : std::string()},
        {ProviderFile::runner_results, run ? runner_results_file(day.races) : std::string()},
    };
    std::filesystem::path kept;
    // A day is archived only when it has results, so the card-only upcoming day never gets a
    // folder in the archive; the folder name is the date as YYYYMMDD.
    if (!archive.empty() && run) {
        char name[16];
        std::snprintf(name, sizeof name, "%04d%02d%02d", day.date.year, day.date.month,
                      day.date.day);
        kept = archive / name;
        std::error_code error;
        std::filesystem::create_directories(kept, error);
        if (error) {
            return Failure{U"cannot make " + base::from_utf8(base::utf8_of(kept))};
        }
    }
    const auto write = [](const std::filesystem::path& path, const std::string& bytes) {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Success is judged by the state of the stream after flush, which also covers a failed
        // open or a failed write.
        return static_cast<bool>(out.flush());
    };
    for (const auto& [file, bytes] : files) {
        const std::string name = import::provider_file_name(file, kind);
        const std::filesystem::path path = data.path_of(name);
        const bool results =
            file == ProviderFile::race_results || file == ProviderFile::runner_results;
        // On a day without results, the results files left in the data folder by the last imported
        // day are removed, so that an import cannot read them as this day's results.
        if (results && !run) {
            std::error_code ignored;
            std::filesystem::remove(path, ignored);
            continue;
        }
        if (!write(path, bytes)) {
            return Failure{U"cannot write " + base::from_utf8(base::utf8_of(path))};
        }
        // The archive copy is written after the data folder copy, from the same bytes.
        if (!kept.empty() && !write(kept / name, bytes)) {
            return Failure{U"cannot write " + base::from_utf8(base::utf8_of((kept / name)))};
        }
    }
    return base::success();
}

// What the imports made of the season: headers, run indices, course rows, and how the computed
// overall indices order the horses against their true abilities.
base::Outcome survey(const base::DataFolder& data, const SeasonSimulator& season,
                     CalendarDate today, const std::vector<Text>& course_days, DemoReport& report) {
    auto horses = horsedb::UDLOAD(data);
    if (!horses) {
        return Failure{horses.message()};
    }
    std::map<Text, double> truth;
    for (const Horse& h : season.population().horses) {
        // The truth is keyed by name, with ability taken as of today; the database's names are
        // trimmed before lookup, so a name stored with padding still matches.
        truth[h.name] = true_ability(h, today);
    }
    std::vector<double> true_values;
    std::vector<double> computed;
    report.horses = horses->horse_count();
    for (const horsedb::HorseRecord& record : horses->records()) {
        report.computed_headers += record.provisional() ? 0 : 1;
        for (int i = 1; i <= horsedb::kSlotCount; ++i) {
            const horsedb::RunSlot slot = record.slot(i);
            const Text surface = slot.surface();
            // Only dated slots whose surface mark is one of these two are counted as runs; every
            // other slot is skipped, including the runs those two marks leave out.
            if (!slot.dated() || (surface != U"*" && surface != U"/")) {
                continue;
            }
            ++report.runs;
            report.indexed_runs += base::numeric_value(slot.run_index()) > 0 ? 1 : 0;
        }
        const double overall = base::numeric_value(record.overall_index());
        const auto found = truth.find(base::trim(record.horse_name()));
        // A horse is paired only when its header is computed, it has a positive overall index and
        // its name is found among the simulated horses; the two vectors stay aligned index by
        // index.
        if (!record.provisional() && overall > 0 && found != truth.end()) {
            true_values.push_back(found->second);
            computed.push_back(overall);
        }
    }
    report.correlation = scorecard::spearman(true_values, computed);
    report.correlated_horses = true_values.size();

    auto rows = course::CDLOAD(data);
    if (!rows) {
        return Failure{rows.message()};
    }
    report.course_rows = rows->row_count();
    // Each imported day and course is counted at most once: the scan stops at the first row whose
    // key matches.
    for (const Text& key : course_days) {
        for (const course::CourseDataRow& row : rows->rows()) {
            if (row.key() == key) {
                ++report.course_days_with_row;
                break;
            }
        }
    }
    report.course_days = course_days.size();
    return base::success();
}

// The season day by day into the data folder.
base::Result<DemoReport> fill_folder(const base::DataFolder& data, const DemoOptions& options,
                                     const Progress& progress) {
    auto say = [&](const std::string& line) {
        if (progress) {
            progress(line);
        }
    };

    // With the defaults (history_months 3, months 18), the history begins on the first Saturday of
    // October, imports begin on the first Saturday of the following January, and import_end is the
    // day before the first of the month 18 months after that January.
    const CalendarDate history_start = first_saturday_from({options.first_year, 10, 1});
    const CalendarDate import_start =
        first_saturday_from(add_months({options.first_year, 10, 1}, options.history_months));
    const CalendarDate import_end =
        base::add_days(add_months({import_start.year, import_start.month, 1}, options.months), -1);
    // With seeded_weeks 2, the imported days earlier than import_start plus 14 days still get
    // their course rows from the truth.
    const CalendarDate seed_end = base::add_days(import_start, 7L * options.seeded_weeks);
    // Every race day from the start of the history is simulated, not only the imported ones, so
    // that the population and its form carry over into the imported months.
    const std::vector<CalendarDate> days = race_days(history_start, import_end);

    DemoReport report;
    report.first_import = import_start;
    SeasonSimulator season({options.seed, options.horses}, history_start);
    // The season is made, not changed by a user: nothing of it goes into the folder's history.
    const base::HistoryOperation unrecorded(data.directory(), U"demo",
                                            base::HistoryOperation::Kept::no);
    ImportSession session(data);
    std::vector<course::CourseDataRow> seeded;
    std::vector<Text> course_days;  // imported days and courses whose rows the program computes
    std::optional<MeetingDay> previous;
    // Set to true so that the first imported day asks for no course data entries, since there is
    // no earlier imported day to compute.
    bool previous_seeded = true;
    int month_shown = 0;

    auto import_day = [&](const MeetingDay& day, bool first) -> base::Outcome {
        session.set_today(day.date);
        auto started = Clock::now();
        if (first) {
            if (auto ok = session.start(); !ok) {
                return ok;
            }
        }
        // The meeting import is called with the day's first course, so the day must list at least
        // one course.
        if (auto ok = session.meeting_import(day.courses.front(), date_text(day.date)); !ok) {
            return ok;
        }
        report.meeting_imports += seconds_since(started);
        started = Clock::now();
        CourseDataAnswers answers;
        // The horse data import is where the course data computation for the previous imported day
        // gets its answers; seeded days are left out because their rows came from the truth.
        if (previous && !previous_seeded) {
            answers.entries = entries_of(previous->date, previous->courses);
        }
        if (first) {
            // Only the first import answers the calendar, one answer for each of the twelve
            // months.
            for (int month = 1; month <= 12; ++month) {
                answers.calendar.push_back(calendar_answer(month));
            }
        }
        if (auto ok = session.horse_data_import(answers); !ok) {
            return ok;
        }
        report.horse_data_imports += seconds_since(started);
        return base::success();
    };

    for (const CalendarDate& date : days) {
        auto started = Clock::now();
        MeetingDay day = season.run_day(date);
        report.simulating += seconds_since(started);
        report.races += static_cast<int>(day.races.size());
        for (const ProviderRace& race : day.races) {
            report.runners += static_cast<int>(race.runners.size());
        }
        // History days only add their true rows to the seed and skip every file and import step,
        // so the data folder has no trace of them beyond those rows.
        if (before(date, import_start)) {
            ++report.history_days;
            for (const course::CourseDataRow& row : true_rows(day)) {
                seeded.push_back(row);
            }
            continue;
        }
        // A progress line is printed only on the first imported day of each month.
        if (date.month != month_shown) {
            month_shown = date.month;
            say("season " + iso(date).substr(0, 7));
        }
        const bool first = report.imported_days == 0;
        const bool seed = before(date, seed_end);
        // The seeded standards are the season's own, off the program's scale: the first day the
        // program computes itself starts from standards the adjustment brought onto it.
        if (!seed && previous_seeded && !first) {
            if (auto ok = session.course_group_adjustment(); !ok) {
                return Failure{base::from_utf8(iso(date)) + U" " + ok.message()};
            }
        }
        started = Clock::now();
        if (first) {
            course::CourseDataTable table;
            // The course data file is replaced with all the rows seeded from the history, and the
            // two files are written out empty, before any import runs.
            table.rows() = seeded;
            if (auto ok = course::CDSAVE(data, table); !ok) {
                return Failure{ok.message()};
            }
            for (const char* name : {"UDATA.BAS", "UID.BAS"}) {
                if (auto ok = base::write_bytes_atomic(data.path_of(name), ""); !ok) {
                    return Failure{ok.message()};
                }
            }
            // Assigned, not added, here; the rows of the first day, if it is seeded, are added
            // just below.
            report.seeded_rows = seeded.size();
        }
        if (seed) {
            const std::vector<course::CourseDataRow> rows = true_rows(day);
            if (auto ok = add_course_rows(data, rows); !ok) {
                return Failure{ok.message()};
            }
            report.seeded_rows += rows.size();
        } else {
            // Only the days and courses the program computes for itself are recorded, and the
            // survey reports only on these.
            for (const Text& entry : entries_of(date, day.courses)) {
                course_days.push_back(entry);
            }
        }
        if (auto ok = write_day_files(data, day, options.archive); !ok) {
            return Failure{ok.message()};
        }
        report.writing += seconds_since(started);

        if (auto ok = import_day(day, first); !ok) {
            return Failure{base::from_utf8(iso(date)) + U" " + ok.message()};
        }
        started = Clock::now();
        if (auto ok = session.results_import(); !ok) {
            return Failure{base::from_utf8(iso(date)) + U" " + ok.message()};
        }
        report.results_imports += seconds_since(started);
        ++report.imported_days;
        report.last_import = date;
        // The races are dropped because only the date and the courses are needed for the next
        // day's entries.
        day.races.clear();  // only the date and courses are kept
        previous = std::move(day);
        previous_seeded = seed;
    }
    // Also reached when import_end falls before import_start or the range has no race day.
    if (!previous) {
        return Failure{U"the season has no meeting day to import"};
    }
    // And at the end of the season, as a user keeps the standards on scale: the second run takes
    // up what the recomputation after the first left over.
    for (int run = 1; run <= 2; ++run) {
        if (auto ok = session.course_group_adjustment(); !ok) {
            return Failure{base::from_utf8(iso(report.last_import)) + U" " + ok.message()};
        }
    }

    // The next meeting: its race card and horse data, no results yet.
    report.upcoming = first_saturday_from(base::add_days(report.last_import, 1));
    auto started = Clock::now();
    const MeetingDay upcoming = season.card_day(report.upcoming);
    report.simulating += seconds_since(started);
    started = Clock::now();
    if (auto ok = write_day_files(data, upcoming, options.archive); !ok) {
        return Failure{ok.message()};
    }
    report.writing += seconds_since(started);
    say("next meeting " + iso(report.upcoming));
    // Imported as a day that is not the first; it gets the entries of the last imported day if
    // that day was computed. No results import follows, so the results files this day removed stay
    // absent.
    if (auto ok = import_day(upcoming, false); !ok) {
        return Failure{base::from_utf8(iso(report.upcoming)) + U" " + ok.message()};
    }
    report.upcoming_course = base::to_utf8(upcoming.courses.front());

    // The survey is taken as of the upcoming day, so the true abilities it compares with are those
    // on that date.
    if (auto ok = survey(data, season, report.upcoming, course_days, report); !ok) {
        return Failure{ok.message()};
    }
    return report;
}

// A folder in memory to build the season in: every import rewrites its files through a synced
// write, and a season holds thousands of them, which only the finished folder needs. None when
// the system has no memory file system.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::error_code error;
        const std::filesystem::path shm = "/dev/shm";
        if (!std::filesystem::is_directory(shm, error)) {
            return;
        }
        // Tries up to 100 names made from the process id and a counter. create_directory returns
        // false when the name is already taken, so the next number is tried; if all fail, the path
        // stays empty and the real folder is used.
        for (int k = 0; k < 100; ++k) {
            const std::filesystem::path candidate =
                shm / ("turvane-demo-" + std::to_string(::getpid()) + "-" + std::to_string(k));
            if (std::filesystem::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
        }
    }
    // Removes the memory folder and all it holds when the object is destroyed, on success and on
    // failure alike.
    ~ScratchFolder() {
        if (!path_.empty()) {
            std::error_code ignored;
            std::filesystem::remove_all(path_, ignored);
        }
    }
    // Copying is deleted because each copy's destructor would remove the same folder.
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }

  private:
    std::filesystem::path path_;
};

}  // namespace

base::Result<DemoReport> make_demo_folder(const std::filesystem::path& folder,
                                          const DemoOptions& options, const Progress& progress) {
    std::error_code error;
    // A folder that exists and is empty is accepted; one that does not exist is created below.
    if (std::filesystem::exists(folder, error) && !std::filesystem::is_empty(folder, error)) {
        return Failure{U"the folder is not empty: " + base::from_utf8(base::utf8_of(folder))};
    }
    std::filesystem::create_directories(folder, error);
    if (error) {
        return Failure{U"cannot make the folder " + base::from_utf8(base::utf8_of(folder))};
    }
    const ScratchFolder scratch;
    // With no memory folder, the season is built straight in the target folder and nothing is
    // copied.
    const std::filesystem::path work = scratch.path().empty() ? folder : scratch.path();
    auto made = fill_folder(base::DataFolder(work), options, progress);
    // On failure in the scratch folder, nothing is copied and the scratch is removed, so the
    // target folder is left empty.
    if (!made || work == folder) {
        return made;
    }
    // Only the top-level entries of the scratch folder are copied, each one as a file into the
    // target; the archive is written straight to its own path and is not affected.
    for (const auto& entry : std::filesystem::directory_iterator(work, error)) {
        std::filesystem::copy_file(entry.path(), folder / entry.path().filename(), error);
        if (error) {
            return Failure{U"cannot write " +
                           base::from_utf8(base::utf8_of((folder / entry.path().filename())))};
        }
    }
    // Here the error can only come from the directory iteration, since a failed copy has already
    // returned.
    if (error) {
        return Failure{U"cannot read the season's files"};
    }
    return made;
}

}  // namespace turvane::demo
