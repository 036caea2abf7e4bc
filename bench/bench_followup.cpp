// The follow-up views of an analysis and the horse lookup on full-size data (11500 horses, 19000
// ID records). The same-course analysis ("C") is measured on the horse table as the analysis
// leaves it (the first press) and again on the same table (a later press); the lookup is the
// 成績参照 dialogue with one answer, from UDLOAD of the horse file to the result table with its ID
// record and notebook entries, for a horse near the end of the file. Real time; the budget of each,
// as of any screen, is 100 ms.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "app/program.hpp"
#include "base/text_file.hpp"
#include "horsedb/horse_file.hpp"
#include "race/same_course.hpp"
#include "shell/events.hpp"
#include "support/budgets.hpp"
#include "support/full_size_data.hpp"

namespace {

using namespace turvane;
using base::Text;

// Answers the prompts from a list, then with the empty text.
class ListedAnswers final : public screen::PromptSource {
  public:
    screen::PromptAnswer ask(const screen::PromptRequest&) override {
        if (next_ >= answers.size()) {
            return Text();
        }
        return answers[next_++];
    }
    void rewind() { next_ = 0; }
    std::vector<Text> answers;

  private:
    std::size_t next_ = 0;
};

const std::filesystem::path& folder() {
    static const std::filesystem::path path = [] {
        const std::filesystem::path p = bench::full_size_folder("followup");
        // A notebook of a few hundred entries, as a season of notes leaves it.
        std::vector<Text> notes;
        const auto horses = horsedb::UDLOAD(base::DataFolder(p));
        for (std::size_t i = 1; horses && i <= horses->horse_count(); i += 37) {
            notes.push_back(base::pad_right(horses->record(i).field({9, 9}), 10) +
                            U"0911.22 3*16NA 直線で不利　次走狙い");
        }
        (void)base::write_lines(p / "DHDATA.BAS", notes);
        return p;
    }();
    return path;
}

struct Session {
    Session()
        : program(app::Services{.data = base::DataFolder(folder()),
                                .clock = &clock,
                                .prompts = &prompts,
                                .printer = &printer,
                                .log = &log}) {}
    base::FixedClock clock{base::CalendarDate{2026, 1, 1}};
    ListedAnswers prompts;
    screen::RecordingPrinterSink printer;
    screen::NullEventLog log;
    app::Program program;
};

// The day's race as the analysis leaves it: a turf race over the distance most often run at the
// course of the last meeting, sixteen runners, the date box the day after the last meeting.
void set_race(app::Program& program) {
    const bench::FullSizeData& data = []() -> const bench::FullSizeData& {
        static const bench::FullSizeData made = bench::make_full_size_data();
        return made;
    }();
    const Text& latest_run = data.horse_records.front();
    app::DaySettings& s = program.settings;
    s.course_code = base::mid(latest_run, 81, 2);
    s.surface_symbol = base::mid(latest_run, 90, 1);
    s.distance_text = base::mid(latest_run, 91, 2);
    s.runner_count = 16;
    program.form1.controls.at(U"Text1").text = data.race_date_text;
}

void BM_SameCourseFirstPress(benchmark::State& state) {
    Session session;
    set_race(session.program);
    const auto path = folder() / "UDATA.BAS";
    for (auto _ : state) {
        state.PauseTiming();
        session.program.horses = std::move(*horsedb::ULOAD(path));
        state.ResumeTiming();
        race::show_same_course(session.program);
    }
    state.counters["counted"] =
        race::count_same_course(session.program.horses, race::same_course_race(session.program))
            .total();
}

void BM_SameCourseLaterPress(benchmark::State& state) {
    Session session;
    set_race(session.program);
    session.program.horses = std::move(*horsedb::ULOAD(folder() / "UDATA.BAS"));
    race::show_same_course(session.program);
    for (auto _ : state) {
        race::show_same_course(session.program);
        benchmark::DoNotOptimize(session.program.form7.surface.revision());
    }
}

// The counting alone on a table read whole.
void BM_SameCourseCounting(benchmark::State& state) {
    Session session;
    set_race(session.program);
    session.program.horses = std::move(*horsedb::ULOAD(folder() / "UDATA.BAS"));
    (void)session.program.horses.records();
    const race::SameCourseRace race = race::same_course_race(session.program);
    for (auto _ : state) {
        benchmark::DoNotOptimize(race::count_same_course(session.program.horses, race).total());
    }
}

void BM_LookupWithUDLOAD(benchmark::State& state) {
    Session session;
    const auto horses = horsedb::UDLOAD(base::DataFolder(folder()));
    const std::size_t target = horses->horse_count() - 5;
    session.prompts.answers = {base::trim(horses->record(target).field({9, 12}))};
    for (auto _ : state) {
        session.prompts.rewind();
        shell::click(session.program, screen::WindowId::Form1, U"成績参照");
        if (session.program.current_record.empty()) {
            state.SkipWithError("the horse was not found");
            break;
        }
    }
}

BENCHMARK(BM_SameCourseFirstPress)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_SameCourseLaterPress)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_SameCourseCounting)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);
BENCHMARK(BM_LookupWithUDLOAD)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

}  // namespace

int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv,
                                               {{"BM_SameCourseFirstPress", 100},
                                                {"BM_SameCourseLaterPress", 100},
                                                {"BM_LookupWithUDLOAD", 100}});
}
