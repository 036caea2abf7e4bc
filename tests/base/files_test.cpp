/*
 * Lines are split and written as CP932 with CR LF, a write that fails midway leaves the old file
 * and no temporary, and a DataFolder resolves program-style paths inside its directory whatever
 * their case. The folder is chosen from an option, the environment or the home folder, and
 * messages are rewritten to name it; the calendar helpers are checked last.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"

namespace turvane::base {
namespace {

namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The seed and test name make each test's folder its own; removing it first clears what an
        // earlier, interrupted run left.
        dir_ =
            fs::temp_directory_path() /
            ("turvane-files-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        // The simulated failure is cleared so it cannot reach the next test's writes.
        simulate_write_failure_after(std::nullopt);
        fs::remove_all(dir_);
    }
    fs::path dir_;
};

TEST_F(FilesTest, LinesEndInCrLfLfOrNothing) {
    EXPECT_EQ(split_lines("a\r\nb\nc"), (std::vector<std::string>{"a", "b", "c"}));
    // A final line end adds no empty line: two line ends give two lines, not three.
    EXPECT_EQ(split_lines("a\r\n\r\n"), (std::vector<std::string>{"a", ""}));
    EXPECT_TRUE(split_lines("").empty());
    // A carriage return alone does not end a line.
    EXPECT_EQ(split_lines("a\rb\r\n"), (std::vector<std::string>{"a\rb"}));
}

TEST_F(FilesTest, WrittenLinesReadBackWithCrLfAndShiftJis) {
    const fs::path file = dir_ / "UDATA.BAS";
    // Every line, the last included, is followed by CR LF, and trailing spaces are kept.
    ASSERT_TRUE(write_lines(file, {U"アレ  ", U"", U"ABC"}).ok());
    EXPECT_EQ(*read_bytes(file), "\x83\x41\x83\x8C  \r\n\r\nABC\r\n");
    EXPECT_EQ(*read_lines(file), (std::vector<Text>{U"アレ  ", U"", U"ABC"}));
    // A missing file gives no value at all, not an empty list of lines.
    EXPECT_FALSE(read_lines(dir_ / "missing").has_value());
}

TEST_F(FilesTest, AWriteThatFailsMidwayLeavesTheOldFileIntact) {
    const fs::path file = dir_ / "CD01.BAS";
    ASSERT_TRUE(write_bytes_atomic(file, "old contents\r\n").ok());
    // Writing fails after 5 bytes, midway through the new content; the message names the file, the
    // old bytes stand, and only one entry is left in the folder, so the temporary was removed.
    simulate_write_failure_after(5);
    const Outcome failed = write_bytes_atomic(file, "new contents that never land\r\n");
    EXPECT_FALSE(failed.ok());
    EXPECT_NE(failed.message().find(U"CD01.BAS"), std::u32string::npos);
    EXPECT_EQ(*read_bytes(file), "old contents\r\n");
    // No temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 1);
}

TEST_F(FilesTest, DataFolderMatchesNamesWhateverTheirCaseOrDriveForm) {
    ASSERT_TRUE(write_bytes_atomic(dir_ / "UDATA.bas", "x").ok());
    fs::create_directories(dir_ / "Picture");
    ASSERT_TRUE(write_bytes_atomic(dir_ / "Picture" / "horse.JPG", "x").ok());
    const DataFolder folder(dir_);
    EXPECT_EQ(folder.path_of("UDATA.BAS"), dir_ / "UDATA.bas");
    // A drive letter and a leading \TURVA are dropped before the name is matched against the
    // directory without regard to case.
    EXPECT_EQ(folder.path_of("C:\\TURVA\\UDATA.bas"), dir_ / "UDATA.bas");
    EXPECT_EQ(folder.path_of("\\TURVA\\udata.bas"), dir_ / "UDATA.bas");
    EXPECT_EQ(folder.path_of("C:\\TURVA\\picture\\horse.jpg"), dir_ / "Picture" / "horse.JPG");
    EXPECT_EQ(folder.path_of("CD01.BAS"), dir_ / "CD01.BAS");
    // Parent steps do not climb out of the directory: the path lands inside it, and a name with no
    // file keeps the spelling it was given.
    EXPECT_EQ(folder.path_of("..\\..\\etc\\passwd"), dir_ / "etc" / "passwd");
    EXPECT_TRUE(folder.exists("C:\\TURVA\\UDATA.bas"));
    EXPECT_FALSE(folder.exists("CD01.bas"));
}

// The user's own folder is HOME on POSIX systems and USERPROFILE on Windows (where no C:\TURVA is
// there under the tests).
void set_home(const char* home) {
    // Both variables are set so the same test runs on POSIX and on Windows.
    platform::set_environment("HOME", home);
    platform::set_environment("USERPROFILE", home);
}

// An explicit option wins over TURVANE_DATA, which wins over TURVA under the home folder; passing
// nullopt unsets the variable.
TEST(DataFolderChoice, OptionThenEnvironmentThenHome) {
    platform::set_environment("TURVANE_DATA", "/from/env");
    EXPECT_EQ(DataFolder::choose(std::string("/from/option")), fs::path("/from/option"));
    EXPECT_EQ(DataFolder::choose(std::nullopt), fs::path("/from/env"));
    platform::set_environment("TURVANE_DATA", std::nullopt);
    set_home("/home/fan");
    EXPECT_EQ(DataFolder::choose(std::nullopt), fs::path("/home/fan/TURVA"));
}

// A message telling the user where to put a file names the folder the program reads: the
// program's own name for the default folder, the chosen directory for any other.
TEST(DataFolderChoice, MessagesNameTheFolderInUse) {
    set_home("/home/fan");
    const std::u32string message = U"CD01.bas を \\TURVA にセットして、やり直してください。";
    // The default folder, with or without a trailing slash, keeps \TURVA in the message; any other
    // folder puts its own path in its place.
    EXPECT_EQ(DataFolder("/home/fan/TURVA").in_message(message), message);
    EXPECT_EQ(DataFolder("/home/fan/TURVA/").in_message(message), message);
    EXPECT_EQ(DataFolder("/srv/race data").in_message(message),
              U"CD01.bas を /srv/race data にセットして、やり直してください。");
}

TEST(Calendar, DayArithmeticAndWeekdays) {
    EXPECT_EQ(add_days({2009, 12, 31}, 1), (CalendarDate{2010, 1, 1}));
    // 2024 is a leap year and 2100 is not; day_of_week counts 0 for Sunday up to 6 for Saturday.
    EXPECT_EQ(add_days({2024, 2, 28}, 1), (CalendarDate{2024, 2, 29}));
    EXPECT_EQ(day_of_week({2026, 12, 13}), 0);  // a Sunday
    EXPECT_EQ(day_of_week({2009, 12, 12}), 6);  // a Saturday
    EXPECT_EQ(days_in_month(2100, 2), 28);
    EXPECT_EQ(parse_iso_date("2009-12-12"), (CalendarDate{2009, 12, 12}));
    // Impossible dates and forms without hyphens give no date.
    EXPECT_FALSE(parse_iso_date("2009-02-30"));
    EXPECT_FALSE(parse_iso_date("20091212"));
    EXPECT_EQ(FixedClock({2026, 3, 1}).today(), (CalendarDate{2026, 3, 1}));
}

}  // namespace
}  // namespace turvane::base
