/*
 * Places every prompt at the settings' prompt anchor plus a caller's offset in twips. A cancelled
 * prompt sets the program's cancel flag and holds writes to the data folder. The flag and the hold
 * stay until begin_operation clears the flag and releases writes.
 */
#include "app/prompting.hpp"

#include "base/folder_commit.hpp"

namespace turvane::app {

screen::PromptAnswer ask_or_cancel(Program& program, TextView message, TextView title, int dx,
                                   int dy) {
    // The anchor is read on each call, so a change to the settings moves the next prompt.
    const ScreenPoint anchor = program.settings.PromptAnchor;
    screen::PromptAnswer answer = program.prompts().ask(screen::PromptRequest{
        .message = Text(message),
        .title = Text(title),
        .default_text = Text(),
        .x_twips = anchor.x + dx,
        .y_twips = anchor.y + dy,
    });
    // An empty answer is taken as キャンセル.
    if (!answer) {
        cancel_operation(program);
    }
    return answer;
}

Text ask(Program& program, TextView message, TextView title, int dx, int dy) {
    // A cancelled prompt and an empty reply both give the empty text here; only `cancelled` tells
    // them apart.
    return ask_or_cancel(program, message, title, dx, dy).value_or(Text());
}

void cancel_operation(Program& program) {
    program.operation_cancelled = true;
    base::hold_writes(program.data().directory());
}

bool cancelled(const Program& program) {
    return program.operation_cancelled;
}

void begin_operation(Program& program) {
    program.operation_cancelled = false;
    // The release names no folder, so whatever hold cancel_operation placed is lifted.
    base::release_writes();
}

void next_page(Program& program, TextView title, int dx, int dy) {
    const ScreenPoint anchor = program.settings.PromptAnchor;
    screen::page_prompt(program.prompts(), Text(title), anchor.x + dx, anchor.y + dy);
}

}  // namespace turvane::app
