// The horse data screens of the database management window on full-size data (11500 horses with
// ten runs each, 19000 ID records), each as the user waits for it: the click with its scripted
// answers, the loads and, for the deletion and the sort, the rewrite of UDATA.BAS. The goal is
// each action under 100 ms; the run ends with the medians.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <initializer_list>
#include <string>

#include "app/program.hpp"
#include "base/text_file.hpp"
#include "maint/ability_ranking_screen.hpp"
#include "maint/horse_deletion.hpp"
#include "maint/horse_sort.hpp"
#include "maint/pedigree_search_screen.hpp"
#include "race/result_table.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;
using base::Text;

const std::filesystem::path& folder() {
    static const std::filesystem::path path = bench::full_size_folder("horse_maintenance");
    return path;
}

const std::string& horse_file_bytes() {
    static const std::string bytes = base::read_bytes(folder() / "UDATA.BAS").value_or("");
    return bytes;
}

struct Session {
    Session()
        : clock({2026, 11, 20}),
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

// One click per iteration with the answers queued; the horse file is put back untimed after a
// screen that rewrites it.
template <class Click>
void screen_action(benchmark::State& state, std::initializer_list<const char32_t*> answers,
                   Click click, bool rewrites) {
    for (auto _ : state) {
        Session session;
        for (const char32_t* answer : answers) {
            session.prompts.queue(Text(answer));
        }
        click(session.program);
        benchmark::DoNotOptimize(session.program.form4.status.text().size());
        if (rewrites) {
            state.PauseTiming();
            (void)base::write_bytes_atomic(folder() / "UDATA.BAS", horse_file_bytes());
            state.ResumeTiming();
        }
    }
}

void BM_Deletion_ByLevel(benchmark::State& state) {
    (void)horse_file_bytes();
    screen_action(state, {U"2", U"950", U"Y"}, maint::削除_click, true);
}
void BM_Sort(benchmark::State& state) {
    (void)horse_file_bytes();
    screen_action(state, {U"Y"}, maint::整列_click, true);
}
void ranking(app::Program& program) {
    maint::分布_click(program, race::SEISEKIHYO);
}
void BM_OpenClassLists(benchmark::State& state) {
    screen_action(state, {U"A", U"", U"S", U"0"}, ranking, false);
}
void BM_ClassHistogram(benchmark::State& state) {
    screen_action(state, {U"C", U"T", U""}, ranking, false);
}
void BM_DistanceTable(benchmark::State& state) {
    screen_action(state, {U"K", U"2611", U""}, ranking, false);
}
// A common dam: the first ID record's, searched by its full name.
void BM_MaternalLineSearch(benchmark::State& state) {
    const auto ids = base::read_lines(folder() / "UID.BAS").value_or(std::vector<Text>{});
    const Text name = ids.empty() ? Text() : base::trim(base::left(ids.front(), 12));
    for (auto _ : state) {
        Session session;
        session.prompts.queue(Text(U"F"));
        session.prompts.queue(name);
        maint::kettou_click(session.program);
        benchmark::DoNotOptimize(session.program.form4.surface.lines().size());
    }
}

BENCHMARK(BM_Deletion_ByLevel)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_Sort)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_OpenClassLists)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ClassHistogram)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_DistanceTable)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_MaternalLineSearch)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv,
                                               {{"BM_Deletion_ByLevel", 100},
                                                {"BM_Sort", 100},
                                                {"BM_OpenClassLists", 100},
                                                {"BM_ClassHistogram", 100},
                                                {"BM_DistanceTable", 100},
                                                {"BM_MaternalLineSearch", 100}});
}
