// The 整列 button of the database management window: after the user has checked the year the
// computer believes it is, rewrites the horse file ordered by the date of each horse's latest run,
// oldest first. Horses without a datable latest run stay at the front, so no horse is lost.
#pragma once

#include "app/program.hpp"

namespace turvane::maint {

void 整列_click(app::Program& program);

}  // namespace turvane::maint
