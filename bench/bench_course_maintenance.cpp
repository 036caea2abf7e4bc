// The course data maintenance buttons of the database management window on full-size data
// (11500 horses with ten runs each, 900 course data rows), each the whole action with its
// scripted answers, loads, writes and recomputations included: the CD参照 listing of every row,
// the CD削除 of one month, 場別調整 in automatic mode (24 passes and NORYOKU) and 時系調整 (its
// cycles, each with NORYOKU). Every iteration starts from the same files, put back with the clock
// stopped. Goals: the listing and the deletion under 50 ms, 場別調整 under 1 s, 時系調整 with four
// cycles under 2 s; the run ends with the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/text_file.hpp"
#include "maint/course_data_reference.hpp"
#include "maint/course_group_adjustment_screen.hpp"
#include "maint/noryoku.hpp"
#include "maint/time_series_adjustment_screen.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;
using base::Text;

const std::filesystem::path& folder() {
    static const std::filesystem::path path = bench::full_size_folder("course_maintenance");
    return path;
}

// The files as made, put back before every iteration.
struct OriginalFiles {
    std::string course_data = base::read_bytes(folder() / "CD01.BAS").value_or("");
    std::string horses = base::read_bytes(folder() / "UDATA.BAS").value_or("");
};
const OriginalFiles& originals() {
    static const OriginalFiles files;
    return files;
}

// Which files an action rewrites: the course data only, or the horse file too (NORYOKU).
enum class Rewrites { course_data, both };

void put_back_files(Rewrites rewrites) {
    (void)base::write_bytes_atomic(folder() / "CD01.BAS", originals().course_data);
    if (rewrites == Rewrites::both) {
        (void)base::write_bytes_atomic(folder() / "UDATA.BAS", originals().horses);
    }
}

// The day after the last meeting of the course rows, as the main screen would show it.
Text day_after_last_meeting() {
    const auto rows = base::read_lines(folder() / "CD01.BAS").value_or(std::vector<Text>{});
    return rows.empty() ? Text(U"2611.15") : base::left(rows.back(), 7);
}

struct Session {
    Session()
        : program(app::Services{.data = base::DataFolder(folder()),
                                .clock = &clock,
                                .prompts = &prompts,
                                .printer = nullptr,
                                .log = &log}) {
        program.form4.visible = true;
        program.settings.analysis_date = day_after_last_meeting();
        program.settings.race_date_text = program.settings.analysis_date;
    }
    void answer(const std::vector<Text>& answers) {
        for (const Text& a : answers) {
            prompts.queue(a);
        }
    }
    base::FixedClock clock{base::CalendarDate{2026, 12, 1}};
    screen::NullEventLog log;
    screen::ScriptedPromptSource prompts{&log};
    app::Program program;
};

// Runs the action once an iteration on fresh files; fails the benchmark when it leaves answers or
// does not end with `status`.
template <class Action>
void whole_action(benchmark::State& state, Rewrites rewrites, const std::vector<Text>& answers,
                  const Text& status, Action action) {
    for (auto _ : state) {
        state.PauseTiming();
        put_back_files(rewrites);
        Session session;
        session.answer(answers);
        state.ResumeTiming();
        action(session.program);
        if (session.prompts.queued_count() != 0 ||
            session.program.form4.status.text().find(status) == Text::npos) {
            state.SkipWithError("the action did not run to its end");
            break;
        }
    }
}

// Every row of the file over the whole period, all courses: 26 pages.
void BM_CdReference_ListingAllRows(benchmark::State& state) {
    std::vector<Text> answers = {U"0001,9912", U"A", U""};
    answers.resize(answers.size() + 900 / maint::kReferenceRowsPerPage);
    whole_action(state, Rewrites::course_data, answers, U"次の作業を選んでください。",
                 [](app::Program& program) { maint::CD参照_click(program, maint::NORYOKU); });
}

// One course over twelve months: the averages, the amplitude adjustment and its registration,
// the recomputation declined.
void BM_CdReference_AdjustOneCourse(benchmark::State& state) {
    const Text last = day_after_last_meeting();
    const Text period = base::left(last, 2) + U"01," + base::left(last, 4);
    whole_action(state, Rewrites::course_data, {period, U"TO", U"", U"", U"", U"0"},
                 U"次の作業を選んでください。",
                 [](app::Program& program) { maint::CD参照_click(program, maint::NORYOKU); });
}

void BM_CdDelete_OneMonth(benchmark::State& state) {
    const Text month = base::left(day_after_last_meeting(), 4);
    whole_action(state, Rewrites::course_data, {month}, U"不要なコースデータを削除しました。",
                 [](app::Program& program) { maint::CD削除_click(program); });
}

void BM_CourseGroups_Automatic(benchmark::State& state) {
    whole_action(state, Rewrites::both, {U"A"}, U"調整を終了しました。",
                 [](app::Program& program) { maint::場別調整_click(program, maint::NORYOKU); });
}

// 時系調整 agreed to; the counter gives the cycles it ran (each but a fourth ends in NORYOKU).
void BM_TimeSeries(benchmark::State& state) {
    int recomputations = 0;
    whole_action(state, Rewrites::both, {U"Y"}, U"次の作業を選んでください。",
                 [&](app::Program& program) {
                     recomputations = 0;
                     maint::時系調整_click(program, [&](app::Program& p) {
                         ++recomputations;
                         return maint::NORYOKU(p);
                     });
                 });
    state.counters["recomputations"] = recomputations;
}

BENCHMARK(BM_CdReference_ListingAllRows)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7);
BENCHMARK(BM_CdReference_AdjustOneCourse)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(7);
BENCHMARK(BM_CdDelete_OneMonth)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(7);
BENCHMARK(BM_CourseGroups_Automatic)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(BM_TimeSeries)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return bench::run_against_budgets(argc, argv,
                                      {{"BM_CdReference_ListingAllRows", 50},
                                       {"BM_CdReference_AdjustOneCourse", 50},
                                       {"BM_CdDelete_OneMonth", 50},
                                       {"BM_CourseGroups_Automatic", 1000},
                                       {"BM_TimeSeries", 2000}});
}
