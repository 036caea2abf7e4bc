// Replacing files whole, all or nothing: FolderCommit stages the new text of each file in a
// temporary file beside it, then renames them over their targets together. With more than one
// file a commit record (TURVANE.CMT) in the data folder names the pending renames while they run,
// so that a crash leaves either every file old or, once the next start has finished the record,
// every file new. The temporaries are hidden files named ".turvane-tmp-NAME.XXXXXX" beside their
// targets; no other file is ever taken for one.
//
// A target that is a symbolic link keeps being one: the file it points to is replaced.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"

namespace turvane::base {

inline constexpr std::string_view kCommitRecordName = "TURVANE.CMT";
inline constexpr std::string_view kTemporaryPrefix = ".turvane-tmp-";

// ".turvane-tmp-UDATA.BAS.a1B2c3": the name of a save's temporary file.
bool is_temporary_file_name(std::string_view name);

class FolderCommit {
  public:
    // The commit record, when one is needed, goes into `folder` (the data folder).
    explicit FolderCommit(std::filesystem::path folder);
    // A commit never made is undone: its temporaries are removed.
    ~FolderCommit();
    FolderCommit(const FolderCommit&) = delete;
    FolderCommit& operator=(const FolderCommit&) = delete;

    // Writes the new text of `target` into a synced temporary file. After a failure every later
    // stage is skipped and commit() gives the first failure, so an operation may stage all its
    // files and look at the outcome of commit() alone.
    // Every failure is tallied (base/refusal_tally) for the command line's exit status.
    Outcome stage(const std::filesystem::path& target, std::string_view bytes);
    // Removes `target` with the other files (an undo of the operation that created it).
    Outcome stage_removal(const std::filesystem::path& target);

    // Renames every staged file over its target, after the history kept the files replaced
    // (base/folder_history). On failure no target has changed, except when a
    // rename itself fails halfway: the record is then kept and the next start completes it.
    Outcome commit();

  private:
    struct Staged {
        std::filesystem::path named;   // the file as the program names it, for messages
        std::filesystem::path target;  // the file replaced: a link's target, not the link
        std::filesystem::path temporary;
        std::size_t size = 0;
        std::uint64_t checksum = 0;
        std::size_t lines = 0;
        bool removal = false;  // no temporary: the target goes
    };
    void discard();
    Outcome replace_staged();
    // Writes and syncs the commit record; the error, 0 when done.
    int write_record(const std::filesystem::path& record_file) const;

    std::filesystem::path folder_;
    std::vector<Staged> staged_;
    std::optional<Failure> failure_;
    bool done_ = false;
};

// At start-up, before anything is read: a commit record left by a crash is completed when every
// file it names is whole, else dropped; then every leftover temporary file of the folder (and of
// its sub-folders and the folders its links lead to) is removed. A record that names anything
// but files of the folder is refused, changing nothing. Only a process holding the folder's lock
// may call it.
[[nodiscard]] Outcome recover_interrupted_commit(const std::filesystem::path& folder);

// A check of a file's bytes (a staged file's, a kept file's), taken eight bytes at a step so that
// it costs little beside the write of a horse file.
std::uint64_t checksum_of(std::string_view bytes);

// Why a file could not be written or opened (an errno value), as the status line says it.
std::u32string error_reason(int error);

// After the user pressed キャンセル the operation under way writes nothing more: until
// release_writes, a commit that would replace a file of `folder` itself (the database files, not
// the history's or the prediction log's sub-folders) is refused and changes nothing.
void hold_writes(const std::filesystem::path& folder);
void release_writes();
inline constexpr char32_t kCancelledMessage[] = U"キャンセルしました。ファイルは変更していません。";

// Test hook: when set, every file write fails after this many bytes, as on a full disk.
void simulate_write_failure_after(std::optional<std::size_t> bytes);

}  // namespace turvane::base
