// The ability recomputation (NORYOKU) of a full-size data folder — 11500 horses with ten runs each
// against 900 course data rows — as the program runs it: CD01.BAS and UDATA.BAS loaded, every run
// rated and every header rewritten, UDATA.BAS written back (atomically: a synced temporary file
// renamed over the old one). The same run measures the floor: glibc iconv decoding the same
// UDATA.BAS and encoding it back. The goal is a recomputation in at most a third of the floor's
// time. The run ends with the medians and the ratio.
//
// `bench_noryoku --write_folder=DIR` only writes the full-size files into DIR, for measuring the
// program's own run (turvane-cli recompute) with /usr/bin/time.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "course/course_data_file.hpp"
#include "course/course_standard_index.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/run_steps.hpp"
#include "horsedb/table_recompute.hpp"
#include "maint/noryoku.hpp"
#include "screen/prompt.hpp"
#include "support/full_size_data.hpp"
#include "support/iconv_floor.hpp"
#include "support/median_reporter.hpp"

namespace {

using namespace turvane;

const std::filesystem::path& folder() {
    static const std::filesystem::path path = bench::full_size_folder("noryoku");
    return path;
}

// The day the files are recomputed for: the day after the last meeting of CD01.BAS, as the
// generator sets it. Read back from the file, so that the generated data need not be kept.
const base::Text& race_date_text() {
    static const base::Text date = [] {
        const auto course_data = course::CDLOAD(folder() / "CD01.BAS");
        const base::Text last = course_data->rows().back().date();
        const auto number = [&last](std::size_t pos) {
            return static_cast<int>(base::numeric_value(base::mid(last, pos, 2)));
        };
        const base::CalendarDate next = base::add_days({2000 + number(1), number(3), number(6)}, 1);
        const auto two = [](int n) {
            return base::Text{static_cast<char32_t>(U'0' + n / 10 % 10),
                              static_cast<char32_t>(U'0' + n % 10)};
        };
        return two(next.year) + two(next.month) + U"." + two(next.day);
    }();
    return date;
}

const std::string& horse_file_bytes() {
    static const std::string bytes = base::read_bytes(folder() / "UDATA.BAS").value_or("");
    return bytes;
}

// The whole action: load both files, recompute, write UDATA.BAS. Each iteration recomputes the
// file the last one wrote, which is the same work.
void BM_Noryoku(benchmark::State& state) {
    base::FixedClock clock({2026, 1, 1});
    screen::ScriptedPromptSource prompts;
    app::Program program(app::Services{.data = base::DataFolder(folder()),
                                       .clock = &clock,
                                       .prompts = &prompts,
                                       .printer = nullptr,
                                       .log = nullptr});
    program.settings.race_date_text = race_date_text();
    for (auto _ : state) {
        const base::Outcome outcome = maint::NORYOKU(program);
        if (!outcome || program.horses.horse_count() != bench::FullSizeCounts{}.horses) {
            state.SkipWithError("the recomputation did not run over the whole file");
            break;
        }
        program.form1.surface.clear();
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * horse_file_bytes().size()));
}

// The recomputation of every record against the course data, as NORYOKU does it.
horsedb::HorseTable recompute(const horsedb::HorseTable& horses,
                              const course::CourseDataTable& course_data) {
    const horsedb::CourseStandardIndex standards = course::course_standard_index(course_data);
    return horsedb::recompute_horse_table(
        horses, horsedb::RecomputeDay{horsedb::month_number(race_date_text()), &standards});
}

// The computation alone, on tables loaded beforehand: every record rated into a new table.
void BM_NoryokuComputeOnly(benchmark::State& state) {
    const auto horses = horsedb::UDLOAD(folder() / "UDATA.BAS");
    const auto course_data = course::CDLOAD(folder() / "CD01.BAS");
    if (!horses || !course_data) {
        state.SkipWithError("the full-size files did not load");
        return;
    }
    for (auto _ : state) {
        auto recomputed = recompute(*horses, *course_data);
        benchmark::DoNotOptimize(recomputed.horse_count());
    }
    state.SetBytesProcessed(
        static_cast<std::int64_t>(state.iterations() * horse_file_bytes().size()));
}

// The parts of the action alone: the two loads, and the atomic write of the recomputed file.
void BM_NoryokuLoadOnly(benchmark::State& state) {
    const base::DataFolder data(folder());
    for (auto _ : state) {
        auto course_data = course::CDLOAD(data);
        auto horses = horsedb::UDLOAD(data);
        benchmark::DoNotOptimize(horses->horse_count() + course_data->row_count());
    }
}

void BM_NoryokuWriteOnly(benchmark::State& state) {
    const auto horses = horsedb::UDLOAD(folder() / "UDATA.BAS");
    const auto course_data = course::CDLOAD(folder() / "CD01.BAS");
    const std::string recomputed = recompute(*horses, *course_data).file_bytes();
    for (auto _ : state) {
        if (!base::write_bytes_atomic(folder() / "UDATA.BAS", recomputed)) {
            state.SkipWithError("UDATA.BAS could not be written");
            break;
        }
    }
}

// The floor: the same UDATA.BAS through glibc iconv, decoded and encoded back.
void BM_IconvRoundTrip(benchmark::State& state) {
    const std::string& bytes = horse_file_bytes();
    for (auto _ : state) {
        const std::u32string text = bench::iconv_decode(bytes);
        std::string back = bench::iconv_encode(text);
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

BENCHMARK(BM_Noryoku)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_NoryokuLoadOnly)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_NoryokuComputeOnly)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_NoryokuWriteOnly)->Unit(benchmark::kMillisecond)->Repetitions(9);
BENCHMARK(BM_IconvRoundTrip)->Unit(benchmark::kMillisecond)->Repetitions(9);

// Prints the runs as usual, then the recomputation's medians against the floor's.
class RatioReporter : public bench::MedianReporter {
  public:
    void Finalize() override {
        ConsoleReporter::Finalize();
        const auto floor = medians().find("BM_IconvRoundTrip");
        if (floor == medians().end())
            return;
        // The processor time leaves out the wait for the disk and for other programs; the real
        // time is what the user waits.
        const bench::Median& round_trip = floor->second;
        std::printf("\nUDATA.BAS of %zu bytes, medians (real time, processor time):\n",
                    horse_file_bytes().size());
        std::printf("  %-24s %7.2f ms  %7.2f ms\n", floor->first.c_str(), round_trip.real,
                    round_trip.cpu);
        for (const auto& [name, median] : medians()) {
            if (name.rfind("BM_Noryoku", 0) != 0)
                continue;
            std::printf(
                "  %-24s %7.2f ms  %7.2f ms: %.2f and %.2f of the floor (goal: at most "
                "0.33)\n",
                name.c_str(), median.real, median.cpu, median.real / round_trip.real,
                median.cpu / round_trip.cpu);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    // Large buffers come from the reused heap, as in the program.
    bench::keep_large_buffers_on_heap();
    constexpr std::string_view kWriteFolder = "--write_folder=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kWriteFolder)) {
        const std::filesystem::path target(std::string(argv[1] + kWriteFolder.size()));
        const bench::FullSizeData data = bench::make_full_size_data();
        bench::write_data_folder(data, target);
        std::printf("%s: UDATA.BAS, UID.BAS, CD01.BAS; recompute with --date %s\n", target.c_str(),
                    base::to_utf8(data.race_date_text).c_str());
        return 0;
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
