// The prediction table on the main screen: the title line, the column header and one row per
// runner in predicted order (a narrow cell with rank and name, a wide cell with the rest), and the
// display rules of its columns. The row values are shared with the prediction printout.
#pragma once

#include <vector>

#include "app/day_settings.hpp"
#include "app/program.hpp"
#include "app/windows.hpp"
#include "race/analysis.hpp"

namespace turvane::race {

// An index shown as a tenth: " 101.2", "  98.7" (cut, not rounded); below 1 " *****".
Text display_value_text(float value);

// The recent-run column: the months since the last run and the form mark; " *　" for more than
// ten months, a negative gap or none.
Text months_text(int months_since_last, TextView trend_mark);

// The jockey column: the first two characters, trimmed; a single one framed by blanks.
Text jockey_text(TextView runner_jockey);

Text title_line(const app::DaySettings& settings, const Analysis& analysis);
Text header_line(bool dirt);

// The values of one row of the table, in predicted order.
struct PredictionRow {
    int position = 0;      // card position
    int horse_number = 0;  // the runner's own number on the card
    Text rank_text;        // " 1 ", " 10"
    Text name;             // first 10 characters of the runner label
    Text position_text;    // the horse number in two characters
    Text weight;
    Text months;
    Text jockey;
    bool has_estimate = false;
    int early_position_pct = 0;
    int closing_gain = 0;
    int gap_at_3f = 0;
    Text time_text;
    float distance_value = 0;  // the band average on turf, the base rating on dirt
    float course_avg = 0;
    float best_index = 0;
    float heavy_index = 0;
    Text marker;  // " ☆" for a horse with notebook entries
};

// The rows of positions 1 to min(N, 18) of the predicted order; each runner's notebook marker is
// looked up by LDLOOK in marker mode.
std::vector<PredictionRow> prediction_rows(app::Program& program, const Analysis& analysis,
                                           bool dirt);

Text narrow_cell(const PredictionRow& row);
// The wide cells of the rows; a runner without an early position takes the blank of the row
// before it.
std::vector<Text> wide_cells(const std::vector<PredictionRow>& rows);

// Shows the table on the main screen: picture hidden, CLEAN, the labels and the rows.
void show_table(app::Form1& form, const Text& title, const Text& header,
                const std::vector<PredictionRow>& rows, int runner_count);

}  // namespace turvane::race
