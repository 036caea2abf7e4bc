// VRDEN, the "VR" button of the main screen: the set-up of a virtual race. The user gives the
// date, course, surface and distance, names five to eighteen runners from the horse file (or
// loads a saved set) with their weights, and the race is written as race 11 of DENMA.BAS for the
// "R" button to analyse in virtual-race mode.
#pragma once

#include "app/program.hpp"

namespace turvane::vrace {

void VRDEN_click(app::Program& program);

}  // namespace turvane::vrace
