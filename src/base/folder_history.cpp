#include "base/folder_history.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <set>

#include "base/cp932.hpp"
#include "base/file_faults.hpp"
#include "base/folder_commit.hpp"
#include "base/folder_lock.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"

namespace turvane::base {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kHeader = "TURVANE HISTORY";
constexpr std::string_view kEnd = "end";
constexpr std::string_view kNone = "-";
constexpr std::string_view kOpen = "open";

struct OpenOperation {
    fs::path folder;
    std::u32string name;
    bool kept = true;
    std::string when;
    int number = 0;  // 0 until the first commit opens the entry
    std::vector<HistoryFile> files;
    bool in_hook = false;
};

std::optional<OpenOperation> open_operation;

std::string number_text(int number) {
    char text[16];
    std::snprintf(text, sizeof text, "%06d", number);
    return text;
}

fs::path history_folder(const fs::path& folder) {
    return folder / kHistoryFolderName;
}
fs::path description_path(const fs::path& folder, int number) {
    return history_folder(folder) / (number_text(number) + ".txt");
}
fs::path saved_folder(const fs::path& folder, int number) {
    return history_folder(folder) / number_text(number);
}

// The number of an entry's description or folder name ("000012.txt", "000012"), else 0.
int entry_number_of(const std::string& name) {
    const std::string stem = name.ends_with(".txt") ? name.substr(0, name.size() - 4) : name;
    if (stem.size() != 6 ||
        !std::all_of(stem.begin(), stem.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return 0;
    }
    return std::atoi(stem.c_str());
}

std::string now_text() {
    const std::time_t now = std::time(nullptr);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", std::localtime(&now));
    return text;
}

std::string lines_text(const std::optional<std::size_t>& lines) {
    return lines ? std::to_string(*lines) : std::string(kNone);
}

// The text of an entry; an open one belongs to an operation still running, or killed.
std::string description(const std::string& when, const std::u32string& operation,
                        const std::vector<HistoryFile>& files, bool open) {
    std::string text = std::string(kHeader) + "\nwhen\t" + when + "\noperation\t" +
                       to_utf8(operation) + '\n' + (open ? std::string(kOpen) + '\n' : "");
    for (const HistoryFile& file : files) {
        text += "file\t" + file.name + '\t' + lines_text(file.before) + '\t' +
                lines_text(file.after) + '\t' + std::to_string(file.after_size);
        if (file.kept) {
            char check[48];
            std::snprintf(check, sizeof check, "\t%zu %016llx", file.kept->size,
                          static_cast<unsigned long long>(file.kept->checksum));
            text += check;
        }
        text += '\n';
    }
    return text + std::string(kEnd) + '\n';
}

std::vector<std::string> fields_of(const std::string& line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        fields.push_back(line.substr(start, tab - start));
        if (tab == std::string::npos) {
            return fields;
        }
        start = tab + 1;
    }
}

std::optional<std::optional<std::size_t>> parse_lines(const std::string& text) {
    if (text == kNone) {
        return std::optional<std::size_t>();
    }
    if (text.empty() || text.size() > 18 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return std::optional<std::size_t>(std::stoull(text));
}

// "SIZE CHECKSUM" of a kept file.
std::optional<KeptCheck> parse_check(const std::string& text) {
    const std::size_t space = text.find(' ');
    if (space == std::string::npos || space == 0 || text.size() - space - 1 != 16) {
        return std::nullopt;
    }
    const auto size = parse_lines(text.substr(0, space));
    const std::string hex = text.substr(space + 1);
    if (!size || !*size || !std::all_of(hex.begin(), hex.end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        })) {
        return std::nullopt;
    }
    return KeptCheck{**size, std::stoull(hex, nullptr, 16)};
}

// A name an entry may hold: a file of the data folder itself, never a path that reaches out of
// it, and never the lock or the commit record.
bool is_entry_file_name(const std::string& name) {
    return is_plain_file_name(name) && name != kLockFileName && name != kCommitRecordName;
}

struct Description {
    HistoryEntry entry;
    bool open = false;
};

// The entry a description holds, or nothing when it is cut short or garbled.
std::optional<Description> parse_description(std::string_view bytes) {
    const std::vector<std::string> lines = split_lines(bytes);
    if (lines.size() < 4 || lines.front() != kHeader || lines.back() != kEnd) {
        return std::nullopt;
    }
    HistoryEntry entry;
    const auto when = fields_of(lines[1]);
    const auto operation = fields_of(lines[2]);
    if (when.size() != 2 || when[0] != "when" || operation.size() != 2 ||
        operation[0] != "operation") {
        return std::nullopt;
    }
    entry.when = when[1];
    entry.operation = from_utf8(operation[1]);
    const bool open = lines[3] == kOpen;
    for (std::size_t i = open ? 4 : 3; i + 1 < lines.size(); ++i) {
        // Entries kept before the kept files' check have five fields.
        const auto fields = fields_of(lines[i]);
        if ((fields.size() != 5 && fields.size() != 6) || fields[0] != "file" ||
            !is_entry_file_name(fields[1])) {
            return std::nullopt;
        }
        const auto before = parse_lines(fields[2]);
        const auto after = parse_lines(fields[3]);
        const auto size = parse_lines(fields[4]);
        if (!before || !after || !size || !*size) {
            return std::nullopt;
        }
        std::optional<KeptCheck> kept;
        if (fields.size() == 6) {
            kept = parse_check(fields[5]);
            if (!kept) {
                return std::nullopt;
            }
        }
        entry.files.push_back(HistoryFile{fields[1], *before, *after, **size, kept});
    }
    return Description{entry, open};
}

[[nodiscard]] Outcome write_description(const fs::path& folder, int number, const std::string& when,
                                        const std::u32string& operation,
                                        const std::vector<HistoryFile>& files, bool open) {
    return write_bytes_atomic(description_path(folder, number),
                              description(when, operation, files, open));
}

void remove_entry(const fs::path& folder, int number) {
    std::error_code ec;
    fs::remove(description_path(folder, number), ec);
    fs::remove_all(saved_folder(folder, number), ec);
}

// The numbers of the entries that have a description, oldest first.
std::vector<int> entry_numbers(const fs::path& folder) {
    std::vector<int> numbers;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(history_folder(folder), ec)) {
        const std::string name = utf8_of(item.path().filename());
        if (name.ends_with(".txt") && entry_number_of(name) > 0) {
            numbers.push_back(entry_number_of(name));
        }
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

// The next entry's number: above every entry and every folder a crash left.
int next_number(const fs::path& folder) {
    int highest = 0;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(history_folder(folder), ec)) {
        highest = std::max(highest, entry_number_of(utf8_of(item.path().filename())));
    }
    return highest + 1;
}

bool in_folder(const fs::path& named, const fs::path& folder) {
    const fs::path parent = named.has_parent_path() ? named.parent_path() : fs::path(".");
    std::error_code ec;
    if (!fs::equivalent(parent, folder, ec)) {
        return false;
    }
    const std::string name = utf8_of(named.filename());
    return name != kLockFileName && name != kCommitRecordName;
}

// Keeps the file's old version in the entry: a hard link, else a copy.
bool save_old_version(const fs::path& target, const fs::path& saved) {
    if (file_call(FileCall::link) != 0) {
        return false;
    }
    std::error_code ec;
    fs::create_hard_link(target, saved, ec);
    if (!ec) {
        return true;
    }
    ec.clear();
    return fs::copy_file(target, saved, fs::copy_options::overwrite_existing, ec) && !ec;
}

// Brings an entry's records in line with what the folder holds: a commit that never landed
// (refused, or dropped after a crash) left its file as it was, or rewrote it with the same bytes,
// and the entry drops it. A stat tells a commit that landed, unless `thorough` (after a crash) has
// every file compared with its kept version.
void match_folder(const fs::path& folder, int number, std::vector<HistoryFile>& files,
                  bool thorough) {
    for (auto file = files.begin(); file != files.end();) {
        const fs::path path = folder / file->name;
        std::error_code ec;
        const bool exists = fs::is_regular_file(path, ec);
        const bool as_recorded =
            file->after ? exists && fs::file_size(path, ec) == file->after_size : !exists;
        const fs::path saved = saved_folder(folder, number) / file->name;
        // A file written again with the bytes it had is no change: only a kept version of the
        // same size needs its bytes compared.
        const bool maybe_unchanged =
            file->before ? exists && fs::file_size(saved, ec) == file->after_size : !exists;
        if (as_recorded && !thorough && !maybe_unchanged) {
            ++file;
            continue;
        }
        const auto now = exists ? read_bytes(path) : std::nullopt;
        const auto old = file->before ? read_bytes(saved) : std::nullopt;
        if (now == old) {
            fs::remove(saved, ec);
            file = files.erase(file);
            continue;
        }
        file->after = now ? std::optional<std::size_t>(count_lines(*now)) : std::nullopt;
        file->after_size = now ? now->size() : 0;
        ++file;
    }
}

// Bytes of the saved files of an entry.
std::uintmax_t saved_bytes(const fs::path& folder, int number) {
    std::uintmax_t bytes = 0;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(saved_folder(folder, number), ec)) {
        std::error_code size_error;
        const std::uintmax_t size = item.file_size(size_error);
        bytes += size_error ? 0 : size;
    }
    return bytes;
}

// Drops the oldest entries beyond the number kept or the bytes allowed; the newest always stays.
void prune(const fs::path& folder) {
    std::vector<int> numbers = entry_numbers(folder);
    std::vector<std::uintmax_t> sizes;
    std::uintmax_t total = 0;
    for (int number : numbers) {
        sizes.push_back(saved_bytes(folder, number));
        total += sizes.back();
    }
    const std::size_t limit = std::max<std::size_t>(history_entry_limit(), 1);
    std::size_t oldest = 0;
    while (numbers.size() - oldest > limit ||
           (total > kHistoryByteLimit && numbers.size() - oldest > 1)) {
        remove_entry(folder, numbers[oldest]);
        total -= sizes[oldest];
        ++oldest;
    }
}

void close_operation(OpenOperation& operation) {
    if (operation.number == 0) {
        return;
    }
    // A commit whose renames stopped halfway is completed by the next start: the entry stays
    // open until then, when it is matched to what the folder holds.
    std::error_code ec;
    if (fs::exists(operation.folder / kCommitRecordName, ec)) {
        return;
    }
    match_folder(operation.folder, operation.number, operation.files, false);
    if (operation.files.empty()) {
        remove_entry(operation.folder, operation.number);
        return;
    }
    // A description left open (the disk full at the close) is closed by the next start, which
    // matches it to the folder again; the oldest entries wait for that.
    if (write_description(operation.folder, operation.number, operation.when, operation.name,
                          operation.files, false)) {
        prune(operation.folder);
    }
}

// A kept file is as the entry recorded it (an older entry recorded nothing to check).
bool holds_kept(const fs::path& saved, const std::optional<KeptCheck>& check) {
    if (!check) {
        return true;
    }
    std::error_code ec;
    if (fs::file_size(saved, ec) != check->size || ec) {
        return false;
    }
    const auto bytes = read_bytes(saved);
    return bytes && KeptCheck{bytes->size(), checksum_of(*bytes)} == *check;
}

struct Restoration {
    std::string name;
    std::optional<std::size_t> lines;  // records before the entries; none: it did not exist
    std::optional<fs::path> saved;
};

// Every file the entries from `number` on changed, with the state before the first of them.
Result<std::vector<Restoration>> restorations(const fs::path& folder, int number) {
    std::vector<HistoryEntry> entries = read_history(folder);
    std::reverse(entries.begin(), entries.end());  // oldest first
    const auto first = std::find_if(entries.begin(), entries.end(), [&](const HistoryEntry& entry) {
        return entry.number == number;
    });
    if (first == entries.end()) {
        return Failure{U"履歴 " + from_utf8(std::to_string(number)) + U" はありません。"};
    }
    std::map<std::string, Restoration> restored;
    for (auto entry = first; entry != entries.end(); ++entry) {
        if (!entry->damage.empty()) {
            return Failure{U"履歴 " + from_utf8(std::to_string(entry->number)) +
                           U" が壊れています（" + entry->damage + U"）。何も変更していません。"};
        }
        for (const HistoryFile& file : entry->files) {
            if (restored.contains(file.name)) {
                continue;
            }
            Restoration restoration{file.name, file.before, std::nullopt};
            if (file.before) {
                restoration.saved = saved_folder(folder, entry->number) / file.name;
                if (!holds_kept(*restoration.saved, file.kept)) {
                    return Failure{U"履歴 " + from_utf8(std::to_string(entry->number)) +
                                   U" が壊れています（" + from_utf8(file.name) +
                                   U" の保存ファイルが記録と違います）。何も変更していません。"};
                }
            }
            restored.emplace(file.name, restoration);
        }
    }
    std::vector<Restoration> list;
    for (auto& [name, restoration] : restored) {
        list.push_back(std::move(restoration));
    }
    return list;
}

}  // namespace

HistoryOperation::HistoryOperation(fs::path folder, std::u32string name, Kept kept) {
    if (open_operation) {
        return;
    }
    outermost_ = true;
    open_operation.emplace();
    open_operation->folder = std::move(folder);
    open_operation->name = std::move(name);
    open_operation->kept = kept == Kept::yes;
    open_operation->when = now_text();
}

HistoryOperation::~HistoryOperation() {
    if (!outermost_) {
        return;
    }
    close_operation(*open_operation);
    open_operation.reset();
}

std::size_t history_entry_limit() {
    const char* text = std::getenv("TURVANE_HISTORY");
    if (text == nullptr || *text == '\0') {
        return kDefaultHistoryEntries;
    }
    char* end = nullptr;
    const unsigned long long limit = std::strtoull(text, &end, 10);
    return *end == '\0' ? static_cast<std::size_t>(limit) : kDefaultHistoryEntries;
}

Outcome keep_replaced_files(const std::vector<ReplacedFile>& files) {
    if (!open_operation || !open_operation->kept || open_operation->in_hook ||
        history_entry_limit() == 0) {
        return success();
    }
    OpenOperation& operation = *open_operation;
    operation.in_hook = true;
    const auto refuse = [&](const std::string& name) {
        operation.in_hook = false;
        return Failure{U"履歴に " + from_utf8(name) + U" を保存できません。"};
    };
    bool added = false;
    for (const ReplacedFile& file : files) {
        if (!in_folder(file.named, operation.folder)) {
            continue;
        }
        const std::string name = utf8_of(file.named.filename());
        const std::optional<std::size_t> after =
            file.removed ? std::nullopt : std::optional<std::size_t>(file.lines);
        const std::size_t after_size = file.removed ? 0 : file.size;
        const auto known = std::find_if(operation.files.begin(), operation.files.end(),
                                        [&](const HistoryFile& kept) { return kept.name == name; });
        if (known != operation.files.end()) {
            // The entry keeps the version from before the operation.
            known->after = after;
            known->after_size = after_size;
            continue;
        }
        if (operation.number == 0) {
            operation.number = next_number(operation.folder);
            std::error_code ec;
            fs::create_directories(saved_folder(operation.folder, operation.number), ec);
            if (ec) {
                operation.number = 0;
                return refuse(name);
            }
        }
        std::optional<std::size_t> before;
        std::optional<KeptCheck> kept;
        std::error_code ec;
        if (fs::is_regular_file(file.target, ec)) {
            const fs::path saved = saved_folder(operation.folder, operation.number) / name;
            const auto old = read_bytes(file.target);
            if (!old || !save_old_version(file.target, saved)) {
                return refuse(name);
            }
            before = count_lines(*old);
            kept = KeptCheck{old->size(), checksum_of(*old)};
        }
        operation.files.push_back(HistoryFile{name, before, after, after_size, kept});
        added = true;
    }
    // The description names every file saved before any of them is replaced, so that the entry
    // can take back whatever part of the operation lands.
    if (added && !write_description(operation.folder, operation.number, operation.when,
                                    operation.name, operation.files, true)
                      .ok()) {
        return refuse(operation.files.back().name);
    }
    operation.in_hook = false;
    return success();
}

void recover_history(const fs::path& folder) {
    const fs::path history = history_folder(folder);
    std::error_code ec;
    if (!fs::is_directory(history, ec)) {
        return;
    }
    // A folder above every description is what a crash left before its description was written;
    // one below the newest lost its description otherwise, and stays for the listing to report.
    const std::vector<int> described = entry_numbers(folder);
    const int newest = described.empty() ? 0 : described.back();
    std::vector<fs::path> leftovers;
    for (const auto& item : fs::directory_iterator(history, ec)) {
        const std::string name = utf8_of(item.path().filename());
        const int number = entry_number_of(name);
        std::error_code status_error;
        const bool half_made = item.is_directory(status_error) && !item.is_symlink(status_error) &&
                               number > newest && !name.ends_with(".txt");
        if (half_made) {
            leftovers.push_back(item.path());
        }
    }
    for (const fs::path& leftover : leftovers) {
        fs::remove_all(leftover, ec);
    }
    if (described.empty()) {
        return;
    }
    const auto bytes = read_bytes(description_path(folder, newest));
    const auto kept = bytes ? parse_description(*bytes) : std::nullopt;
    if (!kept || !kept->open) {
        return;
    }
    // The operation was killed: only what landed stays in its entry. A description that cannot be
    // closed now stays open, and the next start tries again.
    std::vector<HistoryFile> files = kept->entry.files;
    match_folder(folder, newest, files, true);
    if (files.empty()) {
        remove_entry(folder, newest);
    } else if (!write_description(folder, newest, kept->entry.when, kept->entry.operation, files,
                                  false)) {
        return;
    }
}

std::vector<HistoryEntry> read_history(const fs::path& folder) {
    std::vector<HistoryEntry> entries;
    std::vector<int> numbers = entry_numbers(folder);
    // A folder of kept files below the newest description without its own description: an entry
    // whose description was lost, which an undo reaching it must not pass over.
    const std::set<int> described(numbers.begin(), numbers.end());
    std::set<int> undescribed;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(history_folder(folder), ec)) {
        const std::string name = utf8_of(item.path().filename());
        const int number = entry_number_of(name);
        if (number > 0 && !name.ends_with(".txt") && !described.contains(number) &&
            !described.empty() && number < *described.rbegin()) {
            undescribed.insert(number);
            numbers.push_back(number);
        }
    }
    std::sort(numbers.begin(), numbers.end());
    std::reverse(numbers.begin(), numbers.end());
    for (int number : numbers) {
        if (undescribed.contains(number)) {
            HistoryEntry entry;
            entry.number = number;
            entry.damage = U"説明のファイルがありません";
            entries.push_back(std::move(entry));
            continue;
        }
        const auto bytes = read_bytes(description_path(folder, number));
        const auto kept = bytes ? parse_description(*bytes) : std::nullopt;
        std::optional<HistoryEntry> entry =
            kept ? std::optional<HistoryEntry>(kept->entry) : std::nullopt;
        if (!entry) {
            entry = HistoryEntry{};
            entry->damage = U"内容が読めません";
        }
        entry->number = number;
        for (const HistoryFile& file : entry->files) {
            std::error_code status_error;
            if (file.before && entry->damage.empty() &&
                !fs::is_regular_file(saved_folder(folder, number) / file.name, status_error)) {
                entry->damage = from_utf8(file.name) + U" がありません";
            }
        }
        entries.push_back(std::move(*entry));
    }
    return entries;
}

Result<std::vector<UndoChange>> plan_undo(const fs::path& folder, int number) {
    auto restored = restorations(folder, number);
    if (!restored) {
        return Failure{restored.message()};
    }
    std::vector<UndoChange> changes;
    for (const Restoration& restoration : *restored) {
        const auto now = read_bytes(folder / restoration.name);
        changes.push_back(UndoChange{
            restoration.name, now ? std::optional<std::size_t>(count_lines(*now)) : std::nullopt,
            restoration.lines});
    }
    return changes;
}

std::u32string change_text(const std::string& name, const std::optional<std::size_t>& from,
                           const std::optional<std::size_t>& to) {
    const auto records = [](const std::optional<std::size_t>& lines) {
        return lines ? from_utf8(std::to_string(*lines)) + U" 件" : std::u32string(U"なし");
    };
    return from_utf8(name) + U"  " + records(from) + U" → " + records(to);
}

Outcome undo_history(const fs::path& folder, int number) {
    auto restored = restorations(folder, number);
    if (!restored) {
        return Failure{restored.message()};
    }
    FolderCommit commit(folder);
    for (const Restoration& restoration : *restored) {
        const fs::path path = folder / restoration.name;
        if (restoration.saved) {
            const auto bytes = read_bytes(*restoration.saved);
            if (!bytes) {
                return Failure{U"履歴 " + from_utf8(std::to_string(number)) + U" の " +
                               from_utf8(restoration.name) + U" が読めません。"};
            }
            // A failure is kept by the commit, which gives it.
            static_cast<void>(commit.stage(path, *bytes));
        } else if (std::error_code ec; fs::exists(fs::symlink_status(path, ec))) {
            static_cast<void>(commit.stage_removal(path));
        }
    }
    return commit.commit();
}

}  // namespace turvane::base
