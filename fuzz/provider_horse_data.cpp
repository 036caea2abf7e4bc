// The provider's horse data file: every runner's past runs.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/horse_data_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::import;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    read_horse_data(file);
    return 0;
}
