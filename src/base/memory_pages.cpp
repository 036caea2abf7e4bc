#include "base/memory_pages.hpp"

#include "base/platform.hpp"

namespace turvane::base {

void use_large_memory_pages(char** argv) {
    if (platform::environment("TURVANE_SMALL_PAGES") == "1")
        return;
    platform::restart_with_large_pages(argv);
}

}  // namespace turvane::base
