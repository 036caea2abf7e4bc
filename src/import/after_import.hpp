// The ending shared by the two imports that change UDATA.BAS: the course data computation, and,
// when it reports new course data, the ability recomputation of every horse with its messages on
// the main screen; then the status line asks for the next task. It follows the import's write of
// UDATA.BAS from the program's horse table, which the computation then takes as the file.
#pragma once

#include "app/program.hpp"

namespace turvane::import {

// The horse data import clears the screen once more at the end; the results import leaves the
// recomputation's progress on it.
enum class FinalClear { yes, no };

void refresh_course_data_and_indices(app::Program& program, FinalClear final_clear);

}  // namespace turvane::import
