#include "base/folder_lock.hpp"

#include <ctime>
#include <utility>

#include "base/cp932.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"

namespace turvane::base {

namespace {

// The most of the lock file read for the message: its three short lines.
constexpr std::size_t kMostHolderText = 512;

std::string now_text() {
    const std::time_t now = std::time(nullptr);
    const std::tm local = platform::local_time(now);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

// The value of the line "KEY value" of the lock file's text; printable characters only, as the
// text comes from a file anyone may have written.
std::string field(const std::string& text, std::string_view key) {
    for (const std::string& line : split_lines(text)) {
        if (line.size() > key.size() && line.compare(0, key.size(), key) == 0 &&
            line[key.size()] == ' ') {
            std::string value = line.substr(key.size() + 1);
            std::erase_if(value, [](char c) { return static_cast<unsigned char>(c) < 0x20; });
            return value;
        }
    }
    return {};
}

std::string holder_text(int fd) {
    return platform::read_start(fd, kMostHolderText);
}

Failure in_use(const DataFolder& folder, const std::string& holder) {
    const std::string pid = field(holder, "pid");
    const std::string program = field(holder, "program");
    const std::string since = field(holder, "since");
    std::u32string message = U"データフォルダ " + folder.message_name() + U" は、ほかのプログラム";
    if (!pid.empty() && !program.empty() && !since.empty()) {
        message += U"（" + from_utf8(program) + U"、プロセス番号 " + from_utf8(pid) + U"）が " +
                   from_utf8(since) + U" から";
    } else {
        message += U"が";
    }
    return Failure{message + U"使用中です。そのプログラムを終了してから、やり直してください。"};
}

}  // namespace

Result<FolderLock> FolderLock::take(const DataFolder& folder, std::string_view program) {
    const std::filesystem::path file = folder.directory() / kLockFileName;
    bool writable = true;
    const int fd = platform::open_lock_file(file, writable);
    if (fd < 0) {
        return FolderLock(-1);
    }
    if (const auto outcome = platform::lock_file(fd); outcome != platform::LockOutcome::taken) {
        const std::string holder = holder_text(fd);
        platform::close_file(fd);
        if (outcome == platform::LockOutcome::held_elsewhere) {
            return in_use(folder, holder);
        }
        // A file system without locks: the program runs as it did before locks.
        return FolderLock(-1);
    }
    if (writable) {
        const std::string text = "pid " + std::to_string(platform::process_id()) + "\nprogram " +
                                 std::string(program) + "\nsince " + now_text() + "\n";
        platform::rewrite(fd, text);
    }
    return FolderLock(fd);
}

FolderLock::FolderLock(FolderLock&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

FolderLock& FolderLock::operator=(FolderLock&& other) noexcept {
    if (this != &other) {
        if (fd_ >= 0) {
            platform::close_file(fd_);
        }
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

// The lock file stays: removing it would let a program that opened it just before lock a file
// no longer in the folder while a third locks a new one.
FolderLock::~FolderLock() {
    if (fd_ >= 0) {
        platform::close_file(fd_);
    }
}

}  // namespace turvane::base
