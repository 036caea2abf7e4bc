// The notebook window (Form2) as the user works it: its opening from the main screen's 特記メモ,
// the focus that walks on as the course, date, conditions and name boxes fill, and its buttons
// 記録 (append a note), 検索 (list a horse's notes), 整理 (tidy the file) and 終了.
#pragma once

#include "app/program.hpp"

namespace turvane::notebook {

// 特記メモ: opens the window, or leaves an open one as it is.
void 特記メモ_click(app::Program& program);
// Empties the boxes, shows the how-to message and puts the focus in the course box.
void Form2_Load(app::Program& program);

// Sets a box's text from code; like typing, this raises the box's change handler (when the text
// differs from what the box holds).
void set_notebook_text(app::Program& program, base::TextView control, base::Text text);
// Moves the input focus to a control of the window.
void set_notebook_focus(app::Program& program, base::TextView control);

void 記録_click(app::Program& program);
void 検索_click(app::Program& program);
void 整理_click(app::Program& program);
void 終了_click(app::Program& program);

}  // namespace turvane::notebook
