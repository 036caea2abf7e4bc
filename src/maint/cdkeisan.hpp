// CDKEISAN, the course data computation, and the CD計算 button of the database management window
// that starts it by hand.
//
// CDKEISAN shows its progress on Form3 and asks everything through prompts: it makes the meeting
// calendar KALENDAR.BAS when there is none, takes the meeting days and courses from the user (day
// mode) or from the calendar (month mode), computes a course data row for every entry with enough
// runs in the horse database, shows the new rows and, when the user agrees, merges them into
// CD01.BAS after copying the old file to CD01.BAK.
//
// The callers learn from Program::CourseDataChanged whether new rows may have been merged: 1 once
// the computation is under way (and after a merge), 0 when the user declined at a prompt, left as
// it was when the computation refused to start. The imports run the recomputation when it is 1 and
// then set it back to 0:
//
//     if (auto done = maint::CDKEISAN(program); !done) { status(done.message()); ... }
//     if (program.CourseDataChanged == 1) { NORYOKU(program); program.CourseDataChanged = 0; }
#pragma once

#include <cstddef>
#include <functional>

#include "app/program.hpp"
#include "base/result.hpp"

namespace turvane::maint {

// The title and the place, relative to the prompt anchor, of every question of the computation.
inline constexpr char32_t kCourseDataPromptTitle[] = U"コースデータ管理";
inline constexpr int kCourseDataPromptDx = 1000;
inline constexpr int kCourseDataPromptDy = 500;
// The computation does not start once CD01.BAS holds this many rows.
inline constexpr std::size_t kCourseDataLimitRows = 901;
// The progress window and the listing of new rows start a new screen after this many lines.
inline constexpr std::size_t kLinesPerScreen = 30;

// The course data computation. Sets analysis_date to today. The user's declines end it without a
// failure; it fails, with the status-line text, when a file it needs cannot be read or written,
// when CD01.BAS already holds 901 rows or more, and when the merged rows would not fit in
// CD01.BAS. A failure writes nothing.
//
// The horse file is loaded, unless the caller has just written UDATA.BAS from the program's horse
// table: the file then holds exactly that table's records, which are used as they are in memory.
enum class HorseFileSource { load, just_written_from_program };
base::Outcome CDKEISAN(app::Program& program, HorseFileSource source = HorseFileSource::load);

// The ability recomputation the button offers after a computation (NORYOKU).
using Recomputation = std::function<base::Outcome(app::Program&)>;

// The CD計算 button: clears the window, runs the computation and, when new course data may have
// been merged, offers the recomputation with progress on this window. A refusal of either shows
// its message on the status line. The button leaves CourseDataChanged as the computation set it.
void CD計算_click(app::Program& program, const Recomputation& NORYOKU);

}  // namespace turvane::maint
