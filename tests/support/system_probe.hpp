// What the file system under the tests allows, found by trying it, for the tests that need it: a
// folder's permissions bind neither the superuser nor a Windows program (Windows has no such mode
// bits), and a Windows user may not be allowed to make symbolic links.
#pragma once

#include <filesystem>
#include <fstream>
#include <system_error>

namespace turvane::test_support {

// True when a folder without write permission refuses a new file.
inline bool permissions_bind(const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    const fs::path probe = scratch / "permissions-probe";
    fs::create_directory(probe);
    fs::permissions(probe, fs::perms::owner_read | fs::perms::owner_exec);
    const bool refused = !std::ofstream(probe / "file").is_open();
    fs::permissions(probe, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(probe);
    return refused;
}

inline bool symbolic_links_work(const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    std::error_code error;
    fs::create_symlink("target", scratch / "link-probe", error);
    const bool made = !error && fs::is_symlink(scratch / "link-probe", error);
    fs::remove(scratch / "link-probe", error);
    return made;
}

}  // namespace turvane::test_support
