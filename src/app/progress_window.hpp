// The course data calculation window (Form3): loading places it relative to the main window and
// shows it with an empty surface; unloading hides it. The surface keeps its last text after the
// window closes, so a session transcript can still show what it held.
#pragma once

#include "app/program.hpp"

namespace turvane::app {

// Where Form3 sits relative to the main window's top-left corner, in twips.
inline constexpr int kForm3OffsetX = 800;
inline constexpr int kForm3OffsetY = 2000;

void Form3_Load(Program& program);
void Form3_Unload(Program& program);

}  // namespace turvane::app
