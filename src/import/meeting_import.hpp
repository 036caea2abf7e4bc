// DEN_LOAD (開催データ↑), the meeting import: the provider's race list and runner list of the day
// become RACENAME.BAS and DENMA.BAS for the course typed in the course box, the races are listed
// on the main screen, and the date box takes the meeting's date.
//
// Both provider files are read and checked before anything is shown or written, so a refused
// import leaves both files as they were. The one exception is the import of a course that has no
// race that day: RACENAME.BAS is then emptied (the race analysis finds no race in it) and
// DENMA.BAS is left alone.
#pragma once

#include <cstddef>

#include "app/program.hpp"

namespace turvane::import {

// The races of one course and the lines of one runner list the import takes on.
inline constexpr std::size_t kMaxCourseRaces = 99;
inline constexpr std::size_t kMaxRunnerListLines = 800;

void DEN_LOAD_click(app::Program& program);

}  // namespace turvane::import
