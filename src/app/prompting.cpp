#include "app/prompting.hpp"

namespace turvane::app {

Text ask(Program& program, TextView message, TextView title, int dx, int dy) {
    const ScreenPoint anchor = program.settings.PromptAnchor;
    return program.prompts().ask(screen::PromptRequest{
        .message = Text(message),
        .title = Text(title),
        .default_text = Text(),
        .x_twips = anchor.x + dx,
        .y_twips = anchor.y + dy,
    });
}

void next_page(Program& program, TextView title, int dx, int dy) {
    const ScreenPoint anchor = program.settings.PromptAnchor;
    screen::page_prompt(program.prompts(), Text(title), anchor.x + dx, anchor.y + dy);
}

}  // namespace turvane::app
