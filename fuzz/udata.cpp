// UDATA.BAS, the horse file: loaded at start-up, then the course data computation and the
// recomputation of every record against it.
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::fuzz;
    play_scenario_with("cdkeisan_then_recompute",
                       {{"UDATA.BAS", {reinterpret_cast<const char*>(data), size}}});
    return 0;
}
