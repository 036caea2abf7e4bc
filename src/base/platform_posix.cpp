/*
 * Implements the platform interface with POSIX calls: descriptors come straight from open, mkstemp
 * and the like, and failures give errno unchanged. The folder lock pairs open_lock_file, flock and
 * pread/pwrite at offset zero, so the lock text is read and rewritten without moving the
 * descriptor's offset.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include "base/platform.hpp"

namespace turvane::base::platform {

namespace fs = std::filesystem;

int open_for_reading(const fs::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
}

int open_for_writing(const fs::path& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

int create_temporary(fs::path& pattern) {
    std::string name = pattern.string();
    // mkstemp fills the trailing six characters in place in `name` and takes no close-on-exec
    // flag, hence the fcntl after it; `pattern` changes only on success.
    const int fd = ::mkstemp(name.data());
    if (fd >= 0) {
        ::fcntl(fd, F_SETFD, FD_CLOEXEC);
        pattern = name;
    }
    return fd;
}

long read_some(int fd, char* into, std::size_t size) {
    return static_cast<long>(::read(fd, into, size));
}

long write_some(int fd, const char* from, std::size_t size) {
    return static_cast<long>(::write(fd, from, size));
}

std::optional<std::size_t> regular_file_size(int fd) {
    struct stat status {};
    if (::fstat(fd, &status) != 0 || !S_ISREG(status.st_mode)) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(status.st_size);
}

int sync_file(int fd) {
    return ::fsync(fd) == 0 ? 0 : errno;
}

int close_file(int fd) {
    return ::close(fd) == 0 ? 0 : errno;
}

int replace_file(const fs::path& from, const fs::path& to) {
    // std::rename replaces `to` in one step on POSIX; on failure the errno value is returned.
    return std::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

void remove_file(const fs::path& path) {
    ::unlink(path.c_str());
}

void sync_folder(const fs::path& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

void give_permissions(const fs::path& target, const fs::path& temporary) {
    struct stat old {};
    if (::stat(target.c_str(), &old) == 0) {
        ::chmod(temporary.c_str(), old.st_mode & 07777);
    } else {
        // umask can only be read by setting it, so it is set to 0 and put straight back; with a
        // umask of 022 the new file gets 0644.
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temporary.c_str(), 0666 & ~mask);
    }
}

int open_lock_file(const fs::path& path, bool& writable) {
    writable = true;
    constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    // Only a refused permission or a read-only file system falls back to a read-only descriptor;
    // any other error, such as ELOOP from O_NOFOLLOW, is returned as it is.
    if (fd < 0 && (errno == EACCES || errno == EPERM || errno == EROFS)) {
        // A lock file of another user can still be locked through a descriptor for reading.
        const int refused = errno;
        fd = ::open(path.c_str(), O_RDONLY | kFlags);
        writable = false;
        // The first refusal is reported when the read-only open finds no file, since the file
        // could not be created either.
        if (fd < 0 && errno == ENOENT) {
            errno = refused;  // none there to lock, and none can be made
        }
    }
    return fd;
}

std::size_t link_count(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 ? static_cast<std::size_t>(status.st_nlink) : 0;
}

LockOutcome lock_file(int fd) {
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0) {
        return LockOutcome::taken;
    }
    // EWOULDBLOCK means another descriptor holds the lock; any other error counts as a file system
    // without locks.
    return errno == EWOULDBLOCK ? LockOutcome::held_elsewhere : LockOutcome::unsupported;
}

std::string read_start(int fd, std::size_t most) {
    std::string text(most, '\0');
    // pread at offset 0 leaves the descriptor's offset alone; an error or an empty file gives
    // empty text.
    const ssize_t n = ::pread(fd, text.data(), text.size(), 0);
    text.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return text;
}

void rewrite(int fd, std::string_view text) {
    // Writing happens only after the truncation succeeded; the count written is not checked.
    if (::ftruncate(fd, 0) == 0) {
        [[maybe_unused]] const ssize_t written = ::pwrite(fd, text.data(), text.size(), 0);
    }
}

bool file_names_ignore_case() {
    return false;
}

long process_id() {
    return static_cast<long>(::getpid());
}

void end_at_once() {
    // _Exit runs only if raising SIGKILL returned.
    std::raise(SIGKILL);
    std::_Exit(137);
}

std::tm local_time(std::time_t time) {
    std::tm local{};
    ::localtime_r(&time, &local);
    return local;
}

std::optional<std::string> environment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return std::nullopt;
    }
    return std::string(value);
}

void set_environment(const char* name, const std::optional<std::string>& value) {
    if (value) {
        ::setenv(name, value->c_str(), 1);
    } else {
        ::unsetenv(name);
    }
}

fs::path default_data_folder() {
    const auto home = environment("HOME");
    return fs::path(home ? *home : ".") / "TURVA";
}

std::vector<std::string> arguments(int argc, char** argv) {
    return std::vector<std::string>(argv, argv + argc);
}

void set_up_console() {}

}  // namespace turvane::base::platform
