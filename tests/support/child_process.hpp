// A program run as a child process, its output and errors caught in files, for the tests that run
// turvane-cli itself: POSIX spawn and wait status, or CreateProcessW and an exit code on Windows.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

extern char** environ;
#endif

namespace turvane::test_support {

struct ChildRun {
    bool exited = false;  // false when the child was killed
    int exit_code = -1;   // -1 when it was killed
    std::string out;
    std::string err;
};

// Runs `program` with the arguments (UTF-8), the environment variables given added to this
// process's own while it runs.
inline ChildRun run_child(const std::filesystem::path& program,
                          const std::vector<std::string>& args,
                          const std::filesystem::path& scratch,
                          const std::vector<std::pair<std::string, std::string>>& environment) {
    const std::filesystem::path out = scratch / "out.txt";
    const std::filesystem::path err = scratch / "err.txt";
    for (const auto& [name, value] : environment) {
        base::platform::set_environment(name.c_str(), value);
    }
    ChildRun run;
#ifdef _WIN32
    // Each argument quoted, a backslash run before a quote doubled, as the C library reads them.
    std::wstring command = L"\"" + program.native() + L"\"";
    for (const std::string& arg : args) {
        const std::wstring wide = base::path_from_utf8(arg).native();
        command += L" \"";
        std::size_t backslashes = 0;
        for (const wchar_t c : wide) {
            if (c == L'\\') {
                ++backslashes;
            } else {
                command.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
                backslashes = 0;
            }
            if (c != L'\\') {
                command += c;
            }
        }
        command.append(2 * backslashes, L'\\');
        command += L"\"";
    }
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto open_output = [&](const std::filesystem::path& file) {
        return ::CreateFileW(file.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                             &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = ::GetStdHandle(STD_INPUT_HANDLE);
    startup.hStdOutput = open_output(out);
    startup.hStdError = open_output(err);
    PROCESS_INFORMATION process{};
    const bool started = ::CreateProcessW(program.c_str(), command.data(), nullptr, nullptr, TRUE,
                                          0, nullptr, nullptr, &startup, &process);
    EXPECT_TRUE(started) << "CreateProcessW failed: " << ::GetLastError();
    if (started) {
        ::WaitForSingleObject(process.hProcess, INFINITE);
        DWORD code = 0;
        ::GetExitCodeProcess(process.hProcess, &code);
        ::CloseHandle(process.hThread);
        ::CloseHandle(process.hProcess);
        // The program ends itself at once with 137 where POSIX would send it SIGKILL.
        run.exited = code != 137;
        run.exit_code = run.exited ? static_cast<int>(code) : -1;
    }
    ::CloseHandle(startup.hStdOutput);
    ::CloseHandle(startup.hStdError);
#else
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    std::vector<std::string> argv_text = {program.string()};
    argv_text.insert(argv_text.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (std::string& arg : argv_text) {
        argv.push_back(arg.data());
    }
    argv.push_back(nullptr);
    pid_t pid = 0;
    int status = 0;
    EXPECT_EQ(posix_spawn(&pid, program.c_str(), &actions, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    EXPECT_EQ(::waitpid(pid, &status, 0), pid);
    run.exited = WIFEXITED(status);
    run.exit_code = run.exited ? WEXITSTATUS(status) : -1;
    EXPECT_TRUE(run.exited || (WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)) << status;
#endif
    for (const auto& [name, value] : environment) {
        base::platform::set_environment(name.c_str(), std::nullopt);
    }
    run.out = base::read_bytes(out).value_or("");
    run.err = base::read_bytes(err).value_or("");
    return run;
}

// Runs `body` in a forked copy of this process, which ends when `body` returns (or ends it) and
// runs no destructor of the parent's objects. False where the system has no fork (Windows): the
// caller skips that case.
inline bool run_forked(const std::function<void()>& body) {
#ifdef _WIN32
    (void)body;
    return false;
#else
    const pid_t child = ::fork();
    if (child == 0) {
        body();
        std::_Exit(0);
    }
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    return true;
#endif
}

}  // namespace turvane::test_support
