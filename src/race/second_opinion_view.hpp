// The second opinion on screen: a second table the user opens from the analysis menu with "S",
// on the reference window, beside the prediction table, which it leaves as it is. The runners in
// the second opinion's order, each with its win chance and the two features that count most for
// it. The same rows serve the printed prediction and turvane-cli analyse --second-opinion.
#pragma once

#include <vector>

#include "app/program.hpp"
#include "race/analysis.hpp"

namespace turvane::race {

inline constexpr char32_t kSecondOpinionCaption[] = U"第二の見解";
inline constexpr char32_t kSecondOpinionKey[] = U"S";
// The follow-up menu of a race with a second opinion: the analysis menu with its line added.
inline constexpr char32_t kFollowUpWithOpinionMessage[] =
    U"  個別に出走馬の実績を見る　　　==>　馬番\r\n\r\n"
    U"  出走馬の近走成績一覧を見る　　==>　R\r\n\r\n"
    U"  同コースの上位入着実績を見る　==>　C\r\n\r\n"
    U"  第二の見解（勝率）を見る　　　==>　S\r\n\r\n"
    U"　このレースを終了　　==>　Enter";

// One row of the second table.
struct OpinionRow {
    int rank = 0;
    int position = 0;  // card position
    Text horse_number;
    Text name;
    double win_chance = 0;  // 0 to 1
    Text reasons;           // "騎手 +  近3走 −"
};

// The rows in the second opinion's order; none without a second opinion.
std::vector<OpinionRow> opinion_rows(const Analysis& analysis);

// The table as text lines: a heading, the column heads and a line per runner.
std::vector<Text> opinion_lines(const Analysis& analysis);

// Opens the table on the reference window and waits for Enter.
void show_second_opinion(app::Program& program, const Analysis& analysis);

}  // namespace turvane::race
