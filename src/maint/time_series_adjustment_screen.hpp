// The 時系調整 button of the database management window (Form4): corrects the course data of
// single race days whose results stand out, in cycles. A cycle finds the races in which many good
// horses ran far above their own index (the upward pass) and far below it (the downward pass),
// corrects the rows of those days, writes CD01.BAS as it stands and recomputes the ability
// indices, so the next cycle measures the effect; it stops once both passes record fewer than 10
// races, after four cycles, or at once when a cycle records more than 50. The first cycle asks
// before it writes anything. It ends by listing the deviating runs found last.
#pragma once

#include "app/program.hpp"
#include "maint/cdkeisan.hpp"

namespace turvane::maint {

// The most cycles, and the count under which a pass's races no longer call for another cycle.
inline constexpr int kMostCycles = 4;
inline constexpr std::size_t kSettledRaces = 10;
// The listing shows at most this many of the last cycle's races.
inline constexpr std::size_t kListedDeviations = 40;

void 時系調整_click(app::Program& program, const Recomputation& NORYOKU);

}  // namespace turvane::maint
