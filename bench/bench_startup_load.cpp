// Start-up load of the horse file: UDLOAD of a full-size UDATA.BAS (11500 horses with ten runs
// each) against the floor of glibc iconv decoding the same bytes from CP932, both into a new text
// as a reader would and, strictest, into a buffer made beforehand. The load reads the file and
// decodes every record. The run ends with the medians and the ratios.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <string>

#include "base/data_folder.hpp"
#include "base/text_file.hpp"
#include "horsedb/horse_file.hpp"
#include "support/full_size_data.hpp"
#include "support/iconv_floor.hpp"
#include "support/median_reporter.hpp"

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

void BM_StartupLoad(benchmark::State& state) {
    const base::DataFolder data(folder());
    for (auto _ : state) {
        auto table = horsedb::UDLOAD(data);
        if (!table.ok() || table->horse_count() != bench::FullSizeCounts{}.horses) {
            state.SkipWithError("UDATA.BAS did not load whole");
            break;
        }
        benchmark::DoNotOptimize(table->horse_count());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes().size()));
}

// The shared floor: the file decoded by iconv into a new text, as a reader would.
void BM_IconvDecodeFloor(benchmark::State& state) {
    for (auto _ : state) {
        std::u32string text = bench::iconv_decode(file_bytes());
        benchmark::DoNotOptimize(text.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file_bytes().size()));
}

// The strictest floor: one iconv call over the whole file into a buffer made beforehand.
void iconv_into_buffer(benchmark::State& state, const char* to) {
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

void BM_IconvIntoBuffer_UTF32(benchmark::State& state) {
    iconv_into_buffer(state, "UTF-32LE");
}
void BM_IconvIntoBuffer_UTF8(benchmark::State& state) {
    iconv_into_buffer(state, "UTF-8");
}

BENCHMARK(BM_StartupLoad)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_IconvDecodeFloor)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_IconvIntoBuffer_UTF32)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_IconvIntoBuffer_UTF8)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Prints the runs as usual, then the load's median against each floor's median.
class RatioReporter : public bench::MedianReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf("\nUDATA.BAS of %zu bytes, medians:\n", file_bytes().size());
        for (const auto& [load, load_median] : medians()) {
            if (load.rfind("BM_StartupLoad", 0) != 0)
                continue;
            for (const auto& [floor, floor_median] : medians()) {
                if (floor.rfind("BM_Iconv", 0) != 0)
                    continue;
                std::printf("  %-28s %7.2f ms  vs %-26s %7.2f ms: %5.1fx faster (goal 5x)\n",
                            load.c_str(), load_median.real, floor.c_str(), floor_median.real,
                            floor_median.real / load_median.real);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Large buffers come from the reused heap, as in the program.
    bench::keep_large_buffers_on_heap();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
