// The headless picture of a window: its caption, status line, focus, controls, printed text and
// result rows, as lines of text for transcripts.
#pragma once

#include <vector>

#include "app/program.hpp"

namespace turvane::cli {

// The lines of a text surface that hold text, numbered, under a "surface:" line.
std::vector<base::Text> dump_surface_lines(const screen::TextSurface& surface);

// The main screen's race title, column header and visible result rows (none while the table is
// hidden): "title: ...", "header: ...", "row  1: NARROW | WIDE".
std::vector<base::Text> dump_result_table(const app::Form1& form);

std::vector<base::Text> dump_window(const app::Program& program, screen::WindowId window);

}  // namespace turvane::cli
