// Modal prompts: the request (message, title, default text and the box's top-left corner in
// twips), the source that answers it (the desktop's input box, or a queue of scripted answers),
// and the paging prompt of long listings.
#pragma once

#include <cstddef>
#include <deque>
#include <optional>

#include "screen/event_log.hpp"

namespace turvane::screen {

struct PromptRequest {
    Text message;  // lines separated by CR LF
    Text title;
    Text default_text;
    int x_twips = 0;
    int y_twips = 0;
};

// The typed text (OK or Enter, an empty field included), or nothing when the user pressed
// キャンセル, Esc or closed the box: an empty answer keeps the meaning the program gives it, while
// キャンセル ends the operation.
using PromptAnswer = std::optional<Text>;

class PromptSource {
  public:
    virtual ~PromptSource() = default;
    virtual PromptAnswer ask(const PromptRequest& request) = 0;
};

// Answers prompts from a queue, for scripted sessions and tests. A queued nothing is キャンセル.
// When the queue has run dry the prompt gets the empty text and the log says that no answer was
// queued. Each prompt is logged as one line:
//   prompt [TITLE] at X,Y: MESSAGE => "ANSWER"     (or => Cancel, => no answer queued)
// with the message's line breaks shown as ⏎.
class ScriptedPromptSource final : public PromptSource {
  public:
    explicit ScriptedPromptSource(EventLog* log = nullptr) : log_(log) {}

    void attach(EventLog* log) { log_ = log; }
    void queue(std::optional<Text> answer) { answers_.push_back(std::move(answer)); }

    PromptAnswer ask(const PromptRequest& request) override;

    std::size_t queued_count() const { return answers_.size(); }
    // Prompts that found the queue empty.
    std::size_t unanswered_count() const { return unanswered_; }

  private:
    EventLog* log_;
    std::deque<std::optional<Text>> answers_;
    std::size_t unanswered_ = 0;
};

inline constexpr char32_t kNextPageMessage[] = U"NEXT PAGE  (Y==>ENTER) ?";

// The pause of a long listing after each page. The answer is not examined: every answer, Cancel
// included, goes on with the next page.
void page_prompt(PromptSource& prompts, const Text& title, int x_twips, int y_twips);

}  // namespace turvane::screen
