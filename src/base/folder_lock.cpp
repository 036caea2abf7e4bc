#include "base/folder_lock.hpp"

#include <cerrno>
#include <ctime>
#include <filesystem>
#include <utility>

#include "base/cp932.hpp"
#include "base/folder_commit.hpp"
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
    std::error_code ec;
    if (!std::filesystem::is_directory(folder.directory(), ec)) {
        // Nothing can be written where there is no folder.
        return FolderLock(-1);
    }
    const std::filesystem::path file = folder.directory() / kLockFileName;
    const auto refuse = [&](const std::u32string& why) {
        return Failure{U"データフォルダ " + folder.message_name() + U" のロック（" +
                       from_utf8(std::string(kLockFileName)) + U"）を取れません（" + why +
                       U"）。何も書き込んでいません。"};
    };
    // Never through a link: the lock text would overwrite, or create, the file it points to.
    if (std::filesystem::is_symlink(std::filesystem::symlink_status(file, ec))) {
        return refuse(U"リンクになっています");
    }
    bool writable = true;
    const int fd = platform::open_lock_file(file, writable);
    if (fd < 0) {
        return refuse(errno == ELOOP ? std::u32string(U"リンクになっています")
                                     : error_reason(errno));
    }
    const auto give_up = [&](const std::u32string& why) {
        platform::close_file(fd);
        return refuse(why);
    };
    if (!platform::regular_file_size(fd)) {
        return give_up(U"通常のファイルではありません");
    }
    if (const auto outcome = platform::lock_file(fd); outcome != platform::LockOutcome::taken) {
        if (outcome == platform::LockOutcome::held_elsewhere) {
            const std::string holder = holder_text(fd);
            platform::close_file(fd);
            return in_use(folder, holder);
        }
        return give_up(U"このディスクではロックが使えません");
    }
    // Only a lock file of the program's own is rewritten: empty, or the text a lock holder left,
    // and no other name for the same file.
    const std::string text = holder_text(fd);
    if ((!text.empty() && !text.starts_with("pid ")) || platform::link_count(fd) > 1) {
        return give_up(U"このプログラムのロックファイルではありません");
    }
    if (writable) {
        const std::string holder = "pid " + std::to_string(platform::process_id()) + "\nprogram " +
                                   std::string(program) + "\nsince " + now_text() + "\n";
        platform::rewrite(fd, holder);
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
