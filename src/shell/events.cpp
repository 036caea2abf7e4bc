/*
 * Routes user actions to the program, each entry point dispatching by window. A click runs inside
 * a UserOperation and a history entry named after the button's caption. It tries the main screen's
 * own handler on Form1 first, then a table keyed by window and control name. window_of decides
 * which window a shared control name belongs to. Only Form1, Form2 and Form4 have control sets.
 */
#include "shell/events.hpp"

#include <functional>
#include <map>

#include "app/main_screen.hpp"
#include "app/prompting.hpp"
#include "base/folder_history.hpp"
#include "import/horse_data_import.hpp"
#include "import/meeting_import.hpp"
#include "import/results_import.hpp"
#include "maint/ability_ranking_screen.hpp"
#include "maint/cdkeisan.hpp"
#include "maint/course_data_reference.hpp"
#include "maint/course_group_adjustment_screen.hpp"
#include "maint/horse_deletion.hpp"
#include "maint/horse_sort.hpp"
#include "maint/noryoku.hpp"
#include "maint/pedigree_search_screen.hpp"
#include "maint/record_correction.hpp"
#include "maint/time_series_adjustment_screen.hpp"
#include "notebook/notebook_form.hpp"
#include "race/horse_lookup.hpp"
#include "race/keibaplay.hpp"
#include "race/result_table.hpp"
#include "vrace/vrden.hpp"

namespace turvane::shell {

namespace {

using Handler = std::function<void(Program&)>;

// The buttons each feature adds; the main screen's own controls are handled by app.
const std::map<std::pair<WindowId, Text>, Handler>& button_handlers() {
    // Built once, on first use. A name such as 終了 appears under two windows, so each key pairs the
    // window with the name.
    static const std::map<std::pair<WindowId, Text>, Handler> handlers = {
        {{WindowId::Form1, U"KEIBAPLAY"}, race::KEIBAPLAY_click},
        {{WindowId::Form1, U"成績参照"}, race::horse_lookup_click},
        {{WindowId::Form1, U"DEN_LOAD"}, import::DEN_LOAD_click},
        {{WindowId::Form1, U"K_UMALOAD"}, import::K_UMALOAD_click},
        {{WindowId::Form1, U"SEISEKI"}, import::SEISEKI_click},
        {{WindowId::Form1, U"VRDEN"}, vrace::VRDEN_click},
        {{WindowId::Form1, U"特記メモ"}, notebook::特記メモ_click},
        {{WindowId::Form2, U"記録"}, notebook::記録_click},
        {{WindowId::Form2, U"検索"}, notebook::検索_click},
        {{WindowId::Form2, U"整理"}, notebook::整理_click},
        {{WindowId::Form2, U"終了"}, notebook::終了_click},
        {{WindowId::Form4, U"終了"}, app::Form4_close},
        {{WindowId::Form4, U"CD計算"},
         [](Program& program) { maint::CD計算_click(program, maint::NORYOKU); }},
        // The horse data screens of the management window.
        {{WindowId::Form4, U"表示"}, maint::表示_click},
        {{WindowId::Form4, U"削除"}, maint::削除_click},
        {{WindowId::Form4, U"整列"}, maint::整列_click},
        {{WindowId::Form4, U"分布"},
         [](Program& program) { maint::分布_click(program, race::SEISEKIHYO); }},
        {{WindowId::Form4, U"kettou"}, maint::kettou_click},
        // Course data maintenance.
        {{WindowId::Form4, U"CD参照"},
         [](Program& program) { maint::CD参照_click(program, maint::NORYOKU); }},
        {{WindowId::Form4, U"CD削除"}, maint::CD削除_click},
        {{WindowId::Form4, U"場別調整"},
         [](Program& program) { maint::場別調整_click(program, maint::NORYOKU); }},
        {{WindowId::Form4, U"時系調整"},
         [](Program& program) { maint::時系調整_click(program, maint::NORYOKU); }},
    };
    return handlers;
}

}  // namespace

void start(Program& program) {
    // Start-up runs the main window's load handler and nothing more.
    app::Form1_Load(program);
}

app::ControlSet* controls_of(Program& program, WindowId window) {
    switch (window) {
        case WindowId::Form1:
            return &program.form1.controls;
        case WindowId::Form4:
            return &program.form4.controls;
        case WindowId::Form2:
            return &program.form2.controls;
        // Form3, Form5 and Form7 have no control set, and callers treat nullptr as no such
        // control.
        default:
            return nullptr;
    }
}

std::optional<WindowId> window_of(const Program& program, TextView control) {
    // The notebook stays open beside the main screen; its own controls come first while it is.
    if (program.form2.visible && program.form2.controls.find(control) != nullptr) {
        return WindowId::Form2;
    }
    // A name on both Form1 and Form4 goes to Form4 only while Form4 is shown. A name found only on
    // Form4 goes there even when Form4 is hidden.
    const bool in1 = program.form1.controls.find(control) != nullptr;
    const bool in4 = program.form4.controls.find(control) != nullptr;
    if (in4 && (program.form4.visible || !in1)) {
        return WindowId::Form4;
    }
    if (in1) {
        return WindowId::Form1;
    }
    // No window holds the name, or only a hidden Form2 does.
    return std::nullopt;
}

namespace {

// The operation a click starts, as the history names it: the button's caption without its
// access key and spacing ("記   録 (&N)" is 記録), else the control's name.
Text operation_name(Program& program, WindowId window, TextView control) {
    const app::ControlSet* controls = controls_of(program, window);
    const app::Control* found = controls != nullptr ? controls->find(control) : nullptr;
    Text name;
    const Text caption = found != nullptr ? found->caption : Text();
    // Wherever "(&" starts at i and a ")" lies at or after it, i jumps to that ")" and the loop's
    // increment steps past it. Every other character except half- and full-width blanks is kept.
    for (std::size_t i = 0; i < caption.size(); ++i) {
        const std::size_t close = caption.find(U')', i);
        if (caption.compare(i, 2, U"(&") == 0 && close != Text::npos) {
            i = close;
        } else if (caption[i] != U' ' && caption[i] != U'　') {
            name += caption[i];
        }
    }
    // A missing control, a missing control set or a caption made only of blanks falls back to the
    // control's own name.
    return name.empty() ? Text(control) : name;
}

// One user action: a キャンセル inside it stops its writes, and the next action starts afresh.
class UserOperation {
  public:
    // begin_operation runs on entry and again on exit, so no state of this action carries into the
    // next one, whichever way the action returns.
    explicit UserOperation(Program& program) : program_(program) { app::begin_operation(program_); }
    ~UserOperation() { app::begin_operation(program_); }
    // Not copyable, so one action makes exactly one call on entry and one on exit.
    UserOperation(const UserOperation&) = delete;
    UserOperation& operator=(const UserOperation&) = delete;

  private:
    Program& program_;
};

}  // namespace

bool click(Program& program, WindowId window, TextView control) {
    // Declared first so it is destroyed last: the history entry below closes before the final
    // begin_operation.
    const UserOperation user_operation(program);
    // Every file the click's handler commits goes into one entry of the history.
    const base::HistoryOperation operation(program.data().directory(),
                                           operation_name(program, window, control));
    // Form1 controls go first to the main screen's handler. Only a click it leaves unhandled
    // reaches the table.
    if (window == WindowId::Form1 && app::Form1_click(program, control)) {
        return true;
    }
    const auto& handlers = button_handlers();
    const auto found = handlers.find({window, Text(control)});
    if (found == handlers.end()) {
        // An unknown pair reports false, though the operation and history entry are still opened
        // and closed.
        return false;
    }
    found->second(program);
    return true;
}

void change_text(Program& program, WindowId window, TextView control, Text text) {
    app::ControlSet* controls = controls_of(program, window);
    // Unknown windows or controls are ignored without starting an operation.
    if (controls == nullptr || controls->find(control) == nullptr) {
        return;
    }
    const UserOperation user_operation(program);
    // Text for Form1 and Form2 goes through their screens' setters. For Form4 it is stored on the
    // control directly.
    if (window == WindowId::Form1) {
        app::set_box_text(program, control, std::move(text));
    } else if (window == WindowId::Form2) {
        notebook::set_notebook_text(program, control, std::move(text));
    } else {
        controls->at(control).text = std::move(text);
    }
}

void type_text(Program& program, WindowId window, TextView control, TextView text) {
    app::ControlSet* controls = controls_of(program, window);
    if (controls == nullptr || controls->find(control) == nullptr) {
        return;
    }
    // The box gets focus before any key, even when no key fits.
    focus(program, window, control);
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Looked up again for each key, because change_text replaces the box's text.
        const app::Control& box = controls->at(control);
        // A full box takes no more keys.
        if (box.max_length > 0 && box.text.size() >= static_cast<std::size_t>(box.max_length)) {
            // A key that does not fit is skipped without ending the loop. Typing "abcdefg" into an
            // empty box with max_length 5 leaves "abcde".
            continue;
        }
        // Each key is a separate change_text, so the setter sees every intermediate text.
        Text typed = box.text + text[i];
        // Enter in a box of several lines is one key that makes a line break.
        if (text[i] == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') {
            // With "a\r\nb", three keys are typed: a, then the CR LF pair, then b.
            typed += text[++i];
        }
        change_text(program, window, control, std::move(typed));
    }
}

void focus(Program& program, WindowId window, TextView control) {
    if (window == WindowId::Form1) {
        app::set_focus(program, control);
    } else if (window == WindowId::Form4) {
        // Form4 only records the name; no handler runs.
        program.form4.focus = Text(control);
    } else if (window == WindowId::Form2) {
        notebook::set_notebook_focus(program, control);
    }
}

void mouse_move(Program& program) {
    // Mouse movement is reported to the main screen alone.
    app::Form1_mouse_move(program);
}

}  // namespace turvane::shell
