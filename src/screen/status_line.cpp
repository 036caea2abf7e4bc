/*
 * Replaces the window's status text and, with a log attached, records the change.
 */
#include "screen/status_line.hpp"

namespace turvane::screen {

void StatusLine::set(Text text) {
    text_ = std::move(text);
    if (log_ != nullptr) {
        log_->record(U"status " + window_name(window_) + U": " + with_visible_line_breaks(text_));
    }
}

}  // namespace turvane::screen
