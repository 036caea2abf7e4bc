#include "race/prediction_display.hpp"

#include "app/main_screen.hpp"
#include "race/prediction_csv.hpp"
#include "race/prediction_print.hpp"
#include "race/prediction_table.hpp"
#include "race/race_card_print.hpp"
#include "race/second_opinion_view.hpp"

namespace turvane::race {

void show_prediction(app::Program& program, Analysis& analysis) {
    app::DaySettings& s = program.settings;
    const bool dirt = s.surface_symbol == U"/";
    app::Control& check = program.form1.controls.at(U"Check1");
    const bool printing = check.checked;  // the print mark

    if (printing) {
        // Without an ID file the card prints the runners without pedigree; a refused one is said
        // on the status line.
        auto ids = horsedb::IDLOAD_if_present(program.data());
        if (!ids)
            program.note_refusal(program.form1.status, ids.message());
        print_race_card(program.printer, s, analysis, ids ? *ids : horsedb::IdTable());
    }
    const std::vector<PredictionRow> rows = prediction_rows(program, analysis, dirt);
    show_table(program.form1, title_line(s, analysis), header_line(dirt), rows,
               analysis.runner_count);
    program.last_prediction = prediction_csv(s, dirt, rows);
    add_opinion_columns(program.last_prediction, analysis, rows);
    if (printing) {
        print_prediction(program.printer, s, analysis, dirt, rows);
        // Unticking the box goes through its click handler, which colours it.
        app::Form1_click(program, U"Check1");
    }
}

}  // namespace turvane::race
