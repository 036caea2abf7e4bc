// The headless picture of a window: its caption, status line, focus, controls, printed text and
// result rows, as lines of text for transcripts.
#pragma once

#include <vector>

#include "app/program.hpp"

namespace turvane::cli {

std::vector<base::Text> dump_window(const app::Program& program, screen::WindowId window);

}  // namespace turvane::cli
