// Reading a meeting's race card (race list and runner list) and horse data file, against the
// floor: glibc iconv decoding the same bytes. Prints the medians and their ratio at the end.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <cstdio>
#include <string>
#include <vector>

#include "demo/provider_writer.hpp"
#include "import/horse_data_file.hpp"
#include "import/race_list_file.hpp"
#include "import/runner_list_file.hpp"
#include "support/median_reporter.hpp"
#include "support/provider_day.hpp"

namespace {

using namespace turvane;
using import::ProviderKind;

struct MeetingFiles {
    std::string race_list;
    std::string runner_list;
    std::string horse_data;
    std::size_t runners = 0;
};

const MeetingFiles& files(ProviderKind kind) {
    static const auto make = [](ProviderKind k) {
        const auto day = bench::full_meeting_day();
        MeetingFiles f;
        f.race_list = demo::race_list_file(day, k);
        f.runner_list = demo::runner_list_file(day, k);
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
        if (horses.size() != f.runners || horses.front().runs.size() != 5) {
            state.SkipWithError("the files did not read back");
        }
    }
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) *
        static_cast<int64_t>(f.race_list.size() + f.runner_list.size() + f.horse_data.size()));
}

// The same three files through iconv into UCS-4, one call per file, output buffer made once.
void iconv_decode(benchmark::State& state, ProviderKind kind) {
    const MeetingFiles& f = files(kind);
    iconv_t cd = iconv_open("UCS-4LE", "CP932");
    std::vector<char> out(4 * f.horse_data.size() + 64);
    for (auto _ : state) {
        for (const std::string* file : {&f.race_list, &f.runner_list, &f.horse_data}) {
            iconv(cd, nullptr, nullptr, nullptr, nullptr);
            char* in = const_cast<char*>(file->data());
            std::size_t in_left = file->size();
            char* dst = out.data();
            std::size_t room = out.size();
            if (iconv(cd, &in, &in_left, &dst, &room) == static_cast<std::size_t>(-1)) {
                state.SkipWithError("iconv failed");
            }
            benchmark::DoNotOptimize(out.data());
        }
    }
    iconv_close(cd);
    state.SetBytesProcessed(
        static_cast<int64_t>(state.iterations()) *
        static_cast<int64_t>(f.race_list.size() + f.runner_list.size() + f.horse_data.size()));
}

BENCHMARK_CAPTURE(read_meeting, qd3, ProviderKind::qd3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(iconv_decode, qd3, ProviderKind::qd3)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(read_meeting, qd2, ProviderKind::qd2)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(iconv_decode, qd2, ProviderKind::qd2)->Unit(benchmark::kMicrosecond);

// Keeps the medians of the repeated runs to print the ratio after the table.
class RatioReporter : public bench::MedianReporter {
  public:
    void print_ratios() const {
        for (const char* kind : {"qd3", "qd2"}) {
            const auto ours = medians().find(std::string("read_meeting/") + kind);
            const auto floor = medians().find(std::string("iconv_decode/") + kind);
            if (ours != medians().end() && floor != medians().end() && ours->second.cpu > 0) {
                std::printf("%s: read %.0f us, iconv %.0f us (median CPU times): ratio %.2f\n",
                            kind, ours->second.cpu, floor->second.cpu,
                            floor->second.cpu / ours->second.cpu);
            }
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    std::string repetitions = "--benchmark_repetitions=15";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    args.insert(args.begin() + 1, aggregates.data());
    args.insert(args.begin() + 1, repetitions.data());
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.print_ratios();
    benchmark::Shutdown();
    return 0;
}
