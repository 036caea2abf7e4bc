// The display of a finished analysis: the prediction table on the main screen, and the first
// time, when the "出馬表" box is ticked, the race card and the prediction printed before it and
// the box unticked.
#pragma once

#include "app/program.hpp"
#include "race/analysis.hpp"

namespace turvane::race {

void show_prediction(app::Program& program, Analysis& analysis);

}  // namespace turvane::race
