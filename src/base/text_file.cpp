/*
 * Moves whole files between disk and lines of text. Reading takes a file's bytes, cuts them at
 * each LF (dropping a CR just before it) and decodes each line from CP932. Writing encodes each
 * line, appends CR LF, and hands the bytes to a FolderCommit on the file's folder, which stages
 * and commits the replacement as one step.
 */
#include "base/text_file.hpp"

#include <algorithm>
#include <cerrno>

#include "base/cp932.hpp"
#include "base/folder_commit.hpp"
#include "base/platform.hpp"

namespace turvane::base {

std::optional<std::string> read_bytes(const std::filesystem::path& path) {
    const int fd = platform::open_for_reading(path);
    if (fd < 0) {
        return std::nullopt;
    }
    // Sized from the file, read in a few calls; a file that grows meanwhile is read to its end.
    const std::size_t expected = platform::regular_file_size(fd).value_or(0);
    std::string bytes;
    // The buffer is one byte larger than the expected size, so the read that finds the end still
    // has room and needs no growth first; an unknown size starts with a single byte.
    bytes.resize(expected + 1);
    std::size_t size = 0;
    while (true) {
        if (size == bytes.size()) {
            // The buffer grows only when full: from one byte to 4098, then to 12292.
            bytes.resize(2 * bytes.size() + 4096);
        }
        const long n = platform::read_some(fd, bytes.data() + size, bytes.size() - size);
        // A read interrupted by a signal is tried again rather than reported as a failure.
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            platform::close_file(fd);
            return std::nullopt;
        }
        if (n == 0) {
            break;
        }
        size += static_cast<std::size_t>(n);
    }
    platform::close_file(fd);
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
        // The end > start test guards a file that begins with LF, where end - 1 would fall before
        // the first byte.
        if (end > start && bytes[end - 1] == '\r') {
            --end;
        }
        lines.emplace_back(bytes.substr(start, end - start));
        start = lf + 1;
    }
    return lines;
}

std::size_t count_lines(std::string_view bytes) {
    const auto endings = static_cast<std::size_t>(std::count(bytes.begin(), bytes.end(), '\n'));
    // Each LF ends a line, and text after the last LF makes one more: "a" LF "b" counts 2, "a" LF
    // counts 1, and empty input counts 0.
    return endings + (!bytes.empty() && bytes.back() != '\n' ? 1 : 0);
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
    // A bare file name is committed in the current folder.
    FolderCommit commit(path.has_parent_path() ? path.parent_path() : std::filesystem::path("."));
    static_cast<void>(commit.stage(path, bytes));  // commit() gives a failure of the stage
    return commit.commit();
}

std::string encode_lines(const std::vector<Text>& lines) {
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
    return bytes;
}

Outcome write_lines(const std::filesystem::path& path, const std::vector<Text>& lines) {
    return write_bytes_atomic(path, encode_lines(lines));
}

}  // namespace turvane::base
