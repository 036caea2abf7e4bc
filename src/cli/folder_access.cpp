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
        base::recover_interrupted_commit(data.directory());
    }
    return std::move(*lock);
}

void open_for_reading(const base::DataFolder& data) {
    if (auto lock = base::FolderLock::take(data, "turvane-cli lookup"); lock && lock->held()) {
        base::recover_interrupted_commit(data.directory());
    }
}

}  // namespace turvane::cli
