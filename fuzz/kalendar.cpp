// KALENDAR.BAS, the calendar of meetings the month mode of the course data computation reads.
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::fuzz;
    play_scenario_with("cdkeisan_month_mode",
                       {{"KALENDAR.BAS", {reinterpret_cast<const char*>(data), size}}});
    return 0;
}
