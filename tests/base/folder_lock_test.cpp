// FolderLock: one writer per data folder, the holder named in the refusal, and a lock file left by
// a program that is gone never in the way.
#include <gtest/gtest.h>

#include <string>

#include "base/cp932.hpp"
#include "base/folder_lock.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "support/temp_folder.hpp"

namespace turvane::base {
namespace {

// Both takes run in this process, so the holder's process number in the refusal is this test's
// own.
TEST(FolderLock, ASecondWriterIsToldWhoHoldsTheFolderAndSinceWhen) {
    test_support::TempFolder folder;
    const DataFolder data(folder.path());
    {
        const auto first = FolderLock::take(data, "turvane-cli import");
        ASSERT_TRUE(first.ok());
        ASSERT_TRUE(first->held());

        const auto second = FolderLock::take(data, "turvane");
        ASSERT_FALSE(second.ok());
        const std::u32string head = U"データフォルダ " + from_utf8(utf8_of(folder.path())) +
                                    U" は、ほかのプログラム（turvane-cli import、プロセス番号 " +
                                    from_utf8(std::to_string(platform::process_id())) + U"）が ";
        const std::u32string since = U"2026-12-13 19:55:41";
        const std::u32string tail =
            U" から使用中です。そのプログラムを終了してから、やり直してください。";
        const std::u32string& message = second.message();
        // The head and tail are compared exactly. The time between them is checked only by its
        // width, the nineteen characters of since, because it is the moment the first lock was
        // taken.
        ASSERT_EQ(message.size(), head.size() + since.size() + tail.size()) << to_utf8(message);
        EXPECT_EQ(message.substr(0, head.size()), head);
        EXPECT_EQ(message.substr(message.size() - tail.size()), tail);
    }
    // Once the first has ended, the folder is free again.
    EXPECT_TRUE(FolderLock::take(data, "turvane")->held());
}

TEST(FolderLock, ALockFileLeftByAProgramThatIsGoneDoesNotBlock) {
    test_support::TempFolder folder;
    // The lock file holds three lines, pid, program and since. Taking the folder over it must
    // succeed and rewrite the file for the new holder.
    folder.write("TURVANE.LCK", "pid 999999999\nprogram turvane\nsince 2009-12-20 09:30:00\n");
    const auto lock = FolderLock::take(DataFolder(folder.path()), "turvane-cli recompute");
    ASSERT_TRUE(lock.ok());
    EXPECT_TRUE(lock->held());
    // rfind with position 0 is a prefix test: the new pid and program must open the file, and the
    // time after "since " is left unchecked.
    EXPECT_EQ(folder.read("TURVANE.LCK")
                  .rfind("pid " + std::to_string(platform::process_id()) +
                             "\nprogram turvane-cli recompute\nsince ",
                         0),
              0u);
}

// A folder that does not exist gives a successful take whose lock is not held, so a caller can go
// on without a refusal.
TEST(FolderLock, AFolderThatIsNotThereHoldsNoLockAndRefusesNothing) {
    test_support::TempFolder folder;
    const auto lock = FolderLock::take(DataFolder(folder / "missing"), "turvane");
    ASSERT_TRUE(lock.ok());
    EXPECT_FALSE(lock->held());
}

}  // namespace
}  // namespace turvane::base
