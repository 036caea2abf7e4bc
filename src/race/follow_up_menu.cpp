/*
 * Runs the menu shown after a prediction. follow_up_menu asks with the opinion message when the
 * analysis has a second opinion. It sends R, C and the second-opinion key to their views, and each
 * view returns through show_prediction so the table is redrawn. Any other answer goes to
 * runner_loop, which shows one runner per horse number and the relatives list on K. An empty
 * answer at the top level goes to end_analysis, which hides the table, leaves virtual-race mode
 * and clears the screen.
 */
#include "race/follow_up_menu.hpp"

#include "app/main_screen.hpp"
#include "app/prompting.hpp"
#include "race/prediction_display.hpp"
#include "race/reference_races.hpp"
#include "race/relatives_list.hpp"
#include "race/result_table.hpp"
#include "race/same_course.hpp"
#include "race/second_opinion_view.hpp"

namespace turvane::race {

namespace {

// Both menus read their answers through here, so a typed k, r or c matches the upper-case keys.
Text ask_upper(app::Program& program, TextView message, int dx) {
    return base::upper_case(app::ask(program, message, kFollowUpTitle, dx, 200));
}

// Hides every result row and the table labels so that a runner's detail or the cleared screen is
// not drawn among the prediction table's rows.
void hide_table(app::Form1& form) {
    for (app::ResultRow& row : form.rows) {
        row.visible = false;
    }
    form.table_labels_visible = false;
}

// The runner loop: a runner's detail for each horse number typed, the relatives list on "K",
// until the empty answer brings the table back.
void runner_loop(app::Program& program, Analysis& analysis, Text answer) {
    // The first pass handles the answer passed in from follow_up_menu, so a number typed at the
    // top menu shows its runner at once.
    for (;;) {
        // Anything that is not a number from 1 to 18, such as "X" or "25", gives 0 and skips the
        // detail, going straight to the runner menu.
        if (const int number = asked_horse_number(answer); number != 0) {
            show_runner(program, analysis, runner_numbered(analysis, number));
        }
        answer = ask_upper(program, kRunnerMenuMessage, 800);
        // K can be given again and again; after each relatives list the runner menu is asked again
        // without redrawing a runner.
        while (answer == U"K") {
            relatives_list(program);
            answer = ask_upper(program, kRunnerMenuMessage, 800);
        }
        // Only the empty answer leaves the loop, with the table redrawn; a new number shows that
        // runner on the next pass.
        if (answer.empty()) {
            show_prediction(program, analysis);
            return;
        }
    }
}

}  // namespace

// The value is rounded before the range check, so "7.4" gives 7 and "0.3" rounds to 0, which is
// out of range and gives 0.
int asked_horse_number(TextView answer) {
    const auto n = base::rounded_in_range(base::numeric_value(answer), 1, kHighestHorseNumber);
    return n ? static_cast<int>(*n) : 0;
}

// Position 0 means no card line bears the number, and the function-local static empty entry is
// returned instead, so the caller always gets a valid reference.
const CardEntry& runner_numbered(const Analysis& analysis, int number) {
    static const CardEntry no_runner;
    const int position = position_of_number(analysis.card, analysis.runner_count, number);
    return position == 0 ? no_runner : analysis.card.at(position);
}

void show_runner(app::Program& program, const Analysis& analysis, const CardEntry& runner) {
    hide_table(program.form1);
    show_horse(program, runner.runner_record);
    // A virtual race's detail ends right after the record, without the blank line or the training
    // lines.
    if (analysis.virtual_race) {
        return;
    }
    screen::TextSurface& s = program.form1.surface;
    s.print({});
    s.print({U"  前回調教　　" + runner.training_prev});
    s.print({U"  中間調教　　" + runner.training_mid});
    s.print({U"  今回調教　　" + runner.training_now});
}

void follow_up_menu(app::Program& program, Analysis& analysis) {
    for (;;) {
        const Text answer = ask_upper(
            program, analysis.second ? kFollowUpWithOpinionMessage : kFollowUpMessage, 1500);
        // The empty answer is the only way out of the menu.
        if (answer.empty()) {
            end_analysis(program);
            return;
        }
        if (answer == U"R") {
            show_reference_races(program, analysis.references);
            show_prediction(program, analysis);
        } else if (answer == U"C") {
            show_same_course(program);
            show_prediction(program, analysis);
        } else if (answer == kSecondOpinionKey && analysis.second) {
            show_second_opinion(program, analysis);
            show_prediction(program, analysis);
        } else {
            runner_loop(program, analysis, answer);
        }
    }
}

void end_analysis(app::Program& program) {
    app::Form1& form = program.form1;
    hide_table(form);
    // Resetting vr_mode to 0 makes the next prepare_analysis read a listed race again, since it
    // tests vr_mode == 1.
    if (program.settings.vr_mode == 1) {
        program.settings.vr_mode = 0;
        form.status.set(U"仮想レースは終了しました。");
    }
    // Text4 is emptied and given the focus so the next race number can be typed.
    app::set_box_text(program, U"Text4", U"");
    app::set_focus(program, U"Text4");
    form.controls.at(U"Picture1").visible = false;
    form.surface.clear();
}

}  // namespace turvane::race
