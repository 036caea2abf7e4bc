#include "base/memory_pages.hpp"

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace turvane::base {

void use_large_memory_pages(char** argv) {
    constexpr const char* kSetting = "glibc.malloc.hugetlb=1";
    const char* small = std::getenv("TURVANE_SMALL_PAGES");
    if (small != nullptr && std::string(small) == "1")
        return;
    const char* present = std::getenv("GLIBC_TUNABLES");
    std::string tunables = present != nullptr ? present : "";
    // Already set, by us before the restart or by the user: run as we are.
    if (tunables.find("glibc.malloc.hugetlb") != std::string::npos)
        return;
    tunables = tunables.empty() ? kSetting : tunables + ":" + kSetting;
    if (setenv("GLIBC_TUNABLES", tunables.c_str(), 1) != 0)
        return;
    // By its own file name, so that process lists still show the program's name.
    std::error_code error;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
    if (!error)
        execv(self.c_str(), argv);
    // The restart failed (no /proc): go on with small pages, and keep the setting out of the
    // programs this one may start.
    if (present != nullptr)
        setenv("GLIBC_TUNABLES", present, 1);
    else
        unsetenv("GLIBC_TUNABLES");
}

}  // namespace turvane::base
