// A demo folder made from a small season through the program's own imports: the same seed gives
// the same bytes in every file; the database it leaves is complete (computed headers, run
// indices, a course data row for every computed meeting day and course) and its overall indices
// order the horses much as their true abilities do; a folder holding files is refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include <unistd.h>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "course/calendar_file.hpp"
#include "course/course_data_file.hpp"
#include "demo/demo_folder.hpp"
#include "horsedb/horse_file.hpp"
#include "support/temp_folder.hpp"

namespace turvane::demo {
namespace {

namespace fs = std::filesystem;

DemoOptions small_options() {
    DemoOptions options;
    options.seed = 3;
    options.horses = 1000;
    options.months = 1;
    options.seeded_weeks = 1;
    return options;
}

std::map<std::string, std::string> folder_files(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        files[entry.path().filename().string()] = base::read_bytes(entry.path()).value_or("?");
    }
    return files;
}

class DemoFolder : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Each test may run in a process of its own, side by side with the others.
        folder_ = new fs::path(fs::temp_directory_path() /
                               ("turvane-DemoFolder-" + std::to_string(::getpid())));
        fs::remove_all(*folder_);
        auto made = make_demo_folder(*folder_, small_options());
        ASSERT_TRUE(made.ok()) << base::to_utf8(made.message());
        report_ = new DemoReport(*made);
    }
    static void TearDownTestSuite() {
        fs::remove_all(*folder_);
        delete folder_;
        delete report_;
    }

    static fs::path* folder_;
    static DemoReport* report_;
};

fs::path* DemoFolder::folder_ = nullptr;
DemoReport* DemoFolder::report_ = nullptr;

TEST_F(DemoFolder, TheSameSeedGivesTheSameBytes) {
    ASSERT_NE(report_, nullptr);
    test_support::TempFolder second;
    const fs::path folder = second / "demo";
    auto made = make_demo_folder(folder, small_options());
    ASSERT_TRUE(made.ok()) << base::to_utf8(made.message());
    const auto first_files = folder_files(*folder_);
    const auto second_files = folder_files(folder);
    ASSERT_EQ(first_files.size(), second_files.size());
    for (const auto& [name, bytes] : first_files) {
        ASSERT_EQ(second_files.count(name), 1u) << name;
        EXPECT_TRUE(second_files.at(name) == bytes) << name << " differs";
    }
}

TEST_F(DemoFolder, TheDatabaseIsComplete) {
    ASSERT_NE(report_, nullptr);
    const DemoReport& r = *report_;
    EXPECT_GT(r.imported_days, 6);
    EXPECT_GT(r.horses, 700u);
    EXPECT_EQ(r.computed_headers, r.horses);
    EXPECT_GT(r.indexed_runs, r.runs * 95 / 100);
    ASSERT_GT(r.course_days, 3u);
    EXPECT_GE(r.course_days_with_row * 10, r.course_days * 9);
    EXPECT_EQ(r.course_rows, r.seeded_rows + r.course_days_with_row);
    // The computed overall index orders the horses much as their true abilities do.
    EXPECT_GT(r.correlated_horses, r.horses * 9 / 10);
    EXPECT_GT(r.correlation, 0.6);
}

TEST_F(DemoFolder, ItEndsReadyForTheNextMeeting) {
    ASSERT_NE(report_, nullptr);
    const auto files = folder_files(*folder_);
    for (const char* name : {"UDATA.BAS", "UID.BAS", "CD01.BAS", "KALENDAR.BAS", "RACENAME.BAS",
                             "DENMA.BAS", "qel_den1.qd3", "qel_den2.qd3", "qel_uma.qd3"}) {
        EXPECT_EQ(files.count(name), 1u) << name;
    }
    // The coming meeting has no results yet.
    EXPECT_EQ(files.count("qel_sei1.qd3"), 0u);
    EXPECT_EQ(files.count("qel_sei2.qd3"), 0u);
    const auto calendar = base::read_lines(*folder_ / "KALENDAR.BAS");
    ASSERT_TRUE(calendar.has_value());
    ASSERT_EQ(calendar->size(), 12u);
    EXPECT_EQ((*calendar)[0], U"01NAKYCH##############");
    // The race list is of the coming day, and the race card of its first course.
    const std::string race_list = files.at("qel_den1.qd3");
    const CalendarDate& next = report_->upcoming;
    char date[16];
    std::snprintf(date, sizeof date, "%04d%02d%02d", next.year, next.month, next.day);
    EXPECT_EQ(race_list.substr(12, 8), date);
    EXPECT_EQ(files.at("RACENAME.BAS").substr(0, 2), report_->upcoming_course);
}

// The files of a demo season pass the checks of every load, kanji, kana and all; the same horse
// file re-encoded as UTF-8 is refused at its first line.
TEST_F(DemoFolder, ItsFilesPassTheirChecksAndAUtf8HorseFileDoesNot) {
    ASSERT_NE(report_, nullptr);
    const base::DataFolder data(*folder_);
    const auto horses = horsedb::UDLOAD(data);
    ASSERT_TRUE(horses.ok()) << base::to_utf8(horses.message());
    EXPECT_TRUE(horsedb::ULOAD(data).ok());
    EXPECT_TRUE(horsedb::IDLOAD(data).ok());
    EXPECT_TRUE(course::CDLOAD(data).ok());
    EXPECT_TRUE(course::read_calendar(data).ok());

    test_support::TempFolder utf8;
    utf8.write("UDATA.BAS",
               base::to_utf8(base::decode_cp932(base::read_bytes(*folder_ / "UDATA.BAS").value())));
    const auto refused = horsedb::UDLOAD(base::DataFolder(utf8.path()));
    ASSERT_FALSE(refused.ok());
    EXPECT_TRUE(refused.message().starts_with(U"UDATA.BAS の1行目が正しくありません(UTF-8"))
        << base::to_utf8(refused.message());
}

TEST(DemoFolderRefusal, AFolderHoldingFilesIsLeftAlone) {
    test_support::TempFolder folder;
    folder.write("UDATA.BAS", "keep me\r\n");
    auto made = make_demo_folder(folder.path(), small_options());
    EXPECT_FALSE(made.ok());
    EXPECT_EQ(folder.read("UDATA.BAS"), "keep me\r\n");
    EXPECT_EQ(folder_files(folder.path()).size(), 1u);
}

}  // namespace
}  // namespace turvane::demo
