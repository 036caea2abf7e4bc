// A Program on a temporary data folder, with a fixed clock, scripted prompts and recorded events
// and printouts, for tests that drive handlers directly.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/program.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"

namespace turvane::testing {

class ProgramFixture {
  public:
    explicit ProgramFixture(base::CalendarDate today = {2009, 12, 12})
        : folder_(std::filesystem::temp_directory_path() /
                  ("turvane-test-" + std::to_string(::getpid()) + "-" + std::to_string(++count_))),
          clock_(today) {
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        prompts_.attach(&log);
        program = std::make_unique<app::Program>(app::Services{.data = base::DataFolder(folder_),
                                                               .clock = &clock_,
                                                               .prompts = &prompts_,
                                                               .printer = &printed,
                                                               .log = &log});
    }
    ~ProgramFixture() { std::filesystem::remove_all(folder_); }
    ProgramFixture(const ProgramFixture&) = delete;
    ProgramFixture& operator=(const ProgramFixture&) = delete;

    const std::filesystem::path& folder() const { return folder_; }

    // Writes a data file of CP932 lines, each ended by CR LF.
    void write(const std::string& name, const std::vector<base::Text>& lines) {
        ASSERT_TRUE(base::write_lines(folder_ / base::path_from_utf8(name), lines).ok());
    }

    void answer(std::optional<base::Text> text) { prompts_.queue(std::move(text)); }

    screen::RecordingEventLog log;
    screen::RecordingPrinterSink printed;
    std::unique_ptr<app::Program> program;

  private:
    static inline int count_ = 0;
    std::filesystem::path folder_;
    base::FixedClock clock_;
    screen::ScriptedPromptSource prompts_;
};

}  // namespace turvane::testing
