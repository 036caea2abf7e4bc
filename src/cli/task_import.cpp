/*
 * Drives a Program through the main screen: start-up, the date and course boxes, then clicks on
 * DEN_LOAD, K_UMALOAD and SEISEKI. SEISEKI is clicked only when the provider's race results file
 * exists. Each step is echoed and events are logged to the output. Before each of the last two
 * clicks, a ClickAnswers source is loaded with answers for the course data computation, taken from
 * the provider's files and today's date, or with one empty answer. After each click, the status
 * line shows whether the import finished. The CD01.BAS rows captured before it are compared with
 * those after.
 */
#include "cli/task_import.hpp"

#include <ostream>
#include <set>

#include "backtest/course_data_answers.hpp"
#include "cli/stream_event_log.hpp"
#include "cli/terminal_text.hpp"
#include "course/course_data_file.hpp"
#include "course/meeting_days.hpp"
#include "import/import_steps.hpp"
#include "import/provider_kind.hpp"
#include "screen/event_log.hpp"
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using backtest::Answers;
using backtest::day_mode_answers;
using backtest::month_mode_answers;
using backtest::months_back_to_new_runs;
using backtest::result_entries;
using base::Text;

// Printed after an import whose status shows no recomputation.
constexpr char kStale[] =
    "warning: no course data computed and no recomputation run: the ability indices are stale "
    "until CD計算 and the recomputation run (the database management window, or turvane-cli "
    "recompute)\n";

// The answers of the next click's questions, logged as a script's are; answers a click left
// unused are dropped before the next one.
class ClickAnswers final : public screen::PromptSource {
  public:
    // The wrapper and its queue share the log, and the queue starts empty.
    explicit ClickAnswers(screen::EventLog* log) : log_(log), queue_(log) {}
    void set(const Answers& answers) {
        // Replacing the queue drops the answers an earlier click left, so they can never answer
        // the next click's questions.
        queue_ = screen::ScriptedPromptSource(log_);
        for (const auto& answer : answers) {
            queue_.queue(answer);
        }
    }
    screen::PromptAnswer ask(const screen::PromptRequest& request) override {
        return queue_.ask(request);
    }
    std::size_t unused() const { return queue_.queued_count(); }

  private:
    screen::EventLog* log_;
    screen::ScriptedPromptSource queue_;
};

// Both imports that change the horse file end by asking for the next task.
bool ran_to_its_end(const app::Program& program) {
    // An import counts as finished only when the status ends with exactly this prompt. Any other
    // final message counts as a refusal.
    const Text& status = program.form1.status.text();
    const Text last = U"次の作業を選んでください。";
    // The size check comes first, so substr is never asked to start before the text.
    return status.size() >= last.size() && status.substr(status.size() - last.size()) == last;
}

bool recomputed(const app::Program& program) {
    // The recomputation's message may appear anywhere in the status, not only at its end.
    return program.form1.status.text().find(U"馬データベースを更新しました。") != Text::npos;
}

void click(app::Program& program, const char32_t* button, std::ostream& out) {
    out << "> click " << terminal_text(button) << '\n';
    shell::click(program, screen::WindowId::Form1, button);
}

std::set<Text> course_rows(const base::DataFolder& data) {
    std::set<Text> rows;
    // When CDLOAD fails the set is empty, so every row read afterwards counts as new.
    if (auto table = course::CDLOAD(data)) {
        for (const course::CourseDataRow& row : table->rows()) {
            rows.insert(row.text);
        }
    }
    return rows;
}

// The rows of CD01.BAS the computation added or changed, and whether the indices followed.
void report_course_data(const app::Program& program, const std::set<Text>& before,
                        std::ostream& out) {
    int merged = 0;
    for (const Text& row : course_rows(program.data())) {
        // Rows are compared by their whole text, so a changed row shows up as new, and the row it
        // replaced is not listed.
        if (before.count(row) == 0) {
            // The heading is printed only with the first new row.
            out << (merged++ == 0 ? "course data merged into CD01.BAS:\n" : "") << "  "
                << terminal_text(row) << '\n';
        }
    }
    if (merged == 0) {
        out << "course data: no new or changed row\n";
    }
    out << (recomputed(program) ? "ability indices recomputed\n" : kStale);
}

// The entries the computation passes over because their day is not yet past.
void report_days_to_come(const std::vector<Text>& entries, base::CalendarDate today,
                         std::ostream& out) {
    // Days are compared as numbers taken from the date text. The first seven characters of each
    // entry hold its day, and an entry on today's day or later is only noted.
    const double today_value = base::numeric_value(course::date_text(today));
    for (const Text& entry : entries) {
        if (base::numeric_value(entry.substr(0, 7)) >= today_value) {
            out << "note: " << terminal_text(entry)
                << " is not computed before the day after (the computation takes past days)\n";
        }
    }
}

}  // namespace

int run_import_task(const base::DataFolder& data, const base::Clock& clock, const std::string& date,
                    const std::string& course, CourseDataStep course_data, std::ostream& out) {
    const Text date_text = base::from_utf8(date);
    const Text course_text = base::from_utf8(course);
    // Sizes are counted in characters, so the date must be seven characters, as in YYMM.DD, and
    // the course two. The content itself is not checked here.
    if (date_text.size() != 7 || course_text.size() != 2) {
        out << "turvane-cli import: --date takes YYMM.DD and --course a two-letter course code\n";
        return 2;
    }
    StreamEventLog log(out);
    ClickAnswers prompts(&log);
    screen::LoggingPrinterSink printer(log);
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &prompts, .printer = &printer, .log = &log});

    out << "> start\n";
    shell::start(program);
    out << "> set Text1 " << date << '\n';
    shell::change_text(program, screen::WindowId::Form1, U"Text1", date_text);
    out << "> set Text2 " << course << '\n';
    shell::change_text(program, screen::WindowId::Form1, U"Text2", course_text);

    click(program, U"DEN_LOAD", out);
    // DEN_LOAD counts as done only when it leaves focus in Text4. Otherwise the command returns 1
    // and the later imports are not tried.
    if (program.form1.focus != U"Text4") {
        return 1;
    }
    const auto kind = import::provider_kind(program);
    bool compute = course_data == CourseDataStep::compute;
    // Without the calendar file the computation is downgraded to skipped, with a warning.
    if (compute && !data.exists(course::kCalendarFileName)) {
        out << "warning: KALENDAR.BAS is missing: make the meeting calendar with CD計算 first\n";
        compute = false;
    }

    // The horse data import: the months of the runs it brings that the horse file lacks. A
    // computation left for another time is ended at its first question.
    Answers answers{Text()};
    // With compute on and a known provider, the horse data file decides the answers. Month mode is
    // used when months_back_to_new_runs finds a count, and day mode with no entries otherwise. A
    // missing file counts as having no lines.
    if (compute && kind) {
        const auto file =
            import::read_provider_file(program, import::ProviderFile::horse_data, *kind);
        const auto months = months_back_to_new_runs(
            program.horses,
            file ? import::read_horse_data(*file) : std::vector<import::HorseDataLine>{},
            clock.today());
        answers = months ? month_mode_answers(*months) : day_mode_answers({});
    }
    // The rows are captured just before the click, so the report shows only what this import
    // merged.
    std::set<Text> before = course_rows(data);
    prompts.set(answers);
    click(program, U"K_UMALOAD", out);
    if (!ran_to_its_end(program)) {
        return 1;
    }
    report_course_data(program, before, out);

    // The results import runs only when the provider is known and its race results file exists.
    // Otherwise the task ends with 0 after the horse data import.
    if (!kind ||
        !data.exists(import::provider_file_name(import::ProviderFile::race_results, *kind))) {
        return 0;
    }
    // The results import: the day's courses, once the day is past.
    answers = {Text()};
    // Day-mode answers come from the runner results' entries, and days not yet past are noted
    // first.
    if (compute) {
        const auto file =
            import::read_provider_file(program, import::ProviderFile::runner_results, *kind);
        const std::vector<Text> entries = result_entries(
            file ? import::read_runner_results(*file) : std::vector<import::RunnerResultLine>{});
        report_days_to_come(entries, clock.today(), out);
        answers = day_mode_answers(entries);
    }
    // The rows are captured again, because the horse data import may already have changed them.
    before = course_rows(data);
    prompts.set(answers);
    click(program, U"SEISEKI", out);
    if (!ran_to_its_end(program)) {
        return 1;
    }
    report_course_data(program, before, out);
    return 0;
}

}  // namespace turvane::cli
