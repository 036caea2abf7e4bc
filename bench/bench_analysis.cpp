// One race analysis: "R" on an 18-runner race at full size (ULOAD of 11500 horses, the runner
// card, the rating of every runner, the table, the end of the analysis), and the rating stages
// alone (runner rating, race-day rating, estimated times and the order) on the same runner card.
// Real time; the budget of the analysis is 50 ms.
#include <benchmark/benchmark.h>

#include <unistd.h>
#include <cstdio>
#include <filesystem>

#include "app/program.hpp"
#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "horsedb/horse_file.hpp"
#include "race/analysis.hpp"
#include "race/keibaplay.hpp"
#include "shell/events.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;
using base::Text;

constexpr int kRunners = 18;

// Answers every prompt (the follow-up menu) with the empty text, ending the analysis.
class EmptyAnswers final : public screen::PromptSource {
  public:
    screen::PromptAnswer ask(const screen::PromptRequest&) override { return Text(); }
};

struct RaceFolder {
    std::filesystem::path path;
    Text date;  // "YYMM.DD"
    ~RaceFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// The full-size files and a race of 18 runners spread through the horse file, so finding their
// records walks most of it.
const RaceFolder& race_folder() {
    static const RaceFolder folder = [] {
        RaceFolder f;
        f.path = std::filesystem::temp_directory_path() /
                 ("turvane-bench-analysis-" + std::to_string(::getpid()));
        const bench::FullSizeData data = bench::make_full_size_data();
        bench::write_data_folder(data, f.path);
        f.date = data.race_date_text;
        const Text yymmdd = base::left(f.date, 4) + base::mid(f.date, 6, 2);
        (void)base::write_lines(f.path / "RACENAME.BAS",
                                {U"TO" + yymmdd + U"11" + base::pad_right(U"ジャパンＣ", 8, U'　') +
                                 U"OP別定 *2418外B "});
        std::vector<Text> card;
        const std::size_t step = data.horse_records.size() / kRunners;
        for (int i = 0; i < kRunners; ++i) {
            const Text& record = data.horse_records[static_cast<std::size_t>(i) * step + step - 1];
            char number[8];
            std::snprintf(number, sizeof number, "%02d", i + 1);
            Text line = U"TO11";
            line += base::from_utf8(number);
            line += base::mid(record, 9, 12);
            line +=
                U"牡04570武豊　国枝　#坂路で軽め　馬なり3%ウッドで一杯に追う4$"
                U"併せ馬で先着　動き上々2";
            card.push_back(std::move(line));
            card.push_back(Text());
        }
        (void)base::write_lines(f.path / "DENMA.BAS", card);
        return f;
    }();
    return folder;
}

struct Session {
    Session()
        : program(app::Services{.data = base::DataFolder(race_folder().path),
                                .clock = &clock,
                                .prompts = &prompts,
                                .printer = &printer,
                                .log = &log}) {
        set(U"Text1", race_folder().date);
        set(U"Text2", U"TO");
        set(U"Text3", U"2");
        set(U"Text5", U"2");
        set(U"Text6", U"2");
        program.settings.card_line_count = 2 * kRunners;
    }
    void set(const char32_t* box, Text text) {
        shell::change_text(program, screen::WindowId::Form1, box, std::move(text));
    }
    base::FixedClock clock{base::CalendarDate{2026, 1, 1}};
    EmptyAnswers prompts;
    screen::RecordingPrinterSink printer;
    screen::NullEventLog log;
    app::Program program;
};

void BM_Analysis18Runners(benchmark::State& state) {
    Session session;
    for (auto _ : state) {
        session.set(U"Text4", U"11");
        shell::click(session.program, screen::WindowId::Form1, U"KEIBAPLAY");
        if (session.program.settings.runner_count != kRunners) {
            state.SkipWithError("the race was not analysed");
            break;
        }
        benchmark::DoNotOptimize(session.program.form1.rows.data());
    }
}

// The race selection, the runner card and the rating, without the table.
void BM_PrepareAnalysis18Runners(benchmark::State& state) {
    Session session;
    session.set(U"Text4", U"11");
    for (auto _ : state) {
        auto analysis = race::prepare_analysis(session.program);
        if (!analysis || analysis->runner_count != kRunners) {
            state.SkipWithError("the race was not analysed");
            break;
        }
        benchmark::DoNotOptimize(analysis->order.data());
    }
}

void BM_RatingStages18Runners(benchmark::State& state) {
    Session session;
    session.set(U"Text4", U"11");
    auto analysis = race::prepare_analysis(session.program);
    if (!analysis || analysis->runner_count != kRunners) {
        state.SkipWithError("the race was not analysed");
        return;
    }
    const race::StyleBoxes boxes{U"2", U"2"};
    for (auto _ : state) {
        app::DaySettings settings = session.program.settings;
        race::rate_field(*analysis, settings, boxes);
        benchmark::DoNotOptimize(analysis->order.data());
    }
}

void BM_ULOADFullSize(benchmark::State& state) {
    const auto path = race_folder().path / "UDATA.BAS";
    for (auto _ : state) {
        auto table = horsedb::ULOAD(path);
        benchmark::DoNotOptimize(table.ok());
    }
}

BENCHMARK(BM_Analysis18Runners)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_PrepareAnalysis18Runners)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(9);
BENCHMARK(BM_RatingStages18Runners)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_ULOADFullSize)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv, {{"BM_Analysis18Runners", 50}});
}
