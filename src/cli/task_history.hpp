// turvane-cli history and undo: the entries of the data folder's history, and taking back the
// changes from one entry on.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr char kHistoryUsage[] =
    "  history [--data DIR]\n"
    "      list the history of the data folder, newest first: each operation that changed\n"
    "      it, when, and its files with their records before -> after\n"
    "  undo [ENTRY] [--data DIR]\n"
    "      put the folder back as it was before ENTRY (default: the newest) and every later\n"
    "      entry; the undo is itself an entry, so it can be undone\n";

// The arguments after "history". Returns the exit code: 0, or 2 for unusable arguments.
int history_command(int argc, char** argv, std::ostream& out, std::ostream& err);

// The arguments after "undo". Returns the exit code: 0; 1 when the entry is missing or damaged
// or the files cannot be written; 2 for unusable arguments; 3 when another program holds the
// folder.
int undo_command(int argc, char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
