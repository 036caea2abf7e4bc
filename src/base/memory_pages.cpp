#include "base/memory_pages.hpp"

#include "base/platform.hpp"

namespace turvane::base {

namespace {

// Under the address sanitizer memory comes from the sanitizer's own allocator: the C library's
// large pages would change nothing, and the restart would only double every start.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitizerAllocates = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitizerAllocates = true;
#else
constexpr bool kSanitizerAllocates = false;
#endif
#else
constexpr bool kSanitizerAllocates = false;
#endif

}  // namespace

void use_large_memory_pages(char** argv) {
    if (kSanitizerAllocates || platform::environment("TURVANE_SMALL_PAGES") == "1")
        return;
    platform::restart_with_large_pages(argv);
}

}  // namespace turvane::base
