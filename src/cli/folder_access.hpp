// How a command opens the data folder: one that may write holds the folder's lock for its whole
// run and first finishes a save a crash interrupted; one that only reads takes no lock.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "base/data_folder.hpp"
#include "base/folder_lock.hpp"

namespace turvane::cli {

// The exit code of a command refused because another program writes to the folder.
inline constexpr int kFolderInUse = 3;

// The folder's lock for `command` ("turvane-cli import"), after a save left half done by a crash
// is finished; nothing when another program holds the folder (the message is printed to `err`).
std::optional<base::FolderLock> open_for_writing(const base::DataFolder& data,
                                                 std::string_view command, std::ostream& err);

// For a command that only reads: a save left half done is finished when no other program holds
// the folder (one that does has finished it when it started).
void open_for_reading(const base::DataFolder& data);

}  // namespace turvane::cli
