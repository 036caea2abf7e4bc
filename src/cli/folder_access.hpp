// How a command opens the data folder: one that may write holds the folder's lock for its whole
// run and first finishes a save a crash interrupted; one that only reads takes no lock.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "base/data_folder.hpp"
#include "base/folder_lock.hpp"
#include "cli/exit_status.hpp"

namespace turvane::cli {

// The folder's lock for `command` ("turvane-cli import"), after a save left half done by a crash
// is finished; nothing when the lock cannot be taken (another program holds the folder, the lock
// file is not the program's) or the save left half done is refused (the message is printed to
// `err`, and nothing was written).
std::optional<base::FolderLock> open_for_writing(const base::DataFolder& data,
                                                 std::string_view command, std::ostream& err);

// For a command that only reads: it takes no lock, so that it never stands in a writer's way, and
// leaves a save a crash interrupted to the next writer, saying so on `err`.
void open_for_reading(const base::DataFolder& data, std::ostream& err);

}  // namespace turvane::cli
