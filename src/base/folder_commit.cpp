#include "base/folder_commit.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>

#include "base/cp932.hpp"
#include "base/file_faults.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "base/refusal_tally.hpp"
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

}  // namespace

std::u32string error_reason(int error) {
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
        case EXDEV:
            return U"データフォルダの外のファイルです";
        case ELOOP:
            return U"リンクが循環しています";
        case EIO:
            return U"ディスクの読み書きができません";
        default:
            return U"システムエラー " + from_utf8(std::to_string(error));
    }
}

namespace {

// "UDATA.BAS に書き込めません（ディスクの空きがありません）。"
Failure write_failure(const fs::path& path, int error) {
    return Failure{from_utf8(utf8_of(path.filename())) + U" に書き込めません（" +
                   error_reason(error) + U"）。"};
}

fs::path folder_of(const fs::path& path) {
    return path.has_parent_path() ? path.parent_path() : fs::path(".");
}

}  // namespace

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

namespace {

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
        if (const int injected = file_call(FileCall::write); injected != 0) {
            return injected;
        }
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
    if (file_call(FileCall::sync_folder) == 0) {
        platform::sync_folder(folder);
    }
}

// A file synced to the disk; the error, 0 when done.
int sync_file(int fd) {
    if (const int injected = file_call(FileCall::sync); injected != 0) {
        return injected;
    }
    return platform::sync_file(fd);
}

// A file removed, when it can be: what is left is removed at the next start.
void remove_file(const fs::path& path) {
    if (file_call(FileCall::remove) == 0) {
        platform::remove_file(path);
    }
}

// The replaced file keeps its permissions; a new one gets those a created file would get.
void give_mode(const fs::path& target, const fs::path& temporary) {
    platform::give_permissions(target, temporary);
}

}  // namespace

bool is_temporary_file_name(std::string_view name) {
    constexpr std::size_t kRandom = 6;
    if (!name.starts_with(kTemporaryPrefix) ||
        name.size() < kTemporaryPrefix.size() + 2 + kRandom ||
        name[name.size() - kRandom - 1] != '.') {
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

namespace {

// Renames a staged file over its target, or removes the target; the error, 0 when done.
int replace_target(const fs::path& temporary, const fs::path& target, bool removal) {
    if (removal) {
        if (const int injected = file_call(FileCall::remove); injected != 0) {
            return injected;
        }
        std::error_code ec;
        fs::remove(target, ec);
        return ec.value();
    }
    if (const int injected = file_call(FileCall::rename); injected != 0) {
        return injected;
    }
    return platform::replace_file(temporary, target);
}

struct RecordEntry {
    fs::path temporary;
    fs::path target;  // the file replaced: `named`'s link target when it is a link
    fs::path named;   // the file of the data folder
    std::size_t size = 0;
    std::uint64_t checksum = 0;
    bool removal = false;
};

// "SIZE CHECKSUM<TAB>TEMPORARY<TAB>NAME", or "remove<TAB><TAB>NAME" for a file removed. Names
// only: NAME is a file of the data folder, TEMPORARY a file beside the file NAME leads to (itself,
// or its link's target), so that the record can reach no other file.
std::string record_line(const RecordEntry& entry) {
    if (entry.removal) {
        return std::string(kRecordRemoval) + "\t\t" + utf8_of(entry.named.filename());
    }
    char numbers[64];
    std::snprintf(numbers, sizeof numbers, "%zu %016llx", entry.size,
                  static_cast<unsigned long long>(entry.checksum));
    return std::string(numbers) + '\t' + utf8_of(entry.temporary.filename()) + '\t' +
           utf8_of(entry.named.filename());
}

// The entry of a line; nothing when garbled, and a refusal when it names anything but files of
// the folder and temporaries of the program.
Result<std::optional<RecordEntry>> parse_record_line(const fs::path& folder,
                                                     const std::string& line) {
    const std::size_t first = line.find('\t');
    const std::size_t second = first == std::string::npos ? first : line.find('\t', first + 1);
    if (second == std::string::npos) {
        return std::optional<RecordEntry>();
    }
    const std::string name = line.substr(second + 1);
    const std::string temporary = line.substr(first + 1, second - first - 1);
    RecordEntry entry;
    entry.removal = line.substr(0, first) == kRecordRemoval;
    const bool plain = is_plain_file_name(name) && name != kCommitRecordName &&
                       (entry.removal ? temporary.empty() : is_temporary_file_name(temporary));
    if (!plain) {
        return Failure{from_utf8(std::string(kCommitRecordName)) +
                       U" に正しくないファイル名があります（" +
                       from_utf8(entry.removal || is_plain_file_name(name) ? temporary : name) +
                       U"）。何も変更していません。" + from_utf8(std::string(kCommitRecordName)) +
                       U" を確かめて、取り除いてから、やり直してください。"};
    }
    entry.named = folder / path_from_utf8(name);
    int error = 0;
    entry.target = entry.removal ? entry.named : replaced_file(entry.named, error);
    if (entry.removal) {
        return std::optional<RecordEntry>(entry);
    }
    unsigned long long size = 0;
    unsigned long long checksum = 0;
    if (std::sscanf(line.substr(0, first).c_str(), "%llu %llx", &size, &checksum) != 2) {
        return std::optional<RecordEntry>();
    }
    entry.size = static_cast<std::size_t>(size);
    entry.checksum = checksum;
    entry.temporary = folder_of(entry.target) / path_from_utf8(temporary);
    return std::optional<RecordEntry>(entry);
}

// The entries of a record, or nothing when it was cut short or garbled: written only once every
// temporary was whole, a record without its last line belongs to a commit not yet started.
struct Record {
    std::vector<RecordEntry> entries;
    bool whole = false;
};

Result<Record> parse_record(const fs::path& folder, std::string_view bytes) {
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
        auto entry = parse_record_line(folder, lines[i]);
        if (!entry) {
            return Failure{entry.message()};
        }
        if (!*entry) {
            break;
        }
        record.entries.push_back(**entry);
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
            remove_file(entry.temporary);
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
        remove_file(entry.temporary);
    }
    return true;
}

void remove_temporaries_in(const fs::path& folder) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code status_error;
        if (entry.is_regular_file(status_error) && !entry.is_symlink(status_error) &&
            is_temporary_file_name(utf8_of(entry.path().filename()))) {
            remove_file(entry.path());
        }
    }
}

// The temporaries of saves: in the folder and its own sub-folders (the history, the prediction
// log), and beside the files its links lead to, where saves through a link put them.
void remove_leftover_temporaries(const fs::path& folder) {
    std::set<fs::path> folders{folder};
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
        std::error_code status_error;
        if (entry.is_symlink(status_error)) {
            int error = 0;
            const fs::path target = replaced_file(entry.path(), error);
            if (error == 0 && !fs::is_directory(target, status_error)) {
                folders.insert(folder_of(target));
            }
        } else if (entry.is_directory(status_error)) {
            folders.insert(entry.path());
        }
    }
    for (const fs::path& each : folders) {
        remove_temporaries_in(each);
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
        remove_file(staged.temporary);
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
        tally_refusal(*failure_);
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
    fs::path temporary = folder_of(staged.target) / (std::string(kTemporaryPrefix) +
                                                     utf8_of(staged.target.filename()) + ".XXXXXX");
    if (const int injected = file_call(FileCall::create); injected != 0) {
        return fail(injected);
    }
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
        error = sync_file(fd);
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
        return *failure_;  // tallied when staged
    }
    auto replaced = replace_staged();
    if (!replaced) {
        tally_refusal(Failure{replaced.message()});
    }
    return replaced;
}

Outcome FolderCommit::replace_staged() {
    // One file needs no record: its rename alone is all or nothing.
    const bool recorded = staged_.size() > 1;
    for (const Staged& staged : staged_) {
        // The record names files of its own folder only.
        if (recorded && folder_of(staged.named) != folder_) {
            discard();
            return write_failure(staged.named, EXDEV);
        }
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
    const fs::path record_file = folder_ / kCommitRecordName;
    if (recorded) {
        if (const int error = write_record(record_file); error != 0) {
            remove_file(record_file);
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
                remove_file(record_file);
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
        remove_file(record_file);
        step();
    }
    staged_.clear();
    return success();
}

int FolderCommit::write_record(const fs::path& record_file) const {
    std::string text = std::string(kRecordHeader) + '\n';
    for (const Staged& staged : staged_) {
        text += record_line(RecordEntry{staged.temporary, staged.target, staged.named, staged.size,
                                        staged.checksum, staged.removal}) +
                '\n';
    }
    text += std::string(kRecordEnd) + '\n';
    if (const int injected = file_call(FileCall::create); injected != 0) {
        return injected;
    }
    const int fd = platform::open_for_writing(record_file);
    if (fd < 0) {
        return errno;
    }
    int error = write_all(fd, text);
    if (error == 0) {
        error = sync_file(fd);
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

Outcome recover_interrupted_commit(const fs::path& folder) {
    const fs::path record_file = folder / kCommitRecordName;
    if (const auto bytes = read_bytes(record_file)) {
        const auto record = parse_record(folder, *bytes);
        if (!record) {
            return Failure{record.message()};
        }
        if (!finish_record(*record)) {
            // The temporaries stay with their record for the next start.
            return success();
        }
        remove_file(record_file);
        sync_folder(folder);
    }
    remove_leftover_temporaries(folder);
    recover_history(folder);
    return success();
}

void simulate_write_failure_after(std::optional<std::size_t> bytes) {
    failure_after = bytes;
}

}  // namespace turvane::base
