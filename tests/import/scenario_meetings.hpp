// The small meeting days behind the import scenarios (tests/scenarios/data/meeting_*): each is
// written by the provider-file writer into its scenario data folder. scenario_meetings_test.cpp
// checks that the committed files are still what the writer makes of them, and remakes them
// with TURVANE_UPDATE_EXPECTED=1.
#pragma once

#include <string>
#include <vector>

#include "demo/provider_model.hpp"

namespace turvane::import::testing {

// Nakayama and Hanshin on 2009-12-20, their races interleaved in the race list: a race without a
// name, a name longer than the race card keeps, G1 and G2 races, a jump race with codes outside
// the tables, runners with and without each training report, a horse number below 10, a weight
// with the provider's "1" before it.
std::vector<demo::ProviderRace> meeting_day();

}  // namespace turvane::import::testing
