/*
 * Builds the prediction table on the main screen from an Analysis. prediction_rows walks the
 * predicted order and fills one PredictionRow per runner, with every column already formatted as
 * text, and wide_cells and narrow_cell join those values into the two cells of each table row.
 * show_table then clears all kResultRows form rows, shows only as many as there are runners, and
 * writes the title, the header and the cells. prediction_rows sets program.settings.marker_mode to
 * 1 only for the length of each LDLOOK call and puts it back to 0 afterwards.
 */
#include "race/prediction_table.hpp"

#include <algorithm>

#include "race/notebook_lookup.hpp"
#include "screen/window_clean.hpp"

namespace turvane::race {

namespace {

using base::left;
using base::mid;
using base::numeric_value;
using base::right;
using base::signed_text;

Text number_text(long long n) {
    return base::signed_text_double(static_cast<double>(n));
}

// Only the ASCII space is trimmed, not the full-width one; an empty or all-space view gives an
// empty text.
Text trim_spaces(TextView text) {
    const std::size_t first = text.find_first_not_of(U' ');
    if (first == TextView::npos) {
        return Text();
    }
    // The length runs from the first to the last non-space character inclusive: for " AB " first
    // is 1 and last is 2, so the length is 2.
    return Text(text.substr(first, text.find_last_not_of(U' ') - first + 1));
}

Text gap_text(const PredictionRow& row) {
    const Text gap = row.has_estimate ? number_text(row.gap_at_3f) : Text(U"-");
    // The blank in front is five wide when the gap's value is below 10 and four otherwise, which
    // keeps the column width constant for one- and two-digit gaps.
    return (numeric_value(gap) < 10 ? base::blanks(5) : base::blanks(4)) + right(gap, 2);
}

Text time_cell(TextView time) {
    // Characters 1–2, 4–5 and 7 of the time text become minutes, seconds and tenths, so characters
    // 3 and 6 are skipped.
    return U" " + mid(time, 1, 2) + U"分" + mid(time, 4, 2) + U"秒" + mid(time, 7, 1);
}

}  // namespace

Text display_value_text(float value) {
    if (value < 1) {
        return U" *****";
    }
    // The index is shown divided by ten, so 1012 is shown as 101.2 and 987 as 98.7.
    const float tenth = static_cast<float>(value / 10.0);
    Text text = left(signed_text(tenth), 6);
    if (text.find(U'.') == Text::npos) {
        // A whole tenth gets ".0" after its first four characters, so the cut below always finds a
        // point.
        text = left(text, 4) + U".0";
    }
    // Keeps one digit after the point and drops the rest without rounding, so 98.76 becomes 98.7.
    text = left(text, text.find(U'.') + 2);
    // A blank is added below 100 so that two- and three-digit values line up.
    if (tenth < 100) {
        text = U" " + text;
    }
    return text;
}

Text months_text(int months_since_last, TextView trend_mark) {
    const Text months = right(signed_text(static_cast<float>(months_since_last)), 2);
    const double value = numeric_value(months);
    if (value > 10 || value < 0 || months.empty()) {
        return U" *　";
    }
    return months + Text(trend_mark);
}

Text jockey_text(TextView runner_jockey) {
    Text jockey = trim_spaces(left(runner_jockey, 2));
    if (jockey.size() == 1) {
        jockey = U" " + jockey + U" ";
    }
    return jockey;
}

Text title_line(const app::DaySettings& s, const Analysis& a) {
    return U"    第" + s.race_no + U"R　　(" + a.info.class_text + U")  " + a.info.race_name +
           U"   " + s.surface_symbol + s.distance_text + U"00M (" + a.info.course_loop +
           a.info.rail_setting + U")       馬場状態 =" + s.going + U"    展開指数 =" +
           number_text(base::whole_part(a.pace_figure));
}

Text header_line(bool dirt) {
    return Text(U"(順位)(馬   名)        (馬番)(騎手)(重量)(近走)(脚   質) (3F)(推定タイム)") +
           (dirt ? U"(ダ地力)(コース)(ダ最高)(重馬場)(注)"
                 : U"(類距離)(コース)(芝最高)(重馬場)(注)");
}

std::vector<PredictionRow> prediction_rows(app::Program& program, const Analysis& a, bool dirt) {
    std::vector<PredictionRow> rows;
    // Only the first min(order size, kResultRows) ranks get a row.
    const int shown = std::min<int>(static_cast<int>(a.order.size()), app::kResultRows);
    for (int j = 1; j <= shown; ++j) {
        // order holds card positions, and j is the 1-based rank, so a.order[0] is the runner
        // ranked first.
        const int c = a.order[static_cast<std::size_t>(j - 1)];
        const CardEntry& runner = a.card.at(c);
        const RunnerRating& rating = a.rating(c);
        const RunnerTime& time = a.time(c);
        PredictionRow row;
        row.position = c;
        // Ranks below 10 get a trailing blank so that every rank text is the same width.
        row.rank_text = number_text(j) + (j < 10 ? U" " : U"");
        row.name = left(runner.runner_label, 10);
        row.horse_number = horse_number_of(runner, c);
        row.position_text = right(number_text(row.horse_number), 2);
        row.weight = left(runner.runner_weight, 4);
        row.months = months_text(rating.months_since_last, rating.trend_mark);
        row.jockey = jockey_text(runner.runner_jockey);
        // A zero time to 3F means the analysis has no time estimate, and gap_text then shows "-".
        row.has_estimate = time.time_to_3f != 0;
        row.early_position_pct = rating.early_position_pct;
        row.closing_gain = rating.closing_gain;
        row.gap_at_3f = time.gap_at_3f;
        row.time_text = time.time_text;
        // Dirt shows the base rating and turf shows the distance aptitude, which matches the
        // column that header_line labels.
        row.distance_value = dirt ? rating.base_rating : time.distance_apt;
        row.course_avg = rating.course_avg;
        row.best_index = rating.best_index;
        row.heavy_index = rating.heavy_index;
        program.settings.marker_mode = 1;
        // The notebook key is built from the 10-character name, not from the full runner label.
        row.marker = LDLOOK(program, notebook_key(row.name));
        program.settings.marker_mode = 0;
        rows.push_back(std::move(row));
    }
    return rows;
}

Text narrow_cell(const PredictionRow& row) {
    return row.rank_text + U"  " + row.name;
}

std::vector<Text> wide_cells(const std::vector<PredictionRow>& rows) {
    std::vector<Text> cells;
    // A runner without an early position keeps the blank of the row before it; before any row, the
    // blank of a value below 10.
    Text early_blank = U" ";
    for (const PredictionRow& row : rows) {
        Text style;
        if (row.early_position_pct != 0) {
            early_blank = row.early_position_pct < 10 ? U" " : U"";
            // A gain of two digits or more (including a negative one) takes one blank instead of
            // two, so the column keeps its width.
            const bool wide_gain = row.closing_gain >= 10 || row.closing_gain <= -10;
            style = early_blank + right(number_text(row.early_position_pct), 3) +
                    (wide_gain ? U" " : U"  ") + right(number_text(row.closing_gain), 3);
        } else {
            style = early_blank + U" --  --";
        }
        cells.push_back(U" " + row.position_text + U"   " + row.jockey + U"   " + row.weight +
                        U" " + row.months + U"  " + style + gap_text(row) + U" " +
                        time_cell(row.time_text) + U"  " + display_value_text(row.distance_value) +
                        U" " + display_value_text(row.course_avg) + U"  " +
                        display_value_text(row.best_index) + U"  " +
                        display_value_text(row.heavy_index) + U" " + row.marker);
    }
    return cells;
}

void show_table(app::Form1& form, const Text& title, const Text& header,
                const std::vector<PredictionRow>& rows, int runner_count) {
    form.controls.at(U"Picture1").visible = false;
    screen::CLEAN(form.surface);
    // Rows from runner_count onward are hidden; the count is clamped to the range 0 to
    // kResultRows.
    const int shown = std::clamp(runner_count, 0, app::kResultRows);
    for (int i = 0; i < app::kResultRows; ++i) {
        app::ResultRow& row = form.rows[static_cast<std::size_t>(i)];
        row.narrow.clear();
        row.wide.clear();
        row.visible = i < shown;
    }
    form.title_line = title;
    form.header_line = header;
    form.table_labels_visible = true;
    const std::vector<Text> wide = wide_cells(rows);
    // Cells are filled for at most rows.size() rows, while visibility depends on runner_count
    // alone.
    for (std::size_t i = 0; i < rows.size() && i < form.rows.size(); ++i) {
        form.rows[i].narrow = narrow_cell(rows[i]);
        form.rows[i].wide = wide[i];
    }
}

}  // namespace turvane::race
