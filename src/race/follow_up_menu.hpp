// The follow-up menu after the prediction table: a horse number shows that runner's result
// table, notebook entries and training reports, and from there its relatives; "R" and "C" show the
// reference races and the same-course analysis on Form7, and for a race with a second opinion "S"
// its table (race/second_opinion_view.hpp); every view returns to the redrawn table, and an empty
// answer ends the analysis.
#pragma once

#include "app/program.hpp"
#include "race/analysis.hpp"

namespace turvane::race {

inline constexpr char32_t kFollowUpTitle[] = U"レース分析";
inline constexpr char32_t kFollowUpMessage[] =
    U"  個別に出走馬の実績を見る　　　==>　馬番\r\n\r\n"
    U"  出走馬の近走成績一覧を見る　　==>　R\r\n\r\n"
    U"  同コースの上位入着実績を見る　==>　C\r\n\r\n"
    U"　このレースを終了　　==>　Enter";
inline constexpr char32_t kRunnerMenuMessage[] =
    U"  この馬の近親馬リストを見る   ==> K\r\n\r\n"
    U"  他の馬の実績データを見る    ==> 馬番\r\n\r\n"
    U"  予想結果画面に戻る       　==>　Enter";

// The highest horse number a runner can be asked for, whatever the size of the field.
inline constexpr int kHighestHorseNumber = 18;

// Asks the menu until the empty answer, which ends the analysis.
void follow_up_menu(app::Program& program, Analysis& analysis);

// The horse number an answer names (its rounded numeric value) when it is 1 to 18, else 0.
int asked_horse_number(base::TextView answer);

// The runner whose card line bears the horse number; a runner without record or reports when
// none does (a scratched horse, a number beyond the field), whose detail is that of an empty
// record.
const CardEntry& runner_numbered(const Analysis& analysis, int number);

// One runner's detail on the main screen: the table hidden, its result table and notebook
// entries, and outside a virtual race its three training reports.
void show_runner(app::Program& program, const Analysis& analysis, const CardEntry& runner);

// The end of an analysis.
void end_analysis(app::Program& program);

}  // namespace turvane::race
