// The second opinion on screen: a second table the user opens from the analysis menu with "S",
// on the reference window, beside the prediction table, which it leaves as it is. The runners in
// the second opinion's order, each with its win chance and the two features that count most for
// it; "P" there prints it. The same rows serve turvane-cli analyse --second-opinion and the
// prediction's CSV export.
#pragma once

#include <vector>

#include "app/program.hpp"
#include "base/csv_table.hpp"
#include "race/analysis.hpp"
#include "race/prediction_table.hpp"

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

// The question under the table: print it, or back to the prediction.
inline constexpr char32_t kSecondOpinionWaitMessage[] =
    U"  この表を印刷する　　==>　P\r\n\r\n  予想結果画面に戻る　==>　Enter";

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

// Opens the table on the reference window; "P" prints it, Enter goes back.
void show_second_opinion(app::Program& program, const Analysis& analysis);

// The prediction's CSV table with the second opinion's columns added (its rank, win chance in
// per cent and the two features that count most), for a race that has one.
void add_opinion_columns(base::CsvTable& csv, const Analysis& analysis,
                         const std::vector<PredictionRow>& rows);

}  // namespace turvane::race
