/*
 * Turns prediction rows into a CSV table. prediction_csv writes the header, whose three index
 * column names follow the dirt flag, and builds a race prefix of date, course and race number.
 * row_cells copies that prefix into every row and appends the runner's rank and cells.
 */
#include "race/prediction_csv.hpp"

namespace turvane::race {

namespace {

using base::field_number_cell;
using base::number_cell;

// Uses the index's displayed text, so the CSV carries the same rounding as the table on screen.
Text index_cell(float value) {
    return field_number_cell(display_value_text(value), false);
}

// The time text "m:ss.t" in seconds; blank without an estimate.
Text time_cell(const PredictionRow& row) {
    // For "1:34.5", positions 1-2 give 1, 4-5 give 34 and 7 gives 5, so the cell is 1*60 + 34 +
    // 0.5 = 94.5 seconds.
    if (!row.has_estimate) {
        return Text();
    }
    const Text& t = row.time_text;
    return number_cell(base::numeric_value(base::mid(t, 1, 2)) * 60 +
                       base::numeric_value(base::mid(t, 4, 2)) +
                       base::numeric_value(base::mid(t, 7, 1)) / 10);
}

std::vector<Text> row_cells(const std::vector<Text>& race, std::size_t rank,
                            const PredictionRow& row) {
    // The recent-run column: months and form mark, " *　" when the last run is too far back.
    const bool months_shown = row.months.find(U'*') == Text::npos;
    // An early position of 0 means no running-style figures, so both the early and the closing
    // cells stay blank rather than showing 0.
    const bool style_shown = row.early_position_pct != 0;
    std::vector<Text> cells = race;
    const std::vector<Text> rest = {
        number_cell(static_cast<double>(rank)),
        number_cell(row.horse_number),
        base::trim(row.name),
        base::trim(row.jockey),
        field_number_cell(row.weight, true),
        months_shown ? field_number_cell(base::left(row.months, 2), false) : Text(),
        months_shown ? base::trim(base::mid(row.months, 3)) : Text(),
        style_shown ? number_cell(row.early_position_pct) : Text(),
        style_shown ? number_cell(row.closing_gain) : Text(),
        row.has_estimate ? number_cell(row.gap_at_3f) : Text(),
        time_cell(row),
        index_cell(row.distance_value),
        index_cell(row.course_avg),
        index_cell(row.best_index),
        index_cell(row.heavy_index),
        base::trim(row.marker)};
    cells.insert(cells.end(), rest.begin(), rest.end());
    return cells;
}

}  // namespace

base::CsvTable prediction_csv(const app::DaySettings& settings, bool dirt,
                              const std::vector<PredictionRow>& rows) {
    base::CsvTable csv{
        {U"日付", U"競馬場", U"レース", U"順位", U"馬番", U"馬名", U"騎手", U"重量", U"近走",
         U"調子", U"先行", U"差し", U"3F差", U"推定タイム", dirt ? U"ダ地力" : U"類距離", U"コース",
         dirt ? U"ダ最高" : U"芝最高", U"重馬場", U"注"},
        {}};
    const std::vector<Text> race = {base::date_cell(settings.analysis_date),
                                    base::trim(settings.course_code),
                                    field_number_cell(settings.race_no, true)};
    // Rows keep the order they are given in, so rank i + 1 is the runner's place in the predicted
    // order.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        csv.rows.push_back(row_cells(race, i + 1, rows[i]));
    }
    return csv;
}

}  // namespace turvane::race
