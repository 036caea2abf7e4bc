// The exit status of turvane-cli, the same for every command, so that a scheduled run can tell a
// finished one from one that failed however it failed.
#pragma once

#include <iosfwd>

namespace turvane::cli {

inline constexpr int kExitDone = 0;
// The operation stopped: a step refused the input, or it could not go on.
inline constexpr int kExitRefused = 1;
// The command line or the script is wrong.
inline constexpr int kExitUsage = 2;
// The data folder cannot be locked (another program writes to it, or the lock file is not the
// program's), or a save left half done in it was refused; nothing was written.
inline constexpr int kFolderInUse = 3;
// A file could not be written or a database file could not be read, though the command ran on.
inline constexpr int kExitFileFailed = 4;
// A script ran out of answers at a prompt; the session ended there.
inline constexpr int kOutOfAnswers = 5;

// The status text of --help.
inline constexpr char kExitStatusUsage[] =
    "\n"
    "exit status:\n"
    "  0  done\n"
    "  1  the operation stopped: a step refused its input or could not go on\n"
    "  2  the command line or the script is wrong\n"
    "  3  the data folder cannot be locked (another program holds it, or its lock file is not\n"
    "     the program's) or a save a crash left half done was refused; nothing was written\n"
    "  4  a file could not be written or a database file could not be read (the first such\n"
    "     message is printed)\n"
    "  5  a script ran out of answers at a prompt; the session ended there\n";

// The command's own code, or kExitFileFailed when it ran to its end though a save failed or a
// database file was refused meanwhile (the first such message printed to `err`).
int exit_status(int code, std::ostream& err);

}  // namespace turvane::cli
