// The headless picture of a window: its caption, status line, focus, controls, printed text and
// result rows, as lines of text for transcripts.
#pragma once

#include <vector>

#include "app/program.hpp"

namespace turvane::cli {

// The lines of a text surface that hold text, numbered, under a "surface:" line.
std::vector<base::Text> dump_surface_lines(const screen::TextSurface& surface);

std::vector<base::Text> dump_window(const app::Program& program, screen::WindowId window);

}  // namespace turvane::cli
