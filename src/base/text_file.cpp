#include "base/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/cp932.hpp"

namespace turvane::base {

namespace {

std::optional<std::size_t> failure_after;

Failure write_failure(const std::filesystem::path& path) {
    return Failure{U"ファイルを書き込めませんでした： " + from_utf8(path.filename().string())};
}

std::filesystem::path folder_of(const std::filesystem::path& path) {
    return path.has_parent_path() ? path.parent_path() : std::filesystem::path(".");
}

// A new empty temporary file beside the file it will replace; its descriptor, -1 on failure.
int open_temporary(const std::filesystem::path& path, std::string& temp) {
    temp = (folder_of(path) / ("." + path.filename().string() + ".XXXXXX")).string();
    return ::mkstemp(temp.data());
}

// Writes all the bytes.
bool write_all(int fd, std::string_view bytes) {
    bool simulated = false;
    if (failure_after && bytes.size() > *failure_after) {
        // Only the first bytes land, as on a disk that fills up.
        bytes = bytes.substr(0, *failure_after);
        simulated = true;
    }
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return !simulated;
}

// Syncs and closes the written temporary file and renames it over the file; the temporary file
// is removed when any step fails.
Outcome commit_temporary(const std::filesystem::path& path, const std::string& temp, int fd,
                         bool written) {
    const bool synced = written && ::fsync(fd) == 0;
    const bool closed = ::close(fd) == 0;
    if (!synced || !closed) {
        ::unlink(temp.c_str());
        return write_failure(path);
    }
    // The replaced file keeps its permissions; a new one gets those a created file would get.
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::chmod(temp.c_str(), old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp.c_str(), 0666 & ~mask);
    }
    if (std::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return write_failure(path);
    }
    // The rename itself survives a crash only once the folder is synced.
    const int dir_fd = ::open(folder_of(path).c_str(), O_RDONLY | O_DIRECTORY);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    return success();
}

}  // namespace

std::optional<std::string> read_bytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    // Sized from the file, read in a few calls; a file that grows meanwhile is read to its end.
    struct stat status {};
    const std::size_t expected = ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode)
                                     ? static_cast<std::size_t>(status.st_size)
                                     : 0;
    std::string bytes;
    bytes.resize(expected + 1);
    std::size_t size = 0;
    while (true) {
        if (size == bytes.size()) {
            bytes.resize(2 * bytes.size() + 4096);
        }
        const ssize_t n = ::read(fd, bytes.data() + size, bytes.size() - size);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(size);
    return bytes;
}

std::vector<std::string> split_lines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t lf = bytes.find('\n', start);
        if (lf == std::string_view::npos) {
            lines.emplace_back(bytes.substr(start));
            break;
        }
        std::size_t end = lf;
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::optional<std::vector<Text>> read_lines(const std::filesystem::path& path) {
    const auto bytes = read_bytes(path);
    if (!bytes) {
        return std::nullopt;
    }
    std::vector<Text> lines;
    for (const std::string& line : split_lines(*bytes)) {
        lines.push_back(decode_cp932(line));
    }
    return lines;
}

Outcome write_bytes_atomic(const std::filesystem::path& path, std::string_view bytes) {
    std::string temp;
    const int fd = open_temporary(path, temp);
    if (fd < 0) {
        return write_failure(path);
    }
    return commit_temporary(path, temp, fd, write_all(fd, bytes));
}

Outcome write_lines(const std::filesystem::path& path, const std::vector<Text>& lines) {
    std::string bytes;
    std::size_t estimate = 0;
    for (const Text& line : lines) {
        estimate += line.size() + 2;
    }
    bytes.reserve(estimate + estimate / 4);
    for (const Text& line : lines) {
        bytes += encode_cp932(line);
        bytes += "\r\n";
    }
    return write_bytes_atomic(path, bytes);
}

void simulate_write_failure_after(std::optional<std::size_t> bytes) {
    failure_after = bytes;
}

}  // namespace turvane::base
