// The provider's runner list of a meeting, in both kinds.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "import/runner_list_file.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace turvane::import;
    const std::string_view file(reinterpret_cast<const char*>(data), size);
    for (const ProviderKind kind : {ProviderKind::qd3, ProviderKind::qd2})
        read_runner_list(file, kind);
    return 0;
}
