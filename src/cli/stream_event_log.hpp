// The event log of the command-line sessions: every event printed as it happens, so a transcript
// keeps the events in order with the commands that caused them.
#pragma once

#include <ostream>

#include "base/cp932.hpp"
#include "cli/terminal_text.hpp"
#include "screen/event_log.hpp"

namespace turvane::cli {

class StreamEventLog final : public screen::EventLog {
  public:
    explicit StreamEventLog(std::ostream& out) : out_(out) {}
    void record(const base::Text& line) override { out_ << terminal_text(line) << '\n'; }

  private:
    std::ostream& out_;
};

}  // namespace turvane::cli
