// The ending shared by the two imports that change UDATA.BAS: the course data computation, and,
// when it reports new course data, the ability recomputation of every horse with its messages on
// the main screen; then the status line asks for the next task.
#pragma once

#include "app/program.hpp"

namespace turvane::import {

void refresh_course_data_and_indices(app::Program& program);

}  // namespace turvane::import
