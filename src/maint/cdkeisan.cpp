/*
 * CDKEISAN opens the progress window around run, which sets the analysis date to today and creates
 * the calendar if needed. It then loads the calendar and course data table, refusing at the row
 * limit, and reloads the horse table when required. It asks for month or day mode to build
 * date-and-course entries, computes a standard row for each entry with enough runs, and merges and
 * saves after the user agrees. The CourseDataChanged flag carries the outcome to CD計算_click, which
 * then offers the ability recomputation passed in as NORYOKU.
 */
#include "maint/cdkeisan.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/progress_window.hpp"
#include "app/prompting.hpp"
#include "base/text_file.hpp"
#include "course/calendar_file.hpp"
#include "course/course_data_file.hpp"
#include "course/meeting_days.hpp"
#include "course/standard_computation.hpp"
#include "horsedb/horse_file.hpp"
#include "screen/text_surface.hpp"

namespace turvane::maint {

using namespace course;

using app::Program;
using base::Text;
using base::TextView;
using screen::Semi;
using screen::Tab;

namespace {

constexpr char32_t kCreateCalendar[] =
    U"カレンダーファイルを作成してください \r\n\r\n作成プログラムに入る ==> Y\r\n\r\n"
    U"別の方法で作成する ==> ENTER ";
constexpr char32_t kMonthCourses[] = U"月の開催場は ? (AABBCC・・)";
constexpr char32_t kNearLimit[] = U"コースデータ数が限界に接近！";
constexpr char32_t kNewest[] = U"   最新のコースデータは ";
constexpr char32_t kOldest[] = U"   最古のコースデータは ";
constexpr char32_t kMode[] =
    U"指定月計算 \u3000\u3000==>    M\r\n\r\n指定日計算\u3000\u3000 ==>    D\r\n\r\n"
    U" 終了する\u3000\u3000    ==>  Enter";
constexpr char32_t kDayEntry[] =
    U"新たに計算する日と場は ? (****.**AA)\r\n\r\n日と場の指定終了 ==> Enter";
constexpr char32_t kMonthsBack[] = U"何ヶ月前から計算しますか? (**\u3000最大24) ";
constexpr char32_t kConfirm[] = U"計算を実行しますか==>Ｙ    \r\n\r\n終わる     ==> キャンセル";
constexpr char32_t kReview[] = U"新しいデータを表示する ==> Y      終了する==> Enter";
constexpr char32_t kMerge[] =
    U"いま作成した新データを基準ファイル(CD01)に統合する ==> Y \r\n\r\n"
    U"統合せず終了する\u3000==> キャンセル ";

constexpr char32_t kRecompute[] =
    U" 馬データの能力指数をを再計算しますか？\r\n\r\n\u3000Y ==>\u3000Y    N ==> Enter ";
constexpr char32_t kManagementTitle[] = U"データベース管理";
constexpr int kRecomputePromptDx = 1500;
constexpr int kRecomputePromptDy = 500;

Text count_text(std::size_t n) {
    return base::from_utf8(std::to_string(n));
}

Text ask(Program& program, TextView message) {
    return app::ask(program, message, kCourseDataPromptTitle, kCourseDataPromptDx,
                    kCourseDataPromptDy);
}

Text ask_upper(Program& program, TextView message) {
    return base::upper_case(ask(program, message));
}

screen::TextSurface& progress(Program& program) {
    return program.form3.surface;
}

// A new screen of the progress window: cleared, then one empty line.
void new_screen(Program& program) {
    progress(program).clear();
    progress(program).print({});
}

// The calendar is made once, from twelve answers; the user may also decline and make the file
// another way. Nothing when the user declined.
std::optional<base::Outcome> make_calendar(Program& program) {
    // Only "Y" in either case goes on; every other answer counts as declining.
    if (ask_upper(program, kCreateCalendar) != U"Y") {
        return std::nullopt;
    }
    CalendarTable calendar;
    // Cancelling at any month abandons the calendar, and nothing is written.
    for (int month = 1; month <= kCalendarMonths; ++month) {
        const Text answer =
            ask(program, base::signed_text(static_cast<float>(month)) + kMonthCourses);
        if (app::cancelled(program)) {
            return std::nullopt;
        }
        calendar.line(month) = calendar_line(month, answer);
    }
    // A failed write is returned, and run passes it on as its own failure.
    return write_calendar(program.data(), calendar);
}

std::vector<Text> day_mode_entries(Program& program) {
    std::vector<Text> entries;
    Text previous;
    while (true) {
        const Text answer = ask_upper(program, kDayEntry);
        if (answer.empty()) {
            return entries;
        }
        // The previous accepted entry is handed to complete_entry; answers that do not complete to
        // full length are dropped without changing it.
        Text entry = complete_entry(answer, previous);
        if (entry.size() == kEntryLength) {
            previous = entry;
            entries.push_back(std::move(entry));
        }
    }
}

// Nothing when the user gave no month count or one outside 0 to 24.
std::optional<std::vector<Text>> month_mode(Program& program, base::CalendarDate today,
                                            const CalendarTable& calendar) {
    progress(program).print({});
    const Text answer = ask(program, kMonthsBack);
    const double months = base::numeric_value(answer);
    // A count below 0 ends the computation as one above 24 does, before any conversion.
    if (answer.empty() || months > kMaxMonthsBack || months < 0) {
        return std::nullopt;
    }
    // Rounding is half to even: 2.5 months gives 2 and 3.5 gives 4.
    return month_mode_entries(today, static_cast<int>(base::round_half_even(months)), calendar);
}

// Each entry that is not skipped gets a line of the progress window, one "*" for every ten runs
// collected; those with ten runs or more give a row.
std::vector<CourseDataRow> compute_rows(Program& program, const std::vector<Text>& entries,
                                        double today_value) {
    new_screen(program);
    // The run index is built once over all entries and only looked up inside the loop.
    const MeetingRunIndex index(program.horses, entries);
    std::vector<CourseDataRow> rows;
    std::size_t shown = 0;
    for (const Text& entry : entries) {
        // Skipped entries neither print a line nor count toward the screen break.
        if (entry_skipped(entry, today_value)) {
            continue;
        }
        ++shown;
        // At every kLinesPerScreen-th shown entry the window is cleared before that entry prints.
        if (shown % kLinesPerScreen == 0) {
            new_screen(program);
        }
        progress(program).print({Tab{10}, base::left(entry, kEntryLength) + U"   ", Semi{}});
        const std::vector<CollectedRun>& runs = index.runs(entry);
        // Integer division, so a remainder below kRunsPerMark adds no mark.
        for (std::size_t marks = runs.size() / kRunsPerMark; marks > 0; --marks) {
            progress(program).print({U"*", Semi{}});
        }
        progress(program).print({});
        // An entry below kMinimumRunsForRow keeps its progress line but gives no row.
        if (runs.size() < kMinimumRunsForRow) {
            continue;
        }
        rows.push_back(
            standard_row(base::left(entry, 7), base::mid(entry, 8, 2), average_standards(runs)));
    }
    return rows;
}

void list_rows(Program& program, const std::vector<CourseDataRow>& rows) {
    new_screen(program);
    for (std::size_t i = 1; i <= rows.size(); ++i) {
        // Rows are counted from 1. At every kLinesPerScreen-th row the user is asked to go on
        // before the screen is cleared.
        if (i % kLinesPerScreen == 0) {
            app::next_page(program, kCourseDataPromptTitle, kCourseDataPromptDx,
                           kCourseDataPromptDy);
            new_screen(program);
        }
        progress(program).print({Tab{10}, rows[i - 1].text});
    }
}

// The review of the new rows and the merge question; false when the user declined.
bool user_agrees_to_merge(Program& program, const std::vector<CourseDataRow>& rows) {
    const Text review = ask_upper(program, kReview);
    if (review.empty()) {
        return false;
    }
    // An answer other than "Y" skips the listing but still goes on to the merge question.
    if (review == U"Y") {
        list_rows(program, rows);
    }
    while (true) {
        const Text merge = ask_upper(program, kMerge);
        if (merge.empty()) {
            return false;
        }
        if (merge == U"Y") {
            return true;
        }
    }
}

// Each new row replaces the first loaded row of its date and course, or is appended after the
// last row; rows appended earlier are never replaced.
void merge_rows(CourseDataTable& table, std::size_t loaded_rows,
                const std::vector<CourseDataRow>& rows) {
    std::unordered_map<Text, std::size_t> loaded;
    for (std::size_t i = 1; i <= loaded_rows; ++i) {
        const Text& text = table.row(i).text;
        if (text.size() >= kEntryLength) {
            // emplace keeps the first index of a key, so later loaded duplicates are never
            // replaced. Rows shorter than an entry get no key.
            loaded.emplace(text.substr(0, kEntryLength), i);
        }
    }
    for (const CourseDataRow& row : rows) {
        const auto found = loaded.find(row.key());
        if (found != loaded.end()) {
            table.row(found->second) = row;
        } else {
            table.rows().push_back(row);
        }
    }
}

// The old file becomes CD01.BAK and the merged table the new CD01.BAS, both replaced together:
// a failure or a crash leaves both as they were or both new.
base::Outcome save_with_backup(Program& program, CourseDataTable& table) {
    // Sorting comes before the capacity check, which counts the merged table.
    CDSORT2(table);
    if (table.row_count() > kCourseDataCapacity) {
        return base::Failure{U"統合するとコースデータが容量(1000件)を超えます(" +
                             count_text(table.row_count()) +
                             U"件)。CD削除で減量してから、やり直してください。"};
    }
    // A missing file fails before anything is staged.
    const auto old_bytes = base::read_bytes(program.data().path_of(kCourseDataFileName));
    if (!old_bytes) {
        return base::Failure{U"コースデータファイルが見つかりません"};
    }
    base::FolderCommit commit(program.data().directory());
    if (auto staged = commit.stage(program.data().path_of(kCourseDataBackupName), *old_bytes);
        !staged) {
        // Returning before commit() leaves both files as they were.
        return staged;
    }
    if (auto staged = stage_course_data(commit, program.data().path_of(kCourseDataFileName), table);
        !staged) {
        return staged;
    }
    return commit.commit();
}

// Whether loading the file written from the table gives the table again: the load leaves out
// empty lines, and a table from the main screen's loader may hold empty records.
bool reads_back_as_written(const horsedb::HorseTable& horses) {
    return std::none_of(horses.records().begin(), horses.records().end(),
                        [](const horsedb::HorseRecord& record) { return record.empty(); });
}

base::Outcome run(Program& program, base::CalendarDate today, HorseFileSource source) {
    const Text today_text = date_text(today);
    // Set first, so the analysis date changes even when run ends early.
    program.settings.analysis_date = today_text;

    if (!program.data().exists("C:\\TURVA\\KALENDAR.BAS")) {
        const std::optional<base::Outcome> made = make_calendar(program);
        // Declining the calendar ends run as a success with nothing computed.
        if (!made) {
            return base::success();
        }
        if (!*made) {
            return *made;
        }
    }
    auto calendar = read_calendar(program.data());
    if (!calendar) {
        return base::Failure{calendar.message()};
    }

    auto table = CDLOAD(program.data());
    if (!table) {
        return base::Failure{table.message()};
    }
    const std::size_t loaded_rows = table->row_count();
    new_screen(program);
    // The check runs before any question, so a table at kCourseDataLimitRows or more is refused at
    // once.
    if (loaded_rows >= kCourseDataLimitRows) {
        progress(program).print({kNearLimit});
        return base::Failure{kNearLimit};
    }
    // The last loaded row is shown as newest and the first as oldest; an empty table shows blanks.
    const Text newest = loaded_rows > 0 ? table->row(loaded_rows).text : Text();
    const Text oldest = loaded_rows > 0 ? table->row(1).text : Text();
    progress(program).print({kNewest + newest});
    progress(program).print({kOldest + oldest});
    // The horse table is reloaded from file when the caller asks for a load, or when the current
    // table holds empty records.
    if (source == HorseFileSource::load || !reads_back_as_written(program.horses)) {
        auto horses = horsedb::UDLOAD(program.data());
        if (!horses) {
            return base::Failure{horses.message()};
        }
        program.horses = std::move(*horses);
    }

    const Text mode = ask_upper(program, kMode);
    std::vector<Text> entries;
    if (mode.empty()) {
        program.CourseDataChanged = 0;
        return base::success();
    }
    if (mode == U"M") {
        auto generated = month_mode(program, today, *calendar);
        if (!generated) {
            return base::success();
        }
        entries = std::move(*generated);
        program.CourseDataChanged = 1;
    } else {
        if (mode == U"D") {
            entries = day_mode_entries(program);
        }
        program.CourseDataChanged = 1;
        if (app::cancelled(program) || ask(program, kConfirm).empty()) {
            program.CourseDataChanged = 0;
            return base::success();
        }
    }

    const std::vector<CourseDataRow> rows =
        compute_rows(program, entries, base::numeric_value(today_text));
    if (!user_agrees_to_merge(program, rows)) {
        program.CourseDataChanged = 0;
        return base::success();
    }
    merge_rows(*table, loaded_rows, rows);
    if (auto saved = save_with_backup(program, *table); !saved) {
        program.CourseDataChanged = 0;
        return saved;
    }
    // After a successful merge the horse table is emptied.
    program.horses = horsedb::HorseTable();
    return base::success();
}

}  // namespace

base::Outcome CDKEISAN(Program& program, HorseFileSource source) {
    app::Form3_Load(program);
    // The outcome is kept so that Form3_Unload runs whether run succeeds or fails.
    const base::Outcome outcome = run(program, program.services.clock->today(), source);
    app::Form3_Unload(program);
    return outcome;
}

void CD計算_click(Program& program, const Recomputation& NORYOKU) {
    program.form4.surface.clear();
    program.form4.status.set(U"コースデータを計算します。");
    // A refusal (the 901-row limit among them) is shown on this window, which stays open after
    // the progress window closes; the button then goes on with its own steps.
    const base::Outcome done = CDKEISAN(program);
    if (!done) {
        program.form4.surface.print({done.message()});
        program.form4.status.set(done.message());
    }
    // The recomputation is offered whenever run left the flag set, whatever outcome it returned.
    if (program.CourseDataChanged != 0) {
        const Text answer =
            app::ask(program, kRecompute, kManagementTitle, kRecomputePromptDx, kRecomputePromptDy);
        if (answer == U"Y" || answer == U"y") {
            program.form4.status.set(
                U"登録済みの馬の能力指数を再計算します。\r\n"
                U"進捗表示が停止してもそのままお待ちください。");
            program.settings.progress_screen = app::kProgressManagement;
            // A failed recomputation leaves its message in the status and skips the closing
            // prompt.
            if (const base::Outcome recomputed = NORYOKU(program); !recomputed) {
                program.form4.status.set(recomputed.message());
                return;
            }
        }
    }
    // A CDKEISAN failure message stays in front of the closing prompt.
    program.form4.status.set((done ? Text() : done.message() + U"\r\n") +
                             U"次の作業を選んでください。");
}

}  // namespace turvane::maint
