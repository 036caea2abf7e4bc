// The history of the data folder: every operation that commits a change to the database keeps
// the files it replaces in DATA/history/, one entry per operation, so that any change can be
// taken back. An entry is a description NNNNNN.txt (UTF-8: when, which operation, and for each
// file its records before and after) and a folder NNNNNN/ holding the replaced files, each a hard
// link to the old file made before the new one is renamed over it (a copy where links fail). A
// file the operation created is described as such and holds no saved file.
//
// The operation is named by whoever starts it (a button press, a turvane-cli command) with a
// HistoryOperation; FolderCommit tells the history what it is about to replace, before its
// renames. Files of sub-folders (the prediction log) and the lock and commit record are left out.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/result.hpp"

namespace turvane::base {

inline constexpr std::string_view kHistoryFolderName = "history";
// Entries kept unless $TURVANE_HISTORY says otherwise (0 keeps none), and the most bytes of saved
// files they may hold together.
inline constexpr std::size_t kDefaultHistoryEntries = 20;
inline constexpr std::uintmax_t kHistoryByteLimit = 500ULL * 1000 * 1000;

// One operation while it runs: every commit into `folder` made meanwhile goes into one entry,
// closed (and the oldest entries pruned) when the outermost operation ends. An operation started
// inside another joins it. An unrecorded one keeps everything it does out of the history.
class HistoryOperation {
  public:
    enum class Kept { yes, no };
    HistoryOperation(std::filesystem::path folder, std::u32string name, Kept kept = Kept::yes);
    ~HistoryOperation();
    HistoryOperation(const HistoryOperation&) = delete;
    HistoryOperation& operator=(const HistoryOperation&) = delete;

  private:
    bool outermost_ = false;
};

// A file a commit is about to replace (or remove), as FolderCommit tells the history.
struct ReplacedFile {
    std::filesystem::path named;   // as the program names it
    std::filesystem::path target;  // the file replaced: a link's target
    bool removed = false;
    std::size_t lines = 0;  // records of the new text
    std::size_t size = 0;   // bytes of the new text
};

// Keeps the old versions of the files before the renames; a failure refuses the commit, so that
// no change is made that the history could not take back.
[[nodiscard]] Outcome keep_replaced_files(const std::vector<ReplacedFile>& files);

// At start-up, under the folder's lock, after an interrupted commit was finished or dropped:
// removes what a crash left half made (the temporaries, and a newest entry's folder whose
// description was never written) and corrects the newest entry to what the folder holds. An older
// entry that lacks a part is damage, reported by read_history and never removed here.
void recover_history(const std::filesystem::path& folder);

// The entries to keep: $TURVANE_HISTORY, else the default.
std::size_t history_entry_limit();

// The size and checksum (base/folder_commit's) of a kept file, which an undo checks before it
// trusts the file; entries written before the check was kept have none.
struct KeptCheck {
    std::size_t size = 0;
    std::uint64_t checksum = 0;
    bool operator==(const KeptCheck&) const = default;
};

struct HistoryFile {
    std::string name;
    std::optional<std::size_t> before;  // records before; none when the operation created it
    std::optional<std::size_t> after;   // records after; none when it removed it
    std::size_t after_size = 0;
    std::optional<KeptCheck> kept;  // of the kept file, when there is one
};

struct HistoryEntry {
    int number = 0;
    std::string when;  // "YYYY-MM-DD HH:MM:SS", local time
    std::u32string operation;
    std::vector<HistoryFile> files;
    std::u32string damage;  // why the entry cannot be used; empty when whole
};

// Every entry, newest first.
std::vector<HistoryEntry> read_history(const std::filesystem::path& folder);

// What an undo of entry `number` changes: each file with its records now and after the undo
// (none: absent).
struct UndoChange {
    std::string name;
    std::optional<std::size_t> lines_now;
    std::optional<std::size_t> lines_back;
};
Result<std::vector<UndoChange>> plan_undo(const std::filesystem::path& folder, int number);

// "UDATA.BAS  4700 件 → 4712 件", "なし" for a file that is not there: a file's change as the
// listing and the undo's confirmation say it.
std::u32string change_text(const std::string& name, const std::optional<std::size_t>& from,
                           const std::optional<std::size_t>& to);

// Puts the folder back as it was before entry `number` and every later one, as one commit; the
// caller names it with a HistoryOperation, so that the undo is an entry of its own.
[[nodiscard]] Outcome undo_history(const std::filesystem::path& folder, int number);

}  // namespace turvane::base
