// The 分布 button of the database management window: a menu of three views of the ability
// indices — the open-class lists with the result table of a listed horse on request, the horses
// per ability class, and the average run index per distance of the last two years. Writes nothing.
#pragma once

#include <functional>

#include "app/program.hpp"

namespace turvane::maint {

// The management window's result table of current_record (SEISEKIHYO), which needs run_slots
// cut and the ID table loaded.
using ResultTable = std::function<void(app::Program&)>;

void 分布_click(app::Program& program, const ResultTable& SEISEKIHYO);

}  // namespace turvane::maint
