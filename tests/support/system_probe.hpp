// What the file system under the tests allows, found by trying it, for the tests that need it: a
// folder's permissions bind neither the superuser nor a Windows program (Windows has no such mode
// bits), a Windows user may not be allowed to make symbolic links, and its C library reports no
// link counts. And a way for the superuser (CI runs as root) to be bound by them for a while.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <system_error>

#ifndef _WIN32
#include <sys/types.h>
#include <unistd.h>
#endif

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

// While it lives, a process of the superuser acts as the unprivileged user "nobody" (its effective
// user and group), owning the folder and everything in it, so that folder permissions bind it as
// they bind a user's desktop program. Elsewhere, and for any other user, it does nothing.
class AsUnprivilegedUser {
  public:
    explicit AsUnprivilegedUser(const std::filesystem::path& folder) {
#ifndef _WIN32
        if (::geteuid() != 0) {
            return;
        }
        own(folder, kNobody, kNobody);
        folder_ = folder;
        if (::setegid(kNobody) != 0 || ::seteuid(kNobody) != 0) {
            ADD_FAILURE() << "the superuser could not act as the user nobody";
        }
#else
        (void)folder;
#endif
    }
    ~AsUnprivilegedUser() {
#ifndef _WIN32
        if (!folder_.empty()) {
            // The saved user is still the superuser, so the process may take it back.
            [[maybe_unused]] const int user = ::seteuid(0);
            [[maybe_unused]] const int group = ::setegid(0);
            own(folder_, 0, 0);
        }
#endif
    }
    AsUnprivilegedUser(const AsUnprivilegedUser&) = delete;
    AsUnprivilegedUser& operator=(const AsUnprivilegedUser&) = delete;

  private:
#ifndef _WIN32
    static constexpr unsigned kNobody = 65534;
    static void own(const std::filesystem::path& folder, unsigned user, unsigned group) {
        [[maybe_unused]] int done = ::lchown(folder.c_str(), user, group);
        std::error_code error;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder, error)) {
            done = ::lchown(entry.path().c_str(), user, group);
        }
    }
#endif
    std::filesystem::path folder_;
};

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
