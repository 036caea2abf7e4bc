/*
 * Implements the platform interface on Windows with C runtime descriptors over Win32 handles:
 * files open through _wsopen_s with wide paths, and calls needing a handle reach it through
 * _get_osfhandle. Win32 errors pass through errno_of so callers see the errno values they know.
 * The folder lock locks one far byte with LockFileEx and moves its text through explicit offsets,
 * while environment and arguments convert wide text to UTF-8.
 */
#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <random>

#include "base/path_text.hpp"
#include "base/platform.hpp"

namespace turvane::base::platform {

namespace fs = std::filesystem;

namespace {

// A Windows system error as the errno value the messages know.
int errno_of(DWORD error) {
    switch (error) {
        case ERROR_DISK_FULL:
        case ERROR_HANDLE_DISK_FULL:
            return ENOSPC;
        case ERROR_ACCESS_DENIED:
        case ERROR_SHARING_VIOLATION:
        case ERROR_LOCK_VIOLATION:
            return EACCES;
        case ERROR_WRITE_PROTECT:
            return EROFS;
        case ERROR_FILE_NOT_FOUND:
        case ERROR_PATH_NOT_FOUND:
        case ERROR_INVALID_DRIVE:
            return ENOENT;
        case ERROR_DIRECTORY:
            return ENOTDIR;
        case ERROR_ALREADY_EXISTS:
        case ERROR_FILE_EXISTS:
            return EEXIST;
        default:
            // Any error not listed becomes EIO.
            return EIO;
    }
}

HANDLE handle_of(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

int open_file(const fs::path& path, int flags) {
    int fd = -1;
    // _SH_DENYNO lets other programs open the file meanwhile; _wsopen_s gives its error back
    // instead of setting errno, so it is copied there.
    const errno_t error = ::_wsopen_s(&fd, path.c_str(), flags | _O_BINARY | _O_NOINHERIT,
                                      _SH_DENYNO, _S_IREAD | _S_IWRITE);
    if (error != 0) {
        errno = error;
        return -1;
    }
    return fd;
}

std::string utf8_text(const wchar_t* text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    // With length -1 the size counts the closing null: L"ab" gives 3, and 1 or 0 means empty text
    // or a failed conversion; the resize drops the null.
    if (size <= 1) {
        return {};
    }
    std::string out(static_cast<std::size_t>(size), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, text, -1, out.data(), size, nullptr, nullptr);
    out.resize(static_cast<std::size_t>(size - 1));
    return out;
}

}  // namespace

int open_for_reading(const fs::path& path) {
    return open_file(path, _O_RDONLY);
}

int open_for_writing(const fs::path& path) {
    return open_file(path, _O_WRONLY | _O_CREAT | _O_TRUNC);
}

int create_temporary(fs::path& pattern) {
    // Seeded once per process from random_device, the process number shifted into the high half
    // and the tick count, so two processes starting together draw different names.
    static std::mt19937_64 random{std::random_device{}() ^
                                  static_cast<std::uint64_t>(::GetCurrentProcessId()) << 32 ^
                                  ::GetTickCount64()};
    constexpr std::wstring_view kLetters =
        L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::wstring name = pattern.native();
    if (name.size() < 6) {
        errno = EINVAL;
        return -1;
    }
    for (int attempt = 0; attempt < 100; ++attempt) {
        // The last six characters are replaced whatever they are; a name already taken gets up to
        // 100 tries before EEXIST is given back, and any other error ends at once.
        for (std::size_t i = name.size() - 6; i < name.size(); ++i) {
            name[i] = kLetters[random() % kLetters.size()];
        }
        const int fd = open_file(name, _O_RDWR | _O_CREAT | _O_EXCL);
        if (fd >= 0) {
            pattern = name;
            return fd;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

long read_some(int fd, char* into, std::size_t size) {
    // Each call moves at most 1U << 30 bytes (1 073 741 824), so the count fits the runtime's
    // unsigned argument and its int result.
    return ::_read(fd, into, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
}

long write_some(int fd, const char* from, std::size_t size) {
    return ::_write(fd, from, static_cast<unsigned>(std::min<std::size_t>(size, 1U << 30)));
}

std::optional<std::size_t> regular_file_size(int fd) {
    struct _stat64 status {};
    if (::_fstat64(fd, &status) != 0 || (status.st_mode & _S_IFREG) == 0) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(status.st_size);
}

int sync_file(int fd) {
    return ::FlushFileBuffers(handle_of(fd)) ? 0 : errno_of(::GetLastError());
}

int close_file(int fd) {
    return ::_close(fd) == 0 ? 0 : errno;
}

int replace_file(const fs::path& from, const fs::path& to) {
    // MOVEFILE_WRITE_THROUGH returns only once the move is on disk, which is why sync_folder has
    // nothing to do here.
    if (::MoveFileExW(from.c_str(), to.c_str(),
                      MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        return 0;
    }
    return errno_of(::GetLastError());
}

void remove_file(const fs::path& path) {
    ::DeleteFileW(path.c_str());
}

void sync_folder(const fs::path&) {}

// Nothing is copied: the temporary keeps the permissions it was created with.
void give_permissions(const fs::path&, const fs::path&) {}

int open_lock_file(const fs::path& path, bool& writable) {
    writable = true;
    int fd = open_file(path, _O_RDWR | _O_CREAT);
    // Only a refused access falls back to a read-only descriptor, with `writable` false; any other
    // failure is returned.
    if (fd < 0 && errno == EACCES) {
        fd = open_file(path, _O_RDONLY);
        writable = false;
    }
    return fd;
}

std::size_t link_count(int fd) {
    BY_HANDLE_FILE_INFORMATION information{};
    return ::GetFileInformationByHandle(handle_of(fd), &information)
               ? static_cast<std::size_t>(information.nNumberOfLinks)
               : 0;
}

// The lock covers a byte far past the file's text, so that reading the text is never refused.
LockOutcome lock_file(int fd) {
    OVERLAPPED at{};
    // One byte is locked, at offset 0x7FFFFFFF00000000.
    at.OffsetHigh = 0x7FFFFFFF;
    if (::LockFileEx(handle_of(fd), LOCKFILE_EXCLUSIVE_LOCK | LOCKFILE_FAIL_IMMEDIATELY, 0, 1, 0,
                     &at)) {
        return LockOutcome::taken;
    }
    const DWORD error = ::GetLastError();
    // ERROR_IO_PENDING is taken as held elsewhere too; any other error means the disk offers no
    // locks.
    return error == ERROR_LOCK_VIOLATION || error == ERROR_IO_PENDING ? LockOutcome::held_elsewhere
                                                                      : LockOutcome::unsupported;
}

std::string read_start(int fd, std::size_t most) {
    std::string text(most, '\0');
    // A zeroed OVERLAPPED reads from offset 0 whatever the descriptor's position; a failed read
    // gives empty text.
    OVERLAPPED at{};
    DWORD n = 0;
    if (!::ReadFile(handle_of(fd), text.data(), static_cast<DWORD>(text.size()), &n, &at)) {
        n = 0;
    }
    text.resize(n);
    return text;
}

void rewrite(int fd, std::string_view text) {
    // The file is emptied first and the text written at offset 0 only if that worked; the count
    // written is not checked.
    if (::_chsize_s(fd, 0) == 0) {
        OVERLAPPED at{};
        DWORD n = 0;
        ::WriteFile(handle_of(fd), text.data(), static_cast<DWORD>(text.size()), &n, &at);
    }
}

bool file_names_ignore_case() {
    return true;
}

long process_id() {
    return static_cast<long>(::GetCurrentProcessId());
}

void end_at_once() {
    ::TerminateProcess(::GetCurrentProcess(), 137);
    // _Exit runs only if TerminateProcess returned.
    std::_Exit(137);
}

std::tm local_time(std::time_t time) {
    std::tm local{};
    ::localtime_s(&local, &time);
    return local;
}

std::optional<std::string> environment(const char* name) {
    const std::wstring wide_name = fs::path(name).native();
    const wchar_t* value = ::_wgetenv(wide_name.c_str());
    if (value == nullptr || *value == L'\0') {
        return std::nullopt;
    }
    return utf8_text(value);
}

void set_environment(const char* name, const std::optional<std::string>& value) {
    const std::wstring wide_name = fs::path(name).native();
    // With no value the variable gets an empty one, which _wputenv_s takes as removing it.
    const std::wstring wide_value = value ? path_from_utf8(*value).native() : std::wstring();
    ::_wputenv_s(wide_name.c_str(), wide_value.c_str());
}

// Where the program's users keep the folder, C:\TURVA, when it is there; else one in the
// user's own folder.
fs::path default_data_folder() {
    const fs::path usual = L"C:\\TURVA";
    std::error_code ec;
    if (fs::is_directory(usual, ec)) {
        return usual;
    }
    const wchar_t* profile = ::_wgetenv(L"USERPROFILE");
    // An unset or empty USERPROFILE puts the folder under the current one.
    return fs::path(profile != nullptr && *profile != L'\0' ? profile : L".") / L"TURVA";
}

std::vector<std::string> arguments(int argc, char** argv) {
    int count = 0;
    wchar_t** words = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    // The wide words are used only when they match argc one for one; else argv is taken as it
    // stands.
    if (words == nullptr || count != argc) {
        if (words != nullptr) {
            ::LocalFree(words);
        }
        return std::vector<std::string>(argv, argv + argc);
    }
    std::vector<std::string> out;
    for (int i = 0; i < count; ++i) {
        out.push_back(utf8_text(words[i]));
    }
    ::LocalFree(words);
    return out;
}

// Only output gets the UTF-8 code page; binary mode on all three streams keeps the runtime from
// turning \n into \r\n.
void set_up_console() {
    ::SetConsoleOutputCP(CP_UTF8);
    ::_setmode(::_fileno(stdin), _O_BINARY);
    ::_setmode(::_fileno(stdout), _O_BINARY);
    ::_setmode(::_fileno(stderr), _O_BINARY);
}

}  // namespace turvane::base::platform
