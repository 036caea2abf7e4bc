#include "base/text_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "base/cp932.hpp"

namespace turvane::base {

namespace {

std::optional<std::size_t> failure_after;

Failure write_failure(const std::filesystem::path& path) {
    return Failure{U"ファイルを書き込めませんでした： " + from_utf8(path.filename().string())};
}

// Writes the pieces in order, as many at a time as one call takes.
bool write_all(int fd, std::vector<std::string_view> pieces) {
    std::size_t next = 0;
    while (next < pieces.size()) {
        iovec vectors[IOV_MAX];
        int count = 0;
        for (std::size_t k = next; k < pieces.size() && count < IOV_MAX; ++k) {
            vectors[count++] = {const_cast<char*>(pieces[k].data()), pieces[k].size()};
        }
        const ssize_t n = ::writev(fd, vectors, count);
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        // Steps over what was written, which may end inside a piece.
        auto written = static_cast<std::size_t>(n);
        while (next < pieces.size() && written >= pieces[next].size()) {
            written -= pieces[next++].size();
        }
        if (next < pieces.size()) {
            pieces[next].remove_prefix(written);
        }
    }
    return true;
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
    return write_pieces_atomic(path, {bytes});
}

Outcome write_pieces_atomic(const std::filesystem::path& path,
                            const std::vector<std::string_view>& pieces) {
    AtomicFileWriter writer(path);
    writer.append(pieces);
    return writer.commit();
}

AtomicFileWriter::AtomicFileWriter(std::filesystem::path path) : path_(std::move(path)) {
    const std::filesystem::path folder =
        path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    std::string temp_name(".");
    temp_name.append(path_.filename().string()).append(".XXXXXX");
    temp_ = (folder / temp_name).string();
    fd_ = ::mkstemp(temp_.data());
    failed_ = fd_ < 0;
}

AtomicFileWriter::~AtomicFileWriter() {
    discard();
}

void AtomicFileWriter::discard() {
    if (fd_ < 0)
        return;
    ::close(fd_);
    ::unlink(temp_.c_str());
    fd_ = -1;
}

void AtomicFileWriter::append(std::string_view bytes) {
    append(std::vector<std::string_view>{bytes});
}

void AtomicFileWriter::append(std::vector<std::string_view> pieces) {
    if (failed_)
        return;
    std::size_t total = 0;
    for (const std::string_view piece : pieces)
        total += piece.size();
    const bool simulated = failure_after && written_ + total > *failure_after;
    if (simulated) {
        // Only the first bytes land, as on a disk that fills up.
        std::size_t room = *failure_after - written_;
        for (std::string_view& piece : pieces) {
            piece = piece.substr(0, room);
            room -= piece.size();
        }
        total = *failure_after - written_;
    }
    if (!write_all(fd_, std::move(pieces)) || simulated) {
        failed_ = true;
        return;
    }
    written_ += total;
    start_writeback();
}

// Hands the written bytes to the disk without waiting for it, once there are enough of them, so
// that the writing overlaps the making of the next ones.
void AtomicFileWriter::start_writeback() {
#ifdef SYNC_FILE_RANGE_WRITE
    constexpr std::size_t kAtOnce = std::size_t{1} << 20;
    if (written_ - writeback_from_ < kAtOnce)
        return;
    const std::size_t until = written_ & ~std::size_t{4095};  // whole pages
    ::sync_file_range(fd_, static_cast<off_t>(writeback_from_),
                      static_cast<off_t>(until - writeback_from_), SYNC_FILE_RANGE_WRITE);
    writeback_from_ = until;
#endif
}

Outcome AtomicFileWriter::commit() {
    if (failed_ || fd_ < 0) {
        discard();
        return write_failure(path_);
    }
    const bool synced = ::fsync(fd_) == 0;
    const bool closed = ::close(fd_) == 0;
    fd_ = -1;
    if (!synced || !closed) {
        ::unlink(temp_.c_str());
        return write_failure(path_);
    }
    // The replaced file keeps its permissions; a new one gets those a created file would get.
    struct stat old {};
    if (::stat(path_.c_str(), &old) == 0) {
        ::chmod(temp_.c_str(), old.st_mode & 07777);
    } else {
        const mode_t mask = ::umask(0);
        ::umask(mask);
        ::chmod(temp_.c_str(), 0666 & ~mask);
    }
    if (std::rename(temp_.c_str(), path_.c_str()) != 0) {
        ::unlink(temp_.c_str());
        return write_failure(path_);
    }
    // The rename itself survives a crash only once the folder is synced.
    const std::filesystem::path folder =
        path_.has_parent_path() ? path_.parent_path() : std::filesystem::path(".");
    const int dir_fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
    if (dir_fd >= 0) {
        ::fsync(dir_fd);
        ::close(dir_fd);
    }
    return success();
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
