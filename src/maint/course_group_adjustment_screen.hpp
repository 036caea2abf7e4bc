// The 場別調整 button of the database management window (Form4): checks, course group by course
// group, whether the run indices good runs earned there are on the level the group should show,
// and rescales the course data rows of the same months so that they are; then recomputes the
// ability indices.
//
// For a period the user names (the current month and up to twelve months back) it shows the
// counts, averages and factors and asks before correcting. In automatic mode it treats the current
// month of analysis_date and the 23 months before it, one month a pass, without asking. Every
// pass measures the run indices as they stood before the adjustment began.
#pragma once

#include "app/program.hpp"
#include "maint/cdkeisan.hpp"

namespace turvane::maint {

// The passes of the automatic mode, one month each.
inline constexpr int kAutomaticPasses = 24;
// The most months a period may span.
inline constexpr int kMaxCheckedMonths = 12;

void 場別調整_click(app::Program& program, const Recomputation& NORYOKU);

}  // namespace turvane::maint
