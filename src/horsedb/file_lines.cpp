#include "horsedb/file_lines.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>

namespace turvane::horsedb {

namespace {

// Closes the file however the read ends.
class FileDescriptor {
  public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

  private:
    int fd_;
};

// Finds the lines that start at `start` and end before `size`, and moves `start` past the last
// line end found.
void find_line_ends(const char* data, std::size_t size, std::size_t& start, bool keep_empty,
                    std::vector<LineSpan>& lines) {
    while (start < size) {
        const void* lf = std::memchr(data + start, '\n', size - start);
        if (lf == nullptr)
            return;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - data);
        std::size_t length = end - start;
        if (length > 0 && data[end - 1] == '\r')
            --length;
        if (keep_empty || length > 0)
            lines.push_back({start, length});
        start = end + 1;
    }
}

}  // namespace

FileBytes::FileBytes(std::size_t capacity, FaultIn fault_in)
    : data_(std::make_unique_for_overwrite<char[]>(capacity)), capacity_(capacity) {
    if (fault_in == FaultIn::as_written)
        return;
        // Fresh memory is faulted in by one call rather than page by page while the file is read; a
        // full horse file is some 12 MB. Memory already in use is left as it is. Kernels without
        // the call simply fault the pages in as they are written.
#ifdef MADV_POPULATE_WRITE
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto first = (reinterpret_cast<std::uintptr_t>(data_.get()) + page - 1) & ~(page - 1);
    const auto last = (reinterpret_cast<std::uintptr_t>(data_.get()) + capacity) & ~(page - 1);
    if (last > first) {
        ::madvise(reinterpret_cast<void*>(first), last - first, MADV_POPULATE_WRITE);
    }
#endif
}

std::optional<FileLines> read_file_lines(const std::filesystem::path& path, bool keep_empty) {
    FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (file.get() < 0)
        return std::nullopt;
    struct stat status {};
    if (::fstat(file.get(), &status) != 0 || !S_ISREG(status.st_mode))
        return std::nullopt;

    // Read in chunks and find the line ends of each chunk while it is still in the cache. One byte
    // more than the file's size shows that the file has grown since it was measured.
    constexpr std::size_t kChunk = std::size_t{1} << 20;
    auto bytes = std::make_shared<FileBytes>(static_cast<std::size_t>(status.st_size) + 1);
    std::size_t size = 0;
    std::size_t start = 0;
    FileLines result;
    for (;;) {
        if (size == bytes->capacity()) {
            auto larger = std::make_shared<FileBytes>(bytes->capacity() * 2);
            std::memcpy(larger->data(), bytes->data(), size);
            bytes = std::move(larger);
        }
        const ssize_t n =
            ::read(file.get(), bytes->data() + size, std::min(kChunk, bytes->capacity() - size));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return std::nullopt;
        }
        if (n == 0)
            break;
        size += static_cast<std::size_t>(n);
        find_line_ends(bytes->data(), size, start, keep_empty, result.lines);
    }
    if (start < size)
        result.lines.push_back({start, size - start});  // a last line without end
    bytes->set_size(size);
    result.bytes = std::move(bytes);
    return result;
}

}  // namespace turvane::horsedb
