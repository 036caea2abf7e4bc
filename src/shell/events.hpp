// The shell: routes every control event of every window (a click, a box change, a focus) to the
// handler of the feature that owns it. Both front ends send their events through here.
#pragma once

#include "app/program.hpp"
#include "screen/window_style.hpp"

namespace turvane::shell {

using app::Program;
using base::Text;
using base::TextView;
using screen::WindowId;

// Opens the program: the splash (skipped without a player) and the main screen's start-up.
void start(Program& program);

// A click on a control; false when the control has no click handler.
bool click(Program& program, WindowId window, TextView control);
// The user changed a box's text to `text` (one change event).
void change_text(Program& program, WindowId window, TextView control, Text text);
// The user typed `text` into a box, a change event per character.
void type_text(Program& program, WindowId window, TextView control, TextView text);
// The user moved the focus to a control.
void focus(Program& program, WindowId window, TextView control);
// The mouse moved over the main screen.
void mouse_move(Program& program);

// The window a control name belongs to among the open windows, preferring the visible one.
std::optional<WindowId> window_of(const Program& program, TextView control);
app::ControlSet* controls_of(Program& program, WindowId window);

}  // namespace turvane::shell
