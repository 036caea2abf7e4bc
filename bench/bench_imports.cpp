// The two imports that change the horse file, on full-size data (11500 horses, 19000 ID records,
// 900 course data rows), each as the user runs it from the main screen, to its end: the course
// data computation in day mode for the meeting's day, answered by script, and the recomputation
// of every horse it starts.
//   - K_UMALOAD of a meeting of 504 runners, half of them registered horses, half new.
//   - SEISEKI of a day of 24 races, every runner a registered horse whose result is new.
// Real time, as the user waits for it. The same imports with the computation declined at its
// first question show what the import itself costs. Every iteration starts from the same files.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/program.hpp"
#include "base/folder_history.hpp"
#include "base/text_file.hpp"
#include "demo/provider_writer.hpp"
#include "import/horse_data_import.hpp"
#include "import/results_import.hpp"
#include "screen/event_log.hpp"
#include "screen/prompt.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"
#include "support/provider_day.hpp"

namespace {

using namespace turvane;
namespace fs = std::filesystem;

struct Setup {
    bench::FullSizeData data;
    fs::path originals;  // the full-size files and both days' provider files
    std::string horse_file;
    base::Text meeting_entry;  // "YYMM.DDCC": the day and course the computation is asked for
    base::CalendarDate today;
};

base::CalendarDate date_of(const base::Text& yymm_dd) {
    const auto number = [&](std::size_t pos) {
        return static_cast<int>(base::numeric_value(yymm_dd.substr(pos, 2)));
    };
    return {2000 + number(0), number(2), number(5)};
}

// The registered horses' names, in file order.
std::vector<base::Text> registered_names(const bench::FullSizeData& data) {
    std::vector<base::Text> names;
    for (const base::Text& record : data.horse_records) {
        names.push_back(base::trim_right(record.substr(8, 12)));
    }
    return names;
}

const Setup& setup() {
    static const Setup s = [] {
        Setup s;
        s.data = bench::make_full_size_data();
        s.originals =
            fs::temp_directory_path() / ("turvane-bench-imports-" + std::to_string(::getpid()));
        bench::write_data_folder(s.data, s.originals);
        // The computation needs a calendar to start; every month holds the full-size courses.
        std::vector<base::Text> calendar;
        for (int month = 1; month <= 12; ++month) {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02d", month);
            calendar.push_back(base::pad_right(base::from_utf8(digits) + U"NAHAKO", 20, U'#'));
        }
        static_cast<void>(base::write_lines(s.originals / "KALENDAR.BAS", calendar));

        // The last meeting day of the course data: its rows are computed again and merged.
        const base::Text& last_row = s.data.course_rows.back();
        s.meeting_entry = last_row.substr(0, 9);
        s.today = date_of(s.data.race_date_text);

        const std::vector<base::Text> names = registered_names(s.data);
        auto day = bench::full_meeting_day();
        std::size_t next = 0;
        for (auto& race : day) {
            race.date = s.today;
            for (auto& runner : race.runners) {
                if (runner.horse_number % 2 == 0) {
                    runner.horse.name = names[next++ * 7 % names.size()];
                }
            }
        }
        static_cast<void>(demo::write_provider_files(base::DataFolder(s.originals), day,
                                                     import::ProviderKind::qd3));
        fs::rename(s.originals / "qel_den1.qd3", s.originals / "horses_den1.qd3");
        fs::rename(s.originals / "qel_uma.qd3", s.originals / "horses_uma.qd3");

        // 24 races, every runner registered, every race run.
        day.resize(24);
        next = 0;
        for (auto& race : day) {
            race.outcome = demo::RaceOutcome{};
            int place = 0;
            for (auto& runner : race.runners) {
                runner.horse.name = names[next++ * 11 % names.size()];
                runner.result =
                    demo::RunnerResult{.finish_position = ++place, .race_time = 900 + place * 3};
            }
        }
        static_cast<void>(demo::write_provider_files(base::DataFolder(s.originals), day,
                                                     import::ProviderKind::qd3));
        fs::rename(s.originals / "qel_den1.qd3", s.originals / "results_den1.qd3");
        fs::rename(s.originals / "qel_sei1.qd3", s.originals / "results_sei1.qd3");
        fs::rename(s.originals / "qel_sei2.qd3", s.originals / "results_sei2.qd3");
        fs::remove(s.originals / "qel_uma.qd3");
        fs::remove(s.originals / "qel_den2.qd3");
        s.horse_file = base::read_bytes(s.originals / "UDATA.BAS").value_or("");
        return s;
    }();
    return s;
}

enum class Import { horse_data, results };

// The working folder of one iteration: the database files as they were, and the day's provider
// files under their own names.
void lay_out_folder(const fs::path& work, Import which) {
    const fs::path& from = setup().originals;
    fs::remove_all(work);
    fs::create_directories(work);
    for (const char* name : {"UDATA.BAS", "UID.BAS", "CD01.BAS", "KALENDAR.BAS"}) {
        fs::copy_file(from / name, work / name);
    }
    if (which == Import::horse_data) {
        fs::copy_file(from / "horses_den1.qd3", work / "qel_den1.qd3");
        fs::copy_file(from / "horses_uma.qd3", work / "qel_uma.qd3");
    } else {
        fs::copy_file(from / "results_den1.qd3", work / "qel_den1.qd3");
        fs::copy_file(from / "results_sei1.qd3", work / "qel_sei1.qd3");
        fs::copy_file(from / "results_sei2.qd3", work / "qel_sei2.qd3");
    }
}

// Full: the computation runs, merges and the recomputation follows. Declined: the computation is
// declined at its mode question, after it has loaded the files it needs.
enum class Computation { full, declined };

void run_import(benchmark::State& state, Import which, Computation computation) {
    const Setup& s = setup();
    const fs::path work =
        s.originals / (which == Import::horse_data ? "work-horses" : "work-results");
    const base::FixedClock clock(s.today);
    for (auto _ : state) {
        state.PauseTiming();
        lay_out_folder(work, which);
        screen::NullEventLog log;
        screen::ScriptedPromptSource prompts(&log);
        if (computation == Computation::full) {
            // Day mode for the meeting's day, run, no review, merge.
            for (const char32_t* answer : {U"D", s.meeting_entry.c_str(), U"", U"Y", U"N", U"Y"}) {
                prompts.queue(base::Text(answer));
            }
        } else {
            // The empty answer at the mode question declines; キャンセル would end the import.
            prompts.queue(base::Text());
        }
        screen::RecordingPrinterSink printed;
        app::Program program(app::Services{.data = base::DataFolder(work),
                                           .clock = &clock,
                                           .prompts = &prompts,
                                           .printer = &printed,
                                           .log = &log});
        program.settings.provider_format = 3;
        program.form1.controls.at(U"Text1").text = s.data.race_date_text;
        program.settings.race_date_text = s.data.race_date_text;
        state.ResumeTiming();

        {
            // As a button press runs it: the files it replaces kept in the folder's history.
            const base::HistoryOperation operation(
                work, which == Import::horse_data ? U"馬データ↑" : U"成績データ↑");
            if (which == Import::horse_data) {
                import::K_UMALOAD_click(program);
            } else {
                import::SEISEKI_click(program);
            }
        }

        state.PauseTiming();
        const base::Text& status = program.form1.status.text();
        // The full way: merged course data, then the recomputation.
        const bool as_meant =
            computation == Computation::full
                ? status == U"馬データベースを更新しました。\r\n次の作業を選んでください。"
                : status.find(U"馬データベースを更新しました。") == base::Text::npos &&
                      status.ends_with(U"\r\n次の作業を選んでください。");
        if (!as_meant) {
            state.SkipWithError(
                ("the import did not end as meant: " + base::to_utf8(status)).c_str());
            break;
        }
        state.ResumeTiming();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * s.horse_file.size()));
}

void BM_HorseDataImport(benchmark::State& state) {
    run_import(state, Import::horse_data, Computation::full);
}
void BM_ResultsImport(benchmark::State& state) {
    run_import(state, Import::results, Computation::full);
}
// For the breakdown: the same imports with the computation declined, so without the computation
// proper, its merge and the recomputation.
void BM_HorseDataImport_ComputationDeclined(benchmark::State& state) {
    run_import(state, Import::horse_data, Computation::declined);
}
void BM_ResultsImport_ComputationDeclined(benchmark::State& state) {
    run_import(state, Import::results, Computation::declined);
}

BENCHMARK(BM_HorseDataImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_ResultsImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(5);
BENCHMARK(BM_HorseDataImport_ComputationDeclined)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);
BENCHMARK(BM_ResultsImport_ComputationDeclined)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    const int status = bench::run_against_budgets(
        argc, argv, {{"BM_HorseDataImport", 500}, {"BM_ResultsImport", 500}});
    std::error_code ignored;
    fs::remove_all(setup().originals, ignored);
    return status;
}
