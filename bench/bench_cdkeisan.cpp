// The course data computation in month mode over 24 months on full-size data (11500 horses with
// ten runs each, 900 course data rows, three courses racing each meeting day): the whole action
// with its scripted answers, from the calendar and the loads through the computation of some 780
// entries to the merge and the two file writes; the same with the merge declined; and the
// computation alone on a loaded table. Real time; the budget of the whole action is
// one second.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/text_file.hpp"
#include "course/calendar_file.hpp"
#include "course/meeting_days.hpp"
#include "course/standard_computation.hpp"
#include "horsedb/horse_file.hpp"
#include "maint/cdkeisan.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;
using base::Text;

// The folder with a calendar made from the course rows: each month's courses in the order the
// rows name them.
const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path made = bench::full_size_folder("cdkeisan");
        const auto rows = base::read_lines(made / "CD01.BAS").value_or(std::vector<Text>{});
        std::array<Text, 13> courses;
        for (const Text& row : rows) {
            const auto month = static_cast<std::size_t>(base::numeric_value(base::mid(row, 3, 2)));
            const Text course = base::mid(row, 8, 2);
            Text& listed = courses.at(month);
            bool known = false;
            for (std::size_t i = 0; i + 1 < listed.size(); i += 2) {
                known = known || listed.substr(i, 2) == course;
            }
            if (!known) {
                listed += course;
            }
        }
        course::CalendarTable calendar;
        for (int m = 1; m <= 12; ++m) {
            calendar.line(m) = course::calendar_line(m, courses.at(static_cast<std::size_t>(m)));
        }
        (void)course::write_calendar(base::DataFolder(made), calendar);
        return made;
    }();
    return path;
}

// The day after the last meeting of the course rows.
base::CalendarDate today() {
    const auto rows = base::read_lines(folder() / "CD01.BAS").value_or(std::vector<Text>{});
    const Text last = rows.empty() ? Text(U"2611.14") : base::left(rows.back(), 7);
    const auto part = [&](std::size_t pos) {
        return static_cast<int>(base::numeric_value(base::mid(last, pos, 2)));
    };
    return base::add_days({2000 + part(1), part(3), part(6)}, 1);
}

struct Session {
    explicit Session(base::CalendarDate day)
        : clock(day),
          program(app::Services{.data = base::DataFolder(folder()),
                                .clock = &clock,
                                .prompts = &prompts,
                                .printer = nullptr,
                                .log = &log}) {}
    base::FixedClock clock;
    screen::NullEventLog log;
    screen::ScriptedPromptSource prompts{&log};
    app::Program program;
};

void month_mode(benchmark::State& state, bool merge) {
    const base::CalendarDate day = today();
    std::size_t shown = 0;
    for (auto _ : state) {
        Session session(day);
        for (const char32_t* answer : {U"M", U"24", U"N", merge ? U"Y" : U""}) {
            session.prompts.queue(Text(answer));
        }
        const base::Outcome done = maint::CDKEISAN(session.program);
        if (!done.ok() || session.prompts.queued_count() != 0 ||
            session.program.CourseDataChanged != (merge ? 1 : 0)) {
            state.SkipWithError("the computation did not run to its end");
            break;
        }
        shown = session.program.form3.surface.lines().size();
        benchmark::DoNotOptimize(shown);
    }
}

void BM_MonthMode24_Merged(benchmark::State& state) {
    month_mode(state, true);
}
void BM_MonthMode24_Declined(benchmark::State& state) {
    month_mode(state, false);
}

// The computation alone: entries of 24 months, the runs of every day and course collected in one
// pass, the averages of each entry.
void BM_ComputationOnLoadedTable(benchmark::State& state) {
    const base::CalendarDate day = today();
    const auto horses = horsedb::UDLOAD(base::DataFolder(folder()));
    const auto calendar = course::read_calendar(base::DataFolder(folder()));
    if (!horses.ok() || !calendar.ok()) {
        state.SkipWithError("the full-size files did not load");
        return;
    }
    const std::vector<Text> entries = course::month_mode_entries(day, 24, *calendar);
    const double today_value = base::numeric_value(course::date_text(day));
    std::size_t rows = 0;
    for (auto _ : state) {
        const course::MeetingRunIndex index(*horses);
        rows = 0;
        for (const Text& entry : entries) {
            if (course::entry_skipped(entry, today_value)) {
                continue;
            }
            const auto& runs = index.runs(entry);
            if (runs.size() >= course::kMinimumRunsForRow) {
                benchmark::DoNotOptimize(course::average_standards(runs));
                ++rows;
            }
        }
    }
    state.counters["entries"] = static_cast<double>(entries.size());
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK(BM_MonthMode24_Merged)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_MonthMode24_Declined)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_ComputationOnLoadedTable)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7);

}  // namespace

int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv, {{"BM_MonthMode24_Merged", 1000}});
}
