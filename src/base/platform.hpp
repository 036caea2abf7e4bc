// Everything the program does differently on POSIX systems and on Windows, in one place: files
// opened, synced and replaced, the folder lock, the process, the environment, the console and the
// default data folder. platform_posix.cpp or platform_windows.cpp implements it (the build picks
// one); no other file asks which system it runs on.
//
// Files are C library descriptors on both (-1 for none) and errors are errno values: the Windows
// side maps its system errors onto them, so that messages read the same.
#pragma once

#include <cerrno>
#include <cstddef>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace turvane::base::platform {

// A quota that is used up; Windows reports a full disk only, and the value is never an error.
#ifdef EDQUOT
inline constexpr int kQuotaExceeded = EDQUOT;
#else
inline constexpr int kQuotaExceeded = -2;
#endif

// Opened in binary mode, never inherited by child processes; -1 with errno on failure.
int open_for_reading(const std::filesystem::path& path);
int open_for_writing(const std::filesystem::path& path);  // created or emptied
// `pattern`'s name ends in "XXXXXX"; a new file of that name with the six characters chosen
// (letters and digits) is created, and the name given back in `pattern`.
int create_temporary(std::filesystem::path& pattern);

// The count of bytes moved, -1 with errno on failure.
long read_some(int fd, char* into, std::size_t size);
long write_some(int fd, const char* from, std::size_t size);
// The size of an open regular file, nothing for anything else.
std::optional<std::size_t> regular_file_size(int fd);
// 0 or the errno value.
int sync_file(int fd);
int close_file(int fd);

// Renames `from` over `to` in one step that either happens whole or not at all, written through
// to the disk; 0 or the errno value.
int replace_file(const std::filesystem::path& from, const std::filesystem::path& to);
void remove_file(const std::filesystem::path& path);
// Makes the names created, renamed or removed in a folder survive a power cut (Windows keeps them
// with the files' own write-through).
void sync_folder(const std::filesystem::path& folder);
// The temporary that replaces `target` gets its permissions, or a new file's when there is none.
void give_permissions(const std::filesystem::path& target, const std::filesystem::path& temporary);

// The folder lock: the lock file opened for reading and writing (created when missing), else for
// reading only (`writable` false), on which lock_file takes a lock the system drops when the
// process ends, however it ends. A link is never followed (-1 with ELOOP), and opening a special
// file never waits.
int open_lock_file(const std::filesystem::path& path, bool& writable);
// The names an open file has (hard links); 0 when unknown.
std::size_t link_count(int fd);
enum class LockOutcome { taken, held_elsewhere, unsupported };
LockOutcome lock_file(int fd);
// The first `most` bytes of an open file, and its text replaced whole, without moving anything
// else a reader may look at.
std::string read_start(int fd, std::size_t most);
void rewrite(int fd, std::string_view text);

// True where the file system itself matches names whatever their case (Windows): a name found
// there may still be spelt otherwise than the file.
bool file_names_ignore_case();

long process_id();
// Ends the process at once, as a power cut or kill -9 would: nothing is flushed or closed.
[[noreturn]] void end_at_once();
std::tm local_time(std::time_t time);

// An environment variable as UTF-8; nothing when unset or empty. set_environment with nothing
// removes the variable.
std::optional<std::string> environment(const char* name);
void set_environment(const char* name, const std::optional<std::string>& value);
// The folder the program uses when neither --data nor TURVANE_DATA names one.
std::filesystem::path default_data_folder();
// The command line as UTF-8 words, argv[0] first.
std::vector<std::string> arguments(int argc, char** argv);
// Prepares standard input and output for the program's bytes: UTF-8 on the console, and no line
// end translation, so that a transcript is the same bytes on every system.
void set_up_console();

}  // namespace turvane::base::platform
