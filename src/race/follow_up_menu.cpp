#include "race/follow_up_menu.hpp"

#include "app/main_screen.hpp"
#include "app/prompting.hpp"
#include "race/prediction_display.hpp"

namespace turvane::race {

void follow_up_menu(app::Program& program, Analysis& analysis) {
    for (;;) {
        const Text answer = app::ask(program, kFollowUpMessage, kFollowUpTitle, 1500, 200);
        if (answer.empty()) {
            end_analysis(program);
            return;
        }
        show_prediction(program, analysis);
    }
}

void end_analysis(app::Program& program) {
    app::Form1& form = program.form1;
    for (app::ResultRow& row : form.rows) {
        row.visible = false;
    }
    form.table_labels_visible = false;
    if (program.settings.vr_mode == 1) {
        program.settings.vr_mode = 0;
        form.status.set(U"仮想レースは終了しました。");
    }
    app::set_box_text(program, U"Text4", U"");
    app::set_focus(program, U"Text4");
    form.controls.at(U"Picture1").visible = false;
    form.surface.clear();
}

}  // namespace turvane::race
