// The status line of a window (the label Label1 on Form1 and Form4): one text, which may hold
// line breaks (CR LF), replaced whole by each set. With a log attached every change is recorded
// as one line, "status Form1: <text>", line breaks shown as ⏎.
#pragma once

#include "screen/event_log.hpp"
#include "screen/window_style.hpp"

namespace turvane::screen {

// A status text of two lines, the second under the first (a CR LF between them).
inline Text two_line_status(TextView first, TextView second) {
    return Text(first) + U"\r\n" + Text(second);
}

class StatusLine {
  public:
    explicit StatusLine(WindowId window, EventLog* log = nullptr) : window_(window), log_(log) {}

    WindowId window() const { return window_; }
    void attach(EventLog* log) { log_ = log; }

    void set(Text text);
    const Text& text() const { return text_; }

  private:
    WindowId window_;
    EventLog* log_;
    Text text_;
};

}  // namespace turvane::screen
