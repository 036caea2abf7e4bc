// What the file system under the tests allows, found by trying it, for the tests that need it: a
// folder's permissions bind neither the superuser nor a Windows program (Windows has no such mode
// bits), a Windows user may not be allowed to make symbolic links, and its C library reports no
// link counts.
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

// True when a file's second hard link shows in its link count (the C library of a Windows build
// always reports one).
inline bool link_counts_show(const std::filesystem::path& scratch) {
    namespace fs = std::filesystem;
    std::error_code error;
    std::ofstream(scratch / "count-probe") << "x";
    fs::create_hard_link(scratch / "count-probe", scratch / "count-probe-2", error);
    const bool shown = !error && fs::hard_link_count(scratch / "count-probe", error) == 2;
    fs::remove(scratch / "count-probe-2", error);
    fs::remove(scratch / "count-probe", error);
    return shown;
}

}  // namespace turvane::test_support
