// UID.BAS, the ID file: read by the horse data import for the registered names.
#include "fuzz_session.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::fuzz;
    play_scenario_with("horse_import_merge",
                       {{"UID.BAS", {reinterpret_cast<const char*>(data), size}}});
    return 0;
}
