// The main screen's own behaviour: start-up (Form1_Load), the race-day boxes and their focus walk,
// the check box, the mouse, and opening and closing the database management window. Buttons that
// start a feature are routed by the shell to that feature's handler.
#pragma once

#include <optional>

#include "app/program.hpp"

namespace turvane::app {

// Start-up of the main screen: default date, the three file checks, the provider card kind, the
// horse file load with its capacity check, the prompt anchor, the opening picture, the boxes.
void Form1_Load(Program& program);

// The start-up's refusal for the two files every action relies on: CD01.BAS or UDATA.BAS missing,
// or a folder in its place. Nothing when both are there.
std::optional<Text> database_files_refusal(const Program& program);

// Sets a main screen box's text from code; like typing, this raises the box's change handler
// (when the text differs from what the box holds).
void set_box_text(Program& program, TextView control, Text text);
// Moves the input focus to a control of the main screen and raises its got-focus handler.
void set_focus(Program& program, TextView control);

// The main screen's own events; each returns false when the control has no such handler here.
bool Form1_change(Program& program, TextView control);
bool Form1_click(Program& program, TextView control);
bool Form1_got_focus(Program& program, TextView control);
void Form1_mouse_move(Program& program);

// The database management window's 終了.
void Form4_close(Program& program);

}  // namespace turvane::app
