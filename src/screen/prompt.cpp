/*
 * Answers prompts from a queue of scripted answers, logging each prompt with its title, position,
 * message and outcome, and shows the paging prompt of long listings.
 */
#include "screen/prompt.hpp"

#include <string>

namespace turvane::screen {

namespace {

Text number_text(int value) {
    const std::string digits = std::to_string(value);
    return Text(digits.begin(), digits.end());
}

}  // namespace

PromptAnswer ScriptedPromptSource::ask(const PromptRequest& request) {
    // This empty text is the answer when the queue has run dry.
    PromptAnswer answer = Text();
    Text shown;
    if (answers_.empty()) {
        ++unanswered_;
        shown = U"no answer queued";
    } else {
        std::optional<Text> queued = std::move(answers_.front());
        answers_.pop_front();
        answer = std::move(queued);
        // A queued nothing is shown as キャンセル; a text is quoted, with its line breaks made visible.
        shown = answer ? U"\"" + with_visible_line_breaks(*answer) + U"\"" : Text(U"キャンセル");
    }
    if (log_ != nullptr) {
        log_->record(U"prompt [" + request.title + U"] at " + number_text(request.x_twips) + U"," +
                     number_text(request.y_twips) + U": " +
                     with_visible_line_breaks(request.message) + U" => " + shown);
    }
    return answer;
}

void page_prompt(PromptSource& prompts, const Text& title, int x_twips, int y_twips) {
    (void)prompts.ask({kNextPageMessage, title, Text(), x_twips, y_twips});
}

}  // namespace turvane::screen
