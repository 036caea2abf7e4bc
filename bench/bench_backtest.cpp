// The backtest of a season of about 1000 races: a demo folder of the season's first three months
// takes the archive of the months after it, day by day to the day that brings the race count
// past 1000 (the horse data import with its course data computation and recomputation, "R" on
// every race, the results import with its computation, recomputation and scoring). Real time of
// the whole run, as the user waits for it; the budget is a minute. Every repetition starts from
// a fresh copy of the first months' folder.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <filesystem>
#include <string>

#include "backtest/archive_days.hpp"
#include "backtest/backtest_run.hpp"
#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "demo/demo_folder.hpp"
#include "import/race_list_file.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;
namespace fs = std::filesystem;

// A smoke run replays a few days of a short season.
const int kSeasonRaces = bench::smoke_run() ? 40 : 1000;

struct Season {
    fs::path root;
    fs::path first_months;
    fs::path archive;
    backtest::BacktestOptions options;
    int races = 0;  // in the race lists of the days replayed
    ~Season() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

const Season& season() {
    static const Season s = [] {
        Season s;
        s.root =
            fs::temp_directory_path() / ("turvane-bench-backtest-" + std::to_string(::getpid()));
        fs::remove_all(s.root);
        s.first_months = s.root / "first_months";
        s.archive = s.root / "archive";
        demo::DemoOptions options;
        options.months = bench::smoke_run() ? 1 : 3;
        const auto first = demo::make_demo_folder(s.first_months, options);
        options.months = bench::smoke_run() ? 2 : 8;
        options.archive = s.archive;
        const auto whole = demo::make_demo_folder(s.root / "whole", options);
        if (!first || !whole) {
            return s;
        }
        for (const backtest::ArchiveDay& day : backtest::archive_days(s.archive)) {
            if (base::days_from_civil(day.date) <= base::days_from_civil(first->last_import)) {
                continue;
            }
            const auto list = base::read_bytes(day.folder / "qel_den1.qd3");
            s.races += static_cast<int>(
                import::read_race_list(list.value_or(""), import::ProviderKind::qd3).size());
            s.options.to = day.date;
            if (s.races >= kSeasonRaces) {
                break;
            }
        }
        return s;
    }();
    return s;
}

void BM_BacktestSeason(benchmark::State& state) {
    const Season& s = season();
    if (s.races < kSeasonRaces) {
        state.SkipWithError("the demo season has too few races");
        return;
    }
    const fs::path work = s.root / "work";
    int scored = 0;
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(work);
        fs::copy(s.first_months, work, fs::copy_options::recursive);
        state.ResumeTiming();
        const auto report = backtest::run_backtest(s.archive, base::DataFolder(work), s.options);
        if (!report) {
            state.SkipWithError(base::to_utf8(report.message()).c_str());
            break;
        }
        scored = static_cast<int>(report->scores.size());
    }
    state.counters["races"] = s.races;
    state.counters["scored"] = scored;
}

BENCHMARK(BM_BacktestSeason)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(1)
    ->Repetitions(3);

}  // namespace

int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv, {{"BM_BacktestSeason", 60000}});
}
