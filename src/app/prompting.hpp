// Prompts placed relative to the prompt anchor, as every feature asks its questions.
#pragma once

#include "app/program.hpp"

namespace turvane::app {

// Asks through the session's prompt source with the box at anchor + (dx, dy) twips; Cancel,
// closing and an empty answer all give the empty text.
Text ask(Program& program, TextView message, TextView title, int dx = 0, int dy = 0);

// The paging prompt of long listings.
void next_page(Program& program, TextView title, int dx = 0, int dy = 0);

}  // namespace turvane::app
