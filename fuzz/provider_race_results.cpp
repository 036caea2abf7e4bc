// The provider's race results of a day, in both kinds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/results_files.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::import;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const ProviderKind kind : {ProviderKind::qd3, ProviderKind::qd2})
        read_race_results(file, kind);
    return 0;
}
