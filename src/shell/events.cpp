#include "shell/events.hpp"

#include <functional>
#include <map>

#include "app/main_screen.hpp"
#include "import/horse_data_import.hpp"
#include "import/meeting_import.hpp"
#include "import/results_import.hpp"
#include "maint/cdkeisan.hpp"
#include "maint/course_data_reference.hpp"
#include "maint/course_group_adjustment.hpp"
#include "maint/noryoku.hpp"
#include "maint/time_series_adjustment.hpp"
#include "race/horse_lookup.hpp"
#include "race/keibaplay.hpp"

namespace turvane::shell {

namespace {

using Handler = std::function<void(Program&)>;

// The buttons each feature adds; the main screen's own controls are handled by app.
const std::map<std::pair<WindowId, Text>, Handler>& button_handlers() {
    static const std::map<std::pair<WindowId, Text>, Handler> handlers = {
        {{WindowId::Form1, U"KEIBAPLAY"}, race::KEIBAPLAY_click},
        {{WindowId::Form1, U"成績参照"}, race::horse_lookup_click},
        {{WindowId::Form1, U"DEN_LOAD"}, import::DEN_LOAD_click},
        {{WindowId::Form1, U"K_UMALOAD"}, import::K_UMALOAD_click},
        {{WindowId::Form1, U"SEISEKI"}, import::SEISEKI_click},
        {{WindowId::Form4, U"終了"}, app::Form4_close},
        {{WindowId::Form4, U"CD計算"},
         [](Program& program) { maint::CD計算_click(program, maint::NORYOKU); }},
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
        default:
            return nullptr;
    }
}

std::optional<WindowId> window_of(const Program& program, TextView control) {
    const bool in1 = program.form1.controls.find(control) != nullptr;
    const bool in4 = program.form4.controls.find(control) != nullptr;
    if (in4 && (program.form4.visible || !in1)) {
        return WindowId::Form4;
    }
    if (in1) {
        return WindowId::Form1;
    }
    return std::nullopt;
}

bool click(Program& program, WindowId window, TextView control) {
    if (window == WindowId::Form1 && app::Form1_click(program, control)) {
        return true;
    }
    const auto& handlers = button_handlers();
    const auto found = handlers.find({window, Text(control)});
    if (found == handlers.end()) {
        return false;
    }
    found->second(program);
    return true;
}

void change_text(Program& program, WindowId window, TextView control, Text text) {
    app::ControlSet* controls = controls_of(program, window);
    if (controls == nullptr || controls->find(control) == nullptr) {
        return;
    }
    if (window == WindowId::Form1) {
        app::set_box_text(program, control, std::move(text));
    } else {
        controls->at(control).text = std::move(text);
    }
}

void type_text(Program& program, WindowId window, TextView control, TextView text) {
    app::ControlSet* controls = controls_of(program, window);
    if (controls == nullptr || controls->find(control) == nullptr) {
        return;
    }
    focus(program, window, control);
    for (const char32_t c : text) {
        Text typed = controls->at(control).text + c;
        change_text(program, window, control, std::move(typed));
    }
}

void focus(Program& program, WindowId window, TextView control) {
    if (window == WindowId::Form1) {
        app::set_focus(program, control);
    } else if (window == WindowId::Form4) {
        program.form4.focus = Text(control);
    } else if (window == WindowId::Form2) {
        program.form2.focus = Text(control);
    }
}

void mouse_move(Program& program) {
    app::Form1_mouse_move(program);
}

}  // namespace turvane::shell
