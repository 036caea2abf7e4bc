// The provider's runner results of a day.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/results_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::import;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    read_runner_results(file);
    return 0;
}
