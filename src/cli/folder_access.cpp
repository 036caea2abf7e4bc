/*
 * Opens the data folder for a command: a writer takes the folder's lock and finishes a save a
 * crash left half done, while a reader is only told that such a save is pending.
 */
#include "cli/folder_access.hpp"

#include <ostream>

#include "base/cp932.hpp"
#include "base/folder_commit.hpp"

namespace turvane::cli {

std::optional<base::FolderLock> open_for_writing(const base::DataFolder& data,
                                                 std::string_view command, std::ostream& err) {
    auto lock = base::FolderLock::take(data, command);
    if (!lock) {
        err << "turvane-cli: " << base::to_utf8(lock.message()) << '\n';
        return std::nullopt;
    }
    if (lock->held()) {
        // Recovery runs only while the lock reports held; when recovery is refused, the message is
        // printed and the command gets no lock.
        if (const auto recovered = base::recover_interrupted_commit(data.directory()); !recovered) {
            err << "turvane-cli: " << base::to_utf8(recovered.message()) << '\n';
            return std::nullopt;
        }
    }
    return std::move(*lock);
}

void open_for_reading(const base::DataFolder& data, std::ostream& err) {
    if (data.exists(base::kCommitRecordName)) {
        err << "turvane-cli: note: a save was interrupted and is not finished yet; the next "
               "command that writes finishes it\n";
    }
}

}  // namespace turvane::cli
