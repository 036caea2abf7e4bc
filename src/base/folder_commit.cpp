#include "base/folder_commit.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"

namespace turvane::base {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kRecordHeader = "TURVANE COMMIT";
constexpr std::string_view kRecordEnd = "end";
constexpr std::string_view kRecordRemoval = "remove";
// Links followed from a target before the save gives up, as the system itself does.
constexpr int kMostLinks = 40;

// The data folder whose files an operation cancelled by the user may no longer replace.
std::optional<fs::path> held_folder;

bool in_held_folder(const fs::path& named) {
    if (!held_folder) {
        return false;
    }
    const fs::path parent = named.parent_path().lexically_normal();
    std::error_code ec;
    return parent == *held_folder || fs::equivalent(parent, *held_folder, ec);
}

std::optional<std::size_t> failure_after;

// Crash test hook: TURVANE_KILL_AT_STEP=N kills the process at the Nth step of file writing
// (half a file written, a file written, a file synced, a rename, ...), as a power cut or kill -9
// would, so that a test can prove every step leaves a folder that the next start makes whole.
long kill_at_step() {
    static const long at = [] {
        const char* text = std::getenv("TURVANE_KILL_AT_STEP");
        return text != nullptr ? std::atol(text) : 0L;
    }();
    return at;
}

void step() {
    static long taken = 0;
    if (kill_at_step() > 0 && ++taken == kill_at_step()) {
        platform::end_at_once();
    }
}

// Why a write failed, as the status line says it.
std::u32string reason(int error) {
    switch (error) {
        case ENOSPC:
        case platform::kQuotaExceeded:
            return U"ディスクの空きがありません";
        case EACCES:
        case EPERM:
            return U"書き込みが許可されていません";
        case EROFS:
            return U"読み取り専用のディスクです";
        case EISDIR:
            return U"同じ名前のフォルダがあります";
        case ENOENT:
        case ENOTDIR:
            return U"フォルダがありません";
        case ELOOP:
            return U"リンクが循環しています";
        case EIO:
            return U"ディスクの読み書きができません";
        default:
            return U"システムエラー " + from_utf8(std::to_string(error));
    }
}

// "UDATA.BAS に書き込めません（ディスクの空きがありません）。"
Failure write_failure(const fs::path& path, int error) {
    return Failure{from_utf8(utf8_of(path.filename())) + U" に書き込めません（" + reason(error) +
                   U"）。"};
}

fs::path folder_of(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

// A check of a staged file's bytes, taken eight bytes at a step so that it costs little beside
// the write of a horse file.
std::uint64_t checksum_of(std::string_view bytes) {
    constexpr std::uint64_t kPrime = 1099511628211ULL;
    std::uint64_t hash = 14695981039346656037ULL ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes.data() + i, 8);
        hash = (hash ^ word) * kPrime;
        hash ^= hash >> 29;
    }
    for (; i < bytes.size(); ++i) {
        hash = (hash ^ static_cast<unsigned char>(bytes[i])) * kPrime;
    }
    return hash;
}

// The file a save replaces: a symbolic link's target (links of links followed), so that the link
// stays a link and its target does not go stale. 0 as the error when found.
fs::path replaced_file(const fs::path& path, int& error) {
    fs::path file = path;
    for (int links = 0; links < kMostLinks; ++links) {
        std::error_code ec;
        if (!fs::is_symlink(fs::symlink_status(file, ec))) {
            error = 0;
            return file;
        }
        const fs::path to = fs::read_symlink(file, ec);
        if (ec) {
            error = ec.value();
            return file;
        }
        file = to.is_absolute() ? to : folder_of(file) / to;
    }
    error = ELOOP;
    return file;
}

// Writes the bytes, in two halves with a step between; the error, 0 when all landed.
int write_all(int fd, std::string_view bytes) {
    int simulated = 0;
    if (failure_after && bytes.size() > *failure_after) {
        // Only the first bytes land, as on a disk that fills up.
        bytes = bytes.substr(0, *failure_after);
        simulated = ENOSPC;
    }
    const std::size_t half = bytes.size() / 2;
    std::size_t written = 0;
    while (written < bytes.size()) {
        const std::size_t end = written < half ? half : bytes.size();
        const long n = platform::write_some(fd, bytes.data() + written, end - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            return errno;
        }
        written += static_cast<std::size_t>(n);
        if (written == half) {
            step();
        }
    }
    step();
    return simulated;
}

// Syncs a folder, so that the names created, renamed or removed in it survive a power cut.
void sync_folder(const fs::path& folder) {
    platform::sync_folder(folder);
}

// The replaced file keeps its permissions; a new one gets those a created file would get.
void give_mode(const fs::path& target, const fs::path& temporary) {
    platform::give_permissions(target, temporary);
}

// A path as the record holds it: a bare name inside the folder, else absolute, so that the
// record reads the same whatever the working folder of the next start.
std::string record_path(const fs::path& folder, const fs::path& path) {
    if (folder_of(path) == folder) {
        return utf8_of(path.filename());
    }
    return utf8_of(fs::absolute(path));
}

fs::path path_in_record(const fs::path& folder, const std::string& text) {
    const fs::path path = path_from_utf8(text);
    return path.is_absolute() ? path : folder / path;
}

// ".UDATA.BAS.a1B2c3": a temporary file of a save, as mkstemp names it.
bool is_temporary_name(const std::string& name) {
    constexpr std::size_t kRandom = 6;
    if (name.size() < 3 + kRandom || name[0] != '.' || name[name.size() - kRandom - 1] != '.') {
        return false;
    }
    for (std::size_t i = name.size() - kRandom; i < name.size(); ++i) {
        const char c = name[i];
        const bool alnum =
            (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        if (!alnum) {
            return false;
        }
    }
    return true;
}

// Renames a staged file over its target, or removes the target; the error, 0 when done.
int replace_target(const fs::path& temporary, const fs::path& target, bool removal) {
    if (removal) {
        std::error_code ec;
        fs::remove(target, ec);
        return ec.value();
    }
    return platform::replace_file(temporary, target);
}

struct RecordEntry {
    fs::path temporary;
    fs::path target;
    std::size_t size = 0;
    std::uint64_t checksum = 0;
    bool removal = false;
};

// "SIZE CHECKSUM<TAB>TEMPORARY<TAB>TARGET", or "remove<TAB><TAB>TARGET" for a file removed.
std::string record_line(const fs::path& folder, const RecordEntry& entry) {
    if (entry.removal) {
        return std::string(kRecordRemoval) + "\t\t" + record_path(folder, entry.target);
    }
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%zu %016llx", entry.size,
                  static_cast<unsigned long long>(entry.checksum));
    return std::string(numbers) + '\t' + record_path(folder, entry.temporary) + '\t' +
           record_path(folder, entry.target);
}

std::optional<RecordEntry> parse_record_line(const fs::path& folder, const std::string& line) {
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) {
        return std::nullopt;
    }
    RecordEntry entry;
    if (line.substr(0, first) == kRecordRemoval) {
        entry.removal = true;
        entry.target = path_in_record(folder, line.substr(second + 1));
        return entry;
    }
    unsigned long long size = 0;
    unsigned long long checksum = 0;
    if (std::sscanf(line.substr(0, first).c_str(), "%llu %llx", &size, &checksum) != 2) {
        return std::nullopt;
    }
    entry.size = static_cast<std::size_t>(size);
    entry.checksum = checksum;
    entry.temporary = path_in_record(folder, line.substr(first + 1, second - first - 1));
    entry.target = path_in_record(folder, line.substr(second + 1));
    return entry;
}

// The entries of a record, or nothing when it was cut short or garbled: written only once every
// temporary was whole, a record without its last line belongs to a commit not yet started.
struct Record {
    std::vector<RecordEntry> entries;
    bool whole = false;
};

Record parse_record(const fs::path& folder, std::string_view bytes) {
    Record record;
    const std::vector<std::string> lines = split_lines(bytes);
    if (lines.empty() || lines.front() != kRecordHeader) {
        return record;
    }
    for (std::size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == kRecordEnd && i + 1 == lines.size() && bytes.ends_with("\n")) {
            record.whole = true;
            break;
        }
        const auto entry = parse_record_line(folder, lines[i]);
        if (!entry) {
            break;
        }
        record.entries.push_back(*entry);
    }
    return record;
}

bool holds(const fs::path& file, std::size_t size, std::uint64_t checksum) {
    std::error_code ec;
    if (!fs::is_regular_file(fs::symlink_status(file, ec)) || fs::file_size(file, ec) != size) {
        return false;
    }
    const auto bytes = read_bytes(file);
    return bytes && bytes->size() == size && checksum_of(*bytes) == checksum;
}

// Completes the renames of a whole record, or removes the temporaries of one that is not;
// false when a rename failed and the record must stay for another try.
bool finish_record(const Record& record) {
    bool completable = record.whole;
    std::vector<const RecordEntry*> pending;
    for (const RecordEntry& entry : record.entries) {
        if (!completable) {
            break;
        }
        if (entry.removal) {
            pending.push_back(&entry);
        } else if (holds(entry.temporary, entry.size, entry.checksum)) {
            pending.push_back(&entry);
        } else if (!holds(entry.target, entry.size, entry.checksum)) {
            // Neither the new file nor its temporary is whole: nothing can finish this commit.
            completable = false;
        }
    }
    if (!completable) {
        for (const RecordEntry& entry : record.entries) {
            platform::remove_file(entry.temporary);
        }
        return true;
    }
    std::set<fs::path> folders;
    for (const RecordEntry* entry : pending) {
        if (replace_target(entry->temporary, entry->target, entry->removal) != 0) {
            return false;
        }
        folders.insert(folder_of(entry->target));
    }
    for (const fs::path& synced : folders) {
        sync_folder(synced);
    }
    for (const RecordEntry& entry : record.entries) {
        platform::remove_file(entry.temporary);
    }
    return true;
}

void remove_leftover_temporaries(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code status_error;
        if (entry.is_regular_file(status_error) && !entry.is_symlink(status_error) &&
            is_temporary_name(utf8_of(entry.path().filename()))) {
            platform::remove_file(entry.path());
        }
    }
}

}  // namespace

FolderCommit::FolderCommit(fs::path folder) : folder_(std::move(folder)) {}

FolderCommit::~FolderCommit() {
    if (!done_) {
        discard();
    }
}

void FolderCommit::discard() {
    for (const Staged& staged : staged_) {
        platform::remove_file(staged.temporary);
    }
    staged_.clear();
}

void hold_writes(const fs::path& folder) {
    held_folder = folder.lexically_normal();
}

void release_writes() {
    held_folder.reset();
}

Outcome FolderCommit::stage(const fs::path& target, std::string_view bytes) {
    if (failure_) {
        return *failure_;
    }
    const auto fail = [&](int error) {
        failure_ = write_failure(target, error);
        discard();
        return *failure_;
    };
    int error = 0;
    Staged staged;
    staged.named = target;
    staged.target = replaced_file(target, error);
    if (error != 0) {
        return fail(error);
    }
    // A folder where the file should be would refuse only the rename, after the other files of
    // the commit were replaced: it is refused here, before anything changes.
    std::error_code ec;
    if (fs::is_directory(staged.target, ec)) {
        return fail(EISDIR);
    }
    fs::path temporary =
        folder_of(staged.target) / ("." + utf8_of(staged.target.filename()) + ".XXXXXX");
    const int fd = platform::create_temporary(temporary);
    if (fd < 0) {
        return fail(errno);
    }
    staged.temporary = temporary;
    staged.size = bytes.size();
    staged.checksum = checksum_of(bytes);
    staged.lines = count_lines(bytes);
    staged_.push_back(staged);
    error = write_all(fd, bytes);
    if (error == 0) {
        error = platform::sync_file(fd);
    }
    if (const int closed = platform::close_file(fd); closed != 0 && error == 0) {
        error = closed;
    }
    if (error != 0) {
        return fail(error);
    }
    give_mode(staged.target, staged.temporary);
    step();
    return success();
}

Outcome FolderCommit::stage_removal(const fs::path& target) {
    if (failure_) {
        return *failure_;
    }
    Staged staged;
    staged.named = target;
    staged.target = target;
    staged.removal = true;
    staged_.push_back(staged);
    return success();
}

Outcome FolderCommit::commit() {
    done_ = true;
    if (failure_) {
        discard();
        return *failure_;
    }
    if (std::any_of(staged_.begin(), staged_.end(),
                    [](const Staged& staged) { return in_held_folder(staged.named); })) {
        discard();
        return Failure{kCancelledMessage};
    }
    std::vector<ReplacedFile> replaced;
    for (const Staged& staged : staged_) {
        replaced.push_back(
            {staged.named, staged.target, staged.removal, staged.lines, staged.size});
    }
    if (auto kept = keep_replaced_files(replaced); !kept) {
        discard();
        return kept;
    }
    // One file needs no record: its rename alone is all or nothing.
    const bool recorded = staged_.size() > 1;
    const fs::path record_file = folder_ / kCommitRecordName;
    if (recorded) {
        if (const int error = write_record(record_file); error != 0) {
            platform::remove_file(record_file);
            discard();
            return write_failure(record_file, error);
        }
    }
    std::set<fs::path> folders;
    for (std::size_t i = 0; i < staged_.size(); ++i) {
        const Staged& staged = staged_[i];
        if (const int error = replace_target(staged.temporary, staged.target, staged.removal);
            error != 0) {
            const Failure failure = write_failure(staged.named, error);
            if (i == 0) {
                // Nothing replaced yet: the commit is dropped whole.
                platform::remove_file(record_file);
                discard();
            }
            // Else the record stays, and the next start completes it.
            return failure;
        }
        folders.insert(folder_of(staged.target));
        step();
    }
    for (const fs::path& synced : folders) {
        sync_folder(synced);
    }
    step();
    if (recorded) {
        platform::remove_file(record_file);
        step();
    }
    staged_.clear();
    return success();
}

int FolderCommit::write_record(const fs::path& record_file) const {
    std::string text = std::string(kRecordHeader) + '\n';
    for (const Staged& staged : staged_) {
        text += record_line(folder_, RecordEntry{staged.temporary, staged.target, staged.size,
                                                 staged.checksum, staged.removal}) +
                '\n';
    }
    text += std::string(kRecordEnd) + '\n';
    const int fd = platform::open_for_writing(record_file);
    if (fd < 0) {
        return errno;
    }
    int error = write_all(fd, text);
    if (error == 0) {
        error = platform::sync_file(fd);
    }
    if (const int closed = platform::close_file(fd); closed != 0 && error == 0) {
        error = closed;
    }
    if (error == 0) {
        // The record and the temporaries it names are on the disk before any rename.
        sync_folder(folder_);
        step();
    }
    return error;
}

void recover_interrupted_commit(const fs::path& folder) {
    const fs::path record_file = folder / kCommitRecordName;
    if (const auto bytes = read_bytes(record_file)) {
        if (!finish_record(parse_record(folder, *bytes))) {
            // The temporaries stay with their record for the next start.
            return;
        }
        platform::remove_file(record_file);
        sync_folder(folder);
    }
    remove_leftover_temporaries(folder);
    recover_history(folder);
}

void simulate_write_failure_after(std::optional<std::size_t> bytes) {
    failure_after = bytes;
}

}  // namespace turvane::base
