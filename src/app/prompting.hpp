// Prompts placed relative to the prompt anchor, as every feature asks its questions.
#pragma once

#include "app/program.hpp"

namespace turvane::app {

// Asks through the session's prompt source with the box at anchor + (dx, dy) twips. キャンセル
// gives nothing and cancels the operation (cancel_operation).
screen::PromptAnswer ask_or_cancel(Program& program, TextView message, TextView title, int dx = 0,
                                   int dy = 0);

// The same for a prompt whose empty answer and キャンセル lead the same way (the empty text when
// cancelled); a handler checks `cancelled` before it writes.
Text ask(Program& program, TextView message, TextView title, int dx = 0, int dy = 0);

// キャンセル ends the operation: no file of the data folder is written until the next one starts
// (begin_operation).
void cancel_operation(Program& program);
bool cancelled(const Program& program);
void begin_operation(Program& program);

// The paging prompt of long listings.
void next_page(Program& program, TextView title, int dx = 0, int dy = 0);

}  // namespace turvane::app
