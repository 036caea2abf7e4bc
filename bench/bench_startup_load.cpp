// Start-up load of the horse file: UDLOAD of a full-size UDATA.BAS (11500 horses with ten runs
// each), against the floor of glibc iconv decoding the same bytes from CP932 and doing nothing
// else. The load reads the file, splits its lines, decodes them and fills HorseTable; the goal is
// a load at least five times faster than the decode alone. The run ends with the medians and the
// ratio.
#include <benchmark/benchmark.h>
#include <iconv.h>
#include <malloc.h>

#include <cstdio>
#include <map>
#include <string>

#include "base/data_folder.hpp"
#include "base/text_file.hpp"
#include "horsedb/horse_file.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;

const std::filesystem::path& folder() {
    static const std::filesystem::path path = bench::full_size_folder("startup-load");
    return path;
}

const std::string& file_bytes() {
    static const std::string bytes = base::read_bytes(folder() / "UDATA.BAS").value_or("");
    return bytes;
}

void load(benchmark::State& state, bool fresh_memory) {
    const base::DataFolder data(folder());
    for (auto _ : state) {
        auto table = horsedb::UDLOAD(data);
        if (!table.ok() || table->horse_count() != bench::FullSizeCounts{}.horses) {
            state.SkipWithError("UDATA.BAS did not load whole");
            break;
        }
        benchmark::DoNotOptimize(table->horse_count());
        if (fresh_memory) {
            state.PauseTiming();
            table = base::Failure{};
            ::malloc_trim(0);
            state.ResumeTiming();
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes().size()));
}

// Repeated loads, the memory of the last one reused as a long-running program would.
void BM_StartupLoad(benchmark::State& state) {
    load(state, false);
}
// Each load into memory handed back to the system first, as at the start of the program.
void BM_StartupLoad_FreshMemory(benchmark::State& state) {
    load(state, true);
}

// The whole file through one iconv call into a buffer made beforehand.
void iconv_floor(benchmark::State& state, const char* to) {
    const std::string& bytes = file_bytes();
    iconv_t cd = iconv_open(to, "CP932");
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        state.SkipWithError("iconv has no CP932 converter");
        return;
    }
    std::string out(bytes.size() * 4 + 16, '\0');
    for (auto _ : state) {
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        char* in = const_cast<char*>(bytes.data());
        std::size_t in_left = bytes.size();
        char* dst = out.data();
        std::size_t room = out.size();
        if (iconv(cd, &in, &in_left, &dst, &room) == static_cast<std::size_t>(-1)) {
            state.SkipWithError("iconv stopped inside the file");
            break;
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    iconv_close(cd);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void BM_IconvDecodeFloor_UTF32(benchmark::State& state) {
    iconv_floor(state, "UTF-32LE");
}
void BM_IconvDecodeFloor_UTF8(benchmark::State& state) {
    iconv_floor(state, "UTF-8");
}

BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_StartupLoad_FreshMemory)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_IconvDecodeFloor_UTF32)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_IconvDecodeFloor_UTF8)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Prints the runs as usual, then the load's median against each floor's median.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nUDATA.BAS of %zu bytes, medians:\n", file_bytes().size());
        for (const auto& [load, load_ms] : medians_) {
            if (load.rfind("BM_StartupLoad", 0) != 0)
                continue;
            for (const auto& [floor, floor_ms] : medians_) {
                if (floor.rfind("BM_Iconv", 0) != 0)
                    continue;
                std::printf("  %-28s %7.2f ms  vs %-26s %7.2f ms: %5.1fx faster (goal 5x)\n",
                            load.c_str(), load_ms, floor.c_str(), floor_ms, floor_ms / load_ms);
            }
        }
    }

  private:
    std::map<std::string, double> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
