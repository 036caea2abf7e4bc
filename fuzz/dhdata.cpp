// DHDATA.BAS, the notebook: read by the horse lookup for the horse's entries.
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::fuzz;
    play_scenario_with("horse_lookup",
                       {{"DHDATA.BAS", {reinterpret_cast<const char*>(data), size}}});
    return 0;
}
