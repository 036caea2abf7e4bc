// CD01.BAS, the course data file: merged into by the course data computation, then the
// standards of the recomputation.
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::fuzz;
    play_scenario_with("cdkeisan_then_recompute",
                       {{"CD01.BAS", {reinterpret_cast<const char*>(data), size}}});
    return 0;
}
