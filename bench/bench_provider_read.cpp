// Reading a meeting's race card (race list and runner list) and horse data file of 500 runners,
// as the meeting and horse data imports read them, in real time against the budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo/provider_writer.hpp"
#include "import/horse_data_file.hpp"
#include "import/race_list_file.hpp"
#include "import/runner_list_file.hpp"
#include "support/budgets.hpp"
#include "support/provider_day.hpp"

namespace {

using namespace turvane;
using import::ProviderKind;

// The three file texts of one meeting, made once and read back in every iteration.
struct MeetingFiles {
    std::string race_list;
    std::string runner_list;
    std::string horse_data;
    // The total of runners over all races; the horse data read back must count exactly this many.
    std::size_t runners = 0;
};

// Both kinds are built on the first call, whichever kind is asked for, so that build never falls
// inside a timed loop.
const MeetingFiles& files(ProviderKind kind) {
    static const auto make = [](ProviderKind k) {
        const auto day = bench::full_meeting_day();
        MeetingFiles f;
        f.race_list = demo::race_list_file(day, k);
        f.runner_list = demo::runner_list_file(day, k);
        // The horse data file takes no kind, so both kinds hold the same bytes here.
        f.horse_data = demo::horse_data_file(day);
        for (const auto& race : day) {
            f.runners += race.runners.size();
        }
        return f;
    };
    static const MeetingFiles qd3 = make(ProviderKind::qd3);
    static const MeetingFiles qd2 = make(ProviderKind::qd2);
    return kind == ProviderKind::qd3 ? qd3 : qd2;
}

void read_meeting(benchmark::State& state, ProviderKind kind) {
    const MeetingFiles& f = files(kind);
    for (auto _ : state) {
        auto races = import::read_race_list(f.race_list, kind);
        auto runners = import::read_runner_list(f.runner_list, kind);
        auto horses = import::read_horse_data(f.horse_data);
        benchmark::DoNotOptimize(races.data());
        benchmark::DoNotOptimize(runners.data());
        benchmark::DoNotOptimize(horses.data());
        // Checks that every runner came back and that the first horse carries five runs.
        if (horses.size() != f.runners || horses.front().runs.size() != 5) {
            state.SkipWithError("the files did not read back");
        }
    }
    // Bytes per iteration are the three files together; for example, 200 iterations over 150000
    // bytes report 30000000.
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) *
        static_cast<int64_t>(f.race_list.size() + f.runner_list.size() + f.horse_data.size()));
}

// The capture is named "read_meeting/qd3", the key its budget is looked up by in main.
BENCHMARK_CAPTURE(read_meeting, qd3, ProviderKind::qd3)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15);
BENCHMARK_CAPTURE(read_meeting, qd2, ProviderKind::qd2)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(15);

}  // namespace

int main(int argc, char** argv) {
    // Each budget is checked against the median, which only exists because of the repetitions set
    // above.
    return turvane::bench::run_against_budgets(
        argc, argv, {{"read_meeting/qd3", 20}, {"read_meeting/qd2", 20}});
}
