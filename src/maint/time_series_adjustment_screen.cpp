#include "maint/time_series_adjustment_screen.hpp"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "course/standard_chart_data.hpp"
#include "course/time_series_adjustment.hpp"
#include "horsedb/horse_file.hpp"
#include "maint/course_data_screens.hpp"
#include "screen/text_surface.hpp"
#include "screen/window_clean.hpp"

namespace turvane::maint {

using namespace course;

using app::Program;
using base::Text;
using screen::Tab;

namespace {

constexpr char32_t kNextTask[] = U"次の作業を選んでください。";
constexpr char32_t kTooMany[] = U"不自然に乖離が多過ぎます。場別調整を実行してください。";
constexpr int kHeadLines = 8;

// What the adjustment works with from one cycle to the next.
struct Adjustment {
    CourseDataTable table;
    CourseDataTable started_from;  // kept for the standards chart before the first write
    bool start_kept = false;
    Text newest_year;
    int threshold = 0;
    std::vector<DeviationEntry> recorded;  // the races of the current cycle, upward ones first
    std::size_t upward = 0;
    std::size_t downward = 0;
};

enum class Step { go_on, stop };

// One pass's races are added to the cycle's; more than 50 stop the adjustment with the warning.
Step record_pass(Program& program, Adjustment& adjustment, int limit) {
    record_deviating_races(
        deviating_runs(program.horses, adjustment.newest_year, adjustment.threshold, limit),
        adjustment.newest_year, adjustment.recorded);
    if (adjustment.recorded.size() > kMostRecorded) {
        program.form4.status.set(kTooMany);
        return Step::stop;
    }
    return Step::go_on;
}

// Corrects the rows of the cycle's first `races` races by the pass's limit and writes CD01.BAS in
// its order.
Step correct_and_write(Program& program, Adjustment& adjustment, std::size_t races, int limit) {
    const std::vector<DeviationEntry> corrected(
        adjustment.recorded.begin(),
        adjustment.recorded.begin() + static_cast<std::ptrdiff_t>(races));
    correct_recorded_days(adjustment.table, corrected, limit);
    if (!adjustment.start_kept) {
        // Only the chart reads the copy: failing to keep it does not stop the adjustment.
        adjustment.start_kept = true;
        (void)write_course_data(before_adjustment_path(program.data()), adjustment.started_from);
    }
    const base::Outcome written =
        write_course_data(program.data().path_of(kCourseDataFileName), adjustment.table);
    if (!written) {
        program.form4.status.set(written.message());
        return Step::stop;
    }
    program.form4.surface.setForeColor(1);
    return Step::go_on;
}

// The first cycle's question, over the counts of both passes; false when the user declined.
bool user_agrees(Program& program, const Adjustment& adjustment) {
    screen::TOPSPACE(program.form4.surface);
    program.form4.surface.print({});
    program.form4.surface.print(
        {Tab{3}, U"現在、乖離が大きいケースは、上方" +
                     base::signed_text(static_cast<float>(adjustment.upward)) + U"\u3000下方" +
                     base::signed_text(static_cast<float>(adjustment.downward)) + U"です。"});
    return !ask_course_screen(program, U"調整を実行 ==> Y      NO ==> ENTER ").empty();
}

// One cycle; the first holds back its upward correction until the user has seen both counts, and
// then corrects the upward races only, as a later cycle does before its downward pass.
Step run_cycle(Program& program, Adjustment& adjustment, bool first_cycle) {
    adjustment.recorded.clear();
    if (record_pass(program, adjustment, kUpwardLimit) == Step::stop) {
        return Step::stop;
    }
    adjustment.upward = adjustment.recorded.size();
    if (!first_cycle &&
        correct_and_write(program, adjustment, adjustment.upward, kUpwardLimit) == Step::stop) {
        return Step::stop;
    }
    if (record_pass(program, adjustment, kDownwardLimit) == Step::stop) {
        return Step::stop;
    }
    adjustment.downward = adjustment.recorded.size() - adjustment.upward;
    if (first_cycle) {
        if (!user_agrees(program, adjustment)) {
            program.form4.status.set(kNextTask);
            return Step::stop;
        }
        if (correct_and_write(program, adjustment, adjustment.upward, kUpwardLimit) == Step::stop) {
            return Step::stop;
        }
    }
    return correct_and_write(program, adjustment, adjustment.recorded.size(), kDownwardLimit);
}

Step recompute(Program& program, const Recomputation& NORYOKU) {
    program.settings.progress_screen = app::kProgressTimeSeries;
    if (const base::Outcome recomputed = NORYOKU(program); !recomputed) {
        program.form4.status.set(recomputed.message());
        return Step::stop;
    }
    return Step::go_on;
}

// Examples of the last cycle's deviating runs, upward ones first, an empty line between.
void list_deviations(Program& program, const Adjustment& adjustment) {
    screen::TextSurface& surface = program.form4.surface;
    surface.print({});
    surface.print({Tab{10}, U"最終の再計算前の乖離データの例は下記のとおりでした。"});
    surface.print({});
    surface.print({});
    const std::size_t listed = std::min(adjustment.recorded.size(), kListedDeviations);
    for (std::size_t k = 1; k <= listed; ++k) {
        const Text& e = adjustment.recorded[k - 1].text;
        surface.print({Tab{10}, base::mid(e, 1, 12), Tab{35},
                       base::mid(e, 13, 9) + U"  " + base::mid(e, 22, 3) + U"  " +
                           base::mid(e, 25, 4) + U"  " + base::mid(e, 36, 2) + U"着  " +
                           base::mid(e, 29, 2) + U"." + base::mid(e, 31, 1) + U"  " +
                           base::mid(e, 32, 4) + U"  " + base::mid(e, 38, 14)});
        if (k == adjustment.upward) {
            surface.print({});
        }
    }
}

}  // namespace

void 時系調整_click(Program& program, const Recomputation& NORYOKU) {
    program.form4.status.set(U"同一コースの時系列の能力指数の偏りを修正します。");
    auto horses = horsedb::UDLOAD(program.data());
    if (!horses) {
        program.form4.status.set(horses.message());
        return;
    }
    program.horses = std::move(*horses);
    auto table = CDLOAD(program.data());
    if (!table) {
        program.form4.status.set(table.message());
        return;
    }
    new_management_page(program, kHeadLines);

    Adjustment adjustment;
    adjustment.table = std::move(*table);
    adjustment.started_from = adjustment.table;
    const std::size_t rows = adjustment.table.row_count();
    adjustment.newest_year = rows > 0 ? base::left(adjustment.table.row(rows).text, 2) : Text();
    adjustment.threshold = overall_index_threshold(program.horses.horse_count());

    for (int cycle = 1; cycle <= kMostCycles; ++cycle) {
        if (run_cycle(program, adjustment, cycle == 1) == Step::stop) {
            return;
        }
        const bool settled =
            adjustment.upward < kSettledRaces && adjustment.downward < kSettledRaces;
        if (!settled && cycle == kMostCycles) {
            break;  // the last cycle's corrections stand without a recomputation
        }
        if (recompute(program, NORYOKU) == Step::stop) {
            return;
        }
        if (settled) {
            break;
        }
    }
    list_deviations(program, adjustment);
    program.form4.status.set(kNextTask);
}

}  // namespace turvane::maint
