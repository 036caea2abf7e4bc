// RACENAME.BAS and DENMA.BAS, the program's own race list and race card, read by the analysis of
// a race; one input holds both, cut at a line "--".
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::fuzz;
    const auto [race_list, race_card] = two_parts(data, size);
    play_scenario_with("race_analysis", {{"RACENAME.BAS", race_list}, {"DENMA.BAS", race_card}});
    return 0;
}
