// The start-up of the main screen on a full-size data folder (11500 horses with ten runs each):
// Form1_Load as the program runs it when it opens, the horse file loaded and decoded whole.
#include <benchmark/benchmark.h>

#include <fstream>

#include "app/main_screen.hpp"
#include "app/program.hpp"
#include "base/clock.hpp"
#include "screen/prompt.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;

// The full-size database, with the day's race card file the start-up looks for beside it.
const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        std::filesystem::path made = bench::full_size_folder("startup-load");
        std::ofstream(made / "qel_den1.qd3", std::ios::binary);
        return made;
    }();
    return path;
}

void BM_StartupLoad(benchmark::State& state) {
    base::FixedClock clock({2026, 1, 1});
    screen::ScriptedPromptSource prompts;
    for (auto _ : state) {
        app::Program program(app::Services{.data = base::DataFolder(folder()),
                                           .clock = &clock,
                                           .prompts = &prompts,
                                           .printer = nullptr,
                                           .log = nullptr});
        app::Form1_Load(program);
        if (program.horses.horse_count() != bench::FullSizeCounts{}.horses) {
            state.SkipWithError("the main screen did not load the horse file whole");
            break;
        }
        benchmark::DoNotOptimize(program.horses.horse_count());
    }
}

BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv, {{"BM_StartupLoad", 100}});
}
