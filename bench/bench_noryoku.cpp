// The ability recomputation (NORYOKU) of a full-size data folder — 11500 horses with ten runs each
// against 900 course data rows — as the program runs it: CD01.BAS and UDATA.BAS loaded, every run
// rated and every header rewritten, UDATA.BAS written back (atomically: a synced temporary file
// renamed over the old one), in real time; its parts beside it for the breakdown.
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
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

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

BENCHMARK(BM_Noryoku)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_NoryokuLoadOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_NoryokuComputeOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_NoryokuWriteOnly)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    constexpr std::string_view kWriteFolder = "--write_folder=";
    if (argc == 2 && std::string_view(argv[1]).starts_with(kWriteFolder)) {
        const std::filesystem::path target(std::string(argv[1] + kWriteFolder.size()));
        const bench::FullSizeData data = bench::make_full_size_data();
        bench::write_data_folder(data, target);
        std::printf("%s: UDATA.BAS, UID.BAS, CD01.BAS; recompute with --date %s\n", target.c_str(),
                    base::to_utf8(data.race_date_text).c_str());
        return 0;
    }
    return bench::run_against_budgets(argc, argv, {{"BM_Noryoku", 300}});
}
