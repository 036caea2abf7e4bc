/*
 * Prints the prediction as one printer document. It writes a header with the going and the whole
 * part of the pace figure, a rule of 172 dashes, then one line per row at fixed tab stops, and it
 * ends with printerEnd. Several numeric columns start one place to the left when their value has
 * two digits, so that their last digits stay in line.
 */
#include "race/prediction_print.hpp"

namespace turvane::race {

namespace {

using screen::Tab;

}  // namespace

void print_prediction(screen::PrinterDocument& printer, const app::DaySettings& s,
                      const Analysis& a, bool dirt, const std::vector<PredictionRow>& rows) {
    printer.printerFont(U"ＭＳ Ｐ明朝", 8);
    printer.printerPrint({});
    printer.printerPrint({Tab{3}, U"着順予想  ", U"(状態 =", s.going, U"  展開 =",
                          base::whole_part(a.pace_figure), U")", Tab{40}, U" 馬番   負担     近走 ",
                          Tab{65}, U"脚    質    3Ｆ位置", Tab{87}, U"推定タイム", Tab{104},
                          dirt ? U"地力     コース       */最高     重不良　 特記"
                               : U"距離     コース       */最高     重不良   特記"});
    printer.printerPrint({Text(172, U'-')});

    // A runner without an early position prints at the columns of the row before it; before any
    // row, at the columns of values below 10.
    int early_column = 66;
    int gain_column = 71;
    for (const PredictionRow& row : rows) {
        if (row.early_position_pct != 0) {
            // For example, 8 prints at 66 and 42 at 65, so their last digits fall in the same
            // column.
            early_column = row.early_position_pct < 10 ? 66 : 65;
            // A gain with two digits either way, such as 12 or -15, starts one column to the left
            // of a gain such as 7 or -3.
            gain_column = (row.closing_gain >= 10 || row.closing_gain <= -10) ? 70 : 71;
        }
        const Text gap = row.has_estimate ? base::plain_text_double(row.gap_at_3f) : Text(U"-");
        // A gap of 10 or more, such as 12.5, starts at 78 instead of 79.
        const int gap_column = base::numeric_value(gap) < 10 ? 79 : 78;
        printer.printerPrint({Tab{8},
                              row.rank_text,
                              Tab{15},
                              row.name,
                              Tab{41},
                              row.position_text,
                              Tab{48},
                              row.weight,
                              Tab{58},
                              row.months,
                              Tab{early_column},
                              row.early_position_pct,
                              Tab{gain_column},
                              row.closing_gain,
                              Tab{gap_column},
                              gap,
                              Tab{88},
                              row.time_text,
                              Tab{103},
                              display_value_text(row.distance_value),
                              Tab{113},
                              display_value_text(row.course_avg),
                              Tab{124},
                              display_value_text(row.best_index),
                              Tab{135},
                              display_value_text(row.heavy_index),
                              Tab{146},
                              row.marker});
    }
    // Ending the document here makes each call its own printout.
    printer.printerEnd();
}

}  // namespace turvane::race
