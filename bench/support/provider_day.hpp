// A full meeting day for the benchmarks: 36 races of 14 runners (504 horses), every horse with
// five recent runs, names and training reports of ordinary lengths. Fixed, so every run measures
// the same files.
#pragma once

#include <vector>

#include "demo/provider_model.hpp"

namespace turvane::bench {

std::vector<demo::ProviderRace> full_meeting_day();

}  // namespace turvane::bench
