// The follow-up menu after the prediction table: the analysis waits on the menu prompt; an empty
// answer ends it (the table hidden, a virtual race ended, the race number box emptied and
// focused, the screen cleared), any other answer shows the table again and asks again.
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

// Asks the menu until the empty answer, redrawing the table after every other answer.
void follow_up_menu(app::Program& program, Analysis& analysis);

// The end of an analysis.
void end_analysis(app::Program& program);

}  // namespace turvane::race
