// CLEAN and TOPSPACE: clear a window and print empty lines so that output starts below the
// window's buttons. Each window has its own line counts; Form1's CLEAN also turns the text colour
// back to black and Form4's sets the font size to 11.
#pragma once

#include "screen/text_surface.hpp"

namespace turvane::screen {

void CLEAN(TextSurface& surface);
void TOPSPACE(TextSurface& surface);

// The empty lines each prints on the window (0 for windows without buttons above their text).
int clean_line_count(WindowId window);
int topspace_line_count(WindowId window);

}  // namespace turvane::screen
