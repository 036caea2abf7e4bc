// The log that a scripted session's transcript is built from: prompts and their answers, status
// line changes and printed documents each add readable lines to it.
#pragma once

#include <vector>

#include "base/text_number.hpp"

namespace turvane::screen {

using base::Text;
using base::TextView;

class EventLog {
  public:
    virtual ~EventLog() = default;
    virtual void record(const Text& line) = 0;
};

class RecordingEventLog final : public EventLog {
  public:
    void record(const Text& line) override { lines.push_back(line); }
    std::vector<Text> lines;
};

class NullEventLog final : public EventLog {
  public:
    void record(const Text&) override {}
};

// The mark that stands for a line break inside a logged text, so every event stays on one line.
inline constexpr char32_t kLineBreakMark = U'⏎';

// The text with each line break (CR LF, or a lone CR or LF) shown as the mark.
Text with_visible_line_breaks(TextView text);

}  // namespace turvane::screen
