// The program driven as its user drives it through the data cycle: the meeting import, the horse
// data import and the results import are clicked on the main screen, their questions (the course
// data computation's) answered from a script, on a clock set to the day of the meeting. Every
// action is checked: the answers must all be taken; the meeting import must have set the date,
// the horse data import must have ended with the recomputation, the results import with the
// results added.
#pragma once

#include <vector>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/result.hpp"
#include "screen/prompt.hpp"

namespace turvane::demo {

using base::CalendarDate;
using base::Text;

// A clock the session moves from meeting day to meeting day.
class SettableClock final : public base::Clock {
  public:
    base::CalendarDate today() const override { return today_; }
    void set(base::CalendarDate date) { today_ = date; }

  private:
    base::CalendarDate today_;
};

// What the course data computation run by an import is to do.
struct CourseDataAnswers {
    // The days and courses to compute, "YYMM.DDCC"; none: merge nothing, so that the
    // recomputation still runs.
    std::vector<Text> entries;
    // The courses of each month when the calendar file is still to be made (12 answers);
    // empty when it exists.
    std::vector<Text> calendar;
};

class ImportSession {
  public:
    explicit ImportSession(const base::DataFolder& folder);
    ImportSession(const ImportSession&) = delete;
    ImportSession& operator=(const ImportSession&) = delete;

    void set_today(CalendarDate date) { clock_.set(date); }

    // Opens the main screen (start-up checks and the horse file load).
    base::Outcome start();
    // 開催データ↑ for one course of the day: the race list and race card, and the date box,
    // which must then read `date` ("YYMM.DD").
    base::Outcome meeting_import(const Text& course_code, const Text& date);
    // 馬データ↑, then the course data computation as answered and the recomputation.
    base::Outcome horse_data_import(const CourseDataAnswers& answers);
    // 場別調整 in its automatic mode, as a user runs it once the seeded weeks are imported: the
    // seeded standards are brought onto the scale of the course groups' targets and the indices
    // recomputed.
    base::Outcome course_group_adjustment();
    // 成績データ↑; the course data computation it starts is ended at its first question.
    base::Outcome results_import();

    app::Program& program() { return program_; }

  private:
    base::Outcome click(const char32_t* button, const char32_t* done_text,
                        screen::WindowId window = screen::WindowId::Form1);

    SettableClock clock_;
    screen::ScriptedPromptSource prompts_;
    screen::NullEventLog log_;
    app::Program program_;
};

}  // namespace turvane::demo
