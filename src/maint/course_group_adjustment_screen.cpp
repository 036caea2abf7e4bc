#include "maint/course_group_adjustment_screen.hpp"

#include <optional>
#include <vector>

#include "app/prompting.hpp"
#include "course/course_data_period.hpp"
#include "course/course_group_adjustment.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/run_steps.hpp"
#include "maint/course_data_screens.hpp"
#include "screen/text_surface.hpp"

namespace turvane::maint {

using namespace course;

using app::Program;
using base::Text;
using base::TextView;
using screen::Tab;

namespace {

constexpr char32_t kFinished[] = U"調整を終了しました。次の作業を選んでください。";
constexpr char32_t kBadMonth[] =
    U"現在の年月は YYMM（例 0912）、月数は 1 から 12 の数字で入力してください。";
constexpr int kTableTopLines = 16;
// Form4 leaves an empty line after these groups: 新潟, 中山P and 京都P.
constexpr std::size_t kGapsAfter[] = {4, 8, 12};

// What the adjustment works through: the current month and how many months back (as typed, for
// the heading) and whether it runs on its own.
struct AdjustmentPlan {
    Text current_month;
    Text months_answer;
    int months = 1;
    bool automatic = false;
};

enum class Decision { end, correct, keep };

// Nothing when the user ended at a prompt, or typed a month or count the adjustment cannot use
// (then the status line says so and `refused` is set).
std::optional<AdjustmentPlan> ask_plan(Program& program, bool& refused) {
    const Text mode = ask_course_screen(
        program, U"自動検証・調整処理  ==> A \r\n\r\n期間を指定して検証 ==> Enter ");
    AdjustmentPlan plan;
    if (mode == U"A" || mode == U"a") {
        plan = {base::left(program.settings.analysis_date, 4), U"1", 1, true};
    } else {
        plan.current_month = ask_course_screen(program, U"現在の年月は  (YYMM) ");
        if (plan.current_month.empty()) {
            return std::nullopt;
        }
        plan.months_answer = ask_course_screen(program, U"検証する月数は(12以下の数字) ");
        if (plan.months_answer.empty()) {
            return std::nullopt;
        }
    }
    const double months = base::numeric_value(plan.months_answer);
    if (!is_year_month(plan.current_month) || months < 1 || months > kMaxCheckedMonths ||
        months != static_cast<double>(base::whole_part(months))) {
        program.form4.status.set(kBadMonth);
        refused = true;
        return std::nullopt;
    }
    plan.months = static_cast<int>(months);
    return plan;
}

Text three_decimals(float factor) {
    return base::print_text_double(
        static_cast<double>(base::round_half_even(static_cast<double>(factor) * 1000)) / 1000);
}

// The heading, then per group its turf and dirt counts, averages and factors.
void show_factors(Program& program, const AdjustmentPlan& plan, const GroupFactors& factors) {
    screen::TextSurface& surface = program.form4.surface;
    surface.print(
        {Tab{10}, base::left(plan.current_month, 2) + U"年" + base::mid(plan.current_month, 3, 2) +
                      U"月から" + plan.months_answer +
                      U"ヶ月前までの平均実績値は次のとおり(データ数が少ない場合は計算外); "});
    surface.print({});
    surface.print({Tab{18}, U"芝データ数　平均値　  要修正率", Tab{55},
                   U"ダートデータ数　平均値　  要修正率"});
    surface.print({});
    for (std::size_t g = 0; g < kCourseGroupCount; ++g) {
        const GroupMeasure& turf = factors.turf[g];
        const GroupMeasure& dirt = factors.dirt[g];
        surface.print({Tab{10}, course_groups()[g].label, Tab{20}, turf.runs, Tab{30}, turf.average,
                       Tab{40}, three_decimals(turf.factor), Tab{60}, dirt.runs, Tab{70},
                       dirt.average, Tab{80}, three_decimals(dirt.factor)});
        for (const std::size_t gap : kGapsAfter) {
            if (g == gap) {
                surface.print({});
            }
        }
    }
}

// The question after the table; Form4 is cleared whatever the answer.
Decision ask_decision(Program& program) {
    const Text answer =
        app::ask(program, U"修正を実行する\u3000==> Ｓ\r\n\r\n修正せず終了 ==> キャンセル",
                 kCourseDataPromptTitle, kCourseDataPromptDx, kCourseScreenLatePromptDy);
    program.form4.surface.clear();
    program.form4.status.set(Text());
    if (answer.empty()) {
        return Decision::end;
    }
    // The prompt shows a full-width Ｓ, so that is taken as S too.
    return base::to_half_width(base::upper_case(answer)) == U"S" ? Decision::correct
                                                                 : Decision::keep;
}

enum class PassEnd { registered, declined, refused };

// One pass over the months first to last: measure the groups, show them and ask (period mode),
// correct the rows and register the table.
PassEnd make_pass(Program& program, CourseDataTable& table, const std::vector<GroupRun>& runs,
                  const AdjustmentPlan& plan, int first, int last) {
    const GroupFactors factors = group_factors(runs, first, last);
    if (!plan.automatic) {
        program.form4.status.set(U"指定期間の開催場別能力実績値の平均を算出しました。");
    }
    for (int i = 0; i < kTableTopLines; ++i) {
        program.form4.surface.print({});
    }
    Decision decision = Decision::correct;
    if (!plan.automatic) {
        show_factors(program, plan, factors);
        decision = ask_decision(program);
    }
    if (decision == Decision::end) {
        return PassEnd::declined;
    }
    if (decision == Decision::correct) {
        rescale_rows(table, first, last, factors);
    }
    return register_course_data(program, table) ? PassEnd::registered : PassEnd::refused;
}

void finish(Program& program) {
    program.form4.surface.clear();
    program.form4.status.set(kFinished);
}

}  // namespace

void 場別調整_click(Program& program, const Recomputation& NORYOKU) {
    program.form4.surface.clear();
    auto table = CDLOAD(program.data());
    if (!table) {
        program.form4.status.set(table.message());
        return;
    }
    auto horses = horsedb::UDLOAD(program.data());
    if (!horses) {
        program.form4.status.set(horses.message());
        return;
    }
    program.horses = std::move(*horses);
    program.form4.status.set(U"競馬場別能力分布特性による検証と修正を行います。");

    bool refused = false;
    const std::optional<AdjustmentPlan> plan = ask_plan(program, refused);
    if (!plan) {
        if (!refused) {
            finish(program);
        }
        return;
    }
    const std::vector<GroupRun> runs = group_runs(program.horses);
    int last = horsedb::month_number(plan->current_month);
    int first = last - plan->months + 1;
    Text progress;
    for (int pass = 1; pass <= (plan->automatic ? kAutomaticPasses : 1); ++pass) {
        const PassEnd end = make_pass(program, *table, runs, *plan, first, last);
        if (end == PassEnd::declined) {
            finish(program);
            return;
        }
        if (end == PassEnd::refused) {
            return;
        }
        if (plan->automatic) {
            progress += U"＄";
            program.form4.status.set(U"過去２年間のコースデータの標準化を実行中です･･･" + progress);
            --first;
            --last;
            program.form4.surface.clear();
        }
    }
    if (recompute_after_adjustment(program, NORYOKU)) {
        finish(program);
    }
}

}  // namespace turvane::maint
