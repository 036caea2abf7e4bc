// Test hook for fault injection: every file call a save or an undo makes (creating, writing and
// syncing a file, renaming, removing, linking, syncing a folder) first asks file_call(), which
// counts it and, at the call a test chose, fails it with an error or ends the process there as a
// power cut would. Without a fault injected it only counts.
#pragma once

#include <optional>

namespace turvane::base {

enum class FileCall { create, write, sync, rename, remove, link, sync_folder };

struct FileFault {
    long at = 0;        // the call, counted from 1 after the injection
    int error = 0;      // the errno value it fails with
    bool kill = false;  // ends the process at the call instead
};

// Sets (or clears) the fault and starts the count again.
void inject_file_fault(std::optional<FileFault> fault);
// The calls counted since the last injection.
long file_calls_counted();

// 0 to make the call, else the error to fail it with.
int file_call(FileCall call);

}  // namespace turvane::base
