// FolderCommit: the files of one operation replaced together or not at all, a failure named with
// its file and reason, saves through links, and the leftovers of a crash cleared at start-up.
// Crashes at each step of a real import are shown by the turvane-cli tests (tests/cli).
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/folder_commit.hpp"
#include "base/text_file.hpp"
#include "support/case_text.hpp"
#include "support/system_probe.hpp"
#include "support/temp_folder.hpp"

namespace turvane::base {
namespace {

namespace fs = std::filesystem;

std::set<std::string> names_in(const fs::path& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        names.insert(entry.path().filename().string());
    }
    return names;
}

class FolderCommitTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder.write("UDATA.BAS", "old horses\r\n");
        folder.write("UID.BAS", "old ids\r\n");
    }
    void TearDown() override { simulate_write_failure_after(std::nullopt); }

    test_support::TempFolder folder;
};

TEST_F(FolderCommitTest, FilesAreReplacedTogetherWithNothingLeftBeside) {
    FolderCommit commit(folder.path());
    ASSERT_TRUE(commit.stage(folder / "UDATA.BAS", "new horses\r\n").ok());
    ASSERT_TRUE(commit.stage(folder / "UID.BAS", "new ids\r\n").ok());
    // Until the commit, the old files stand.
    EXPECT_EQ(folder.read("UDATA.BAS"), "old horses\r\n");
    ASSERT_TRUE(commit.commit().ok());
    EXPECT_EQ(folder.read("UDATA.BAS"), "new horses\r\n");
    EXPECT_EQ(folder.read("UID.BAS"), "new ids\r\n");
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"UDATA.BAS", "UID.BAS"}));
}

TEST_F(FolderCommitTest, ACommitNeverMadeChangesNothing) {
    {
        FolderCommit commit(folder.path());
        ASSERT_TRUE(commit.stage(folder / "UDATA.BAS", "new horses\r\n").ok());
    }
    EXPECT_EQ(folder.read("UDATA.BAS"), "old horses\r\n");
    EXPECT_EQ(names_in(folder.path()), (std::set<std::string>{"UDATA.BAS", "UID.BAS"}));
}

// After キャンセル the operation writes no database file (the prediction log in its sub-folder is
// not one) until the writes are released for the next operation.
TEST_F(FolderCommitTest, HeldWritesReplaceNoFileOfTheFolderUntilReleased) {
    std::filesystem::create_directory(folder / "predictions");
    hold_writes(folder.path());
    const Outcome held = write_bytes_atomic(folder / "UDATA.BAS", "new horses\r\n");
    const Outcome logged = write_bytes_atomic(folder / "predictions" / "091212.predictions", "x\n");
    release_writes();
    ASSERT_FALSE(held.ok());
    EXPECT_EQ(held.message(), kCancelledMessage);
    EXPECT_TRUE(logged.ok());
    EXPECT_EQ(folder.read("UDATA.BAS"), "old horses\r\n");
    EXPECT_EQ(names_in(folder.path()),
              (std::set<std::string>{"UDATA.BAS", "UID.BAS", "predictions"}));
    EXPECT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "new horses\r\n").ok());
}

// The second file of the import cannot be written: the first stays old too, and the status line
// names the file that failed and why.
struct FailureCase {
    const char* name;
    std::function<fs::path(const test_support::TempFolder&)> second_target;
    const char32_t* message;
    bool needs_permissions = false;
};

void PrintTo(const FailureCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class WriteFailureTest : public FolderCommitTest,
                         public ::testing::WithParamInterface<FailureCase> {};

TEST_P(WriteFailureTest, NamesTheFileAndReasonAndReplacesNothing) {
    // Run as root (as CI runs), the test takes an unprivileged user's place for the write.
    std::optional<test_support::AsUnprivilegedUser> unprivileged;
    if (GetParam().needs_permissions) {
        unprivileged.emplace(folder.path());
        if (!test_support::permissions_bind(folder.path())) {
            GTEST_SKIP() << "folder permissions do not bind a Windows program";
        }
    }
    const fs::path second = GetParam().second_target(folder);
    FolderCommit commit(folder.path());
    // A failed stage is given again by commit(), which the test looks at.
    static_cast<void>(commit.stage(folder / "UDATA.BAS", "new horses\r\n"));
    static_cast<void>(commit.stage(second, "new ids, longer than the horses\r\n"));
    const Outcome done = commit.commit();
    fs::permissions(folder.path(), fs::perms::owner_all, fs::perm_options::add);
    ASSERT_FALSE(done.ok());
    EXPECT_EQ(done.message(), GetParam().message);
    EXPECT_EQ(folder.read("UDATA.BAS"), "old horses\r\n");
    for (const std::string& name : names_in(folder.path())) {
        EXPECT_NE(name.front(), '.') << name;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Reasons, WriteFailureTest,
    ::testing::Values(
        FailureCase{"FolderInTheWay",
                    [](const auto& f) {
                        fs::remove(f / "UID.BAS");
                        fs::create_directory(f / "UID.BAS");
                        return f / "UID.BAS";
                    },
                    U"UID.BAS に書き込めません（同じ名前のフォルダがあります）。"},
        FailureCase{"DiskFull",
                    [](const auto& f) {
                        simulate_write_failure_after(std::string("new horses\r\n").size());
                        return f / "UID.BAS";
                    },
                    U"UID.BAS に書き込めません（ディスクの空きがありません）。"},
        FailureCase{"MissingFolder", [](const auto& f) { return f / "gone" / "UID.BAS"; },
                    U"UID.BAS に書き込めません（フォルダがありません）。"},
        FailureCase{"NoPermission",
                    [](const auto& f) {
                        fs::create_directory(f / "locked");
                        fs::permissions(f / "locked",
                                        fs::perms::owner_read | fs::perms::owner_exec);
                        return f / "locked" / "UID.BAS";
                    },
                    U"UID.BAS に書き込めません（書き込みが許可されていません）。", true}),
    [](const auto& info) { return std::string(info.param.name); });

// A save through a link writes the file the link points to (through a chain of links too); the
// links stay links.
TEST_F(FolderCommitTest, SavesThroughALinkReplaceItsTarget) {
    if (!test_support::symbolic_links_work(folder.path())) {
        GTEST_SKIP() << "the system makes no symbolic links for this user";
    }
    fs::create_directory(folder / "elsewhere");
    folder.write("elsewhere/UDATA.BAS", "old horses\r\n");
    fs::create_symlink("elsewhere/UDATA.BAS", folder / "middle");
    fs::create_symlink("middle", folder / "UDATA.BAS.link");
    fs::remove(folder / "UDATA.BAS");
    fs::rename(folder / "UDATA.BAS.link", folder / "UDATA.BAS");

    ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "one\r\n").ok());
    EXPECT_EQ(folder.read("elsewhere/UDATA.BAS"), "one\r\n");

    FolderCommit commit(folder.path());
    ASSERT_TRUE(commit.stage(folder / "UDATA.BAS", "two\r\n").ok());
    ASSERT_TRUE(commit.stage(folder / "UID.BAS", "new ids\r\n").ok());
    ASSERT_TRUE(commit.commit().ok());
    EXPECT_EQ(folder.read("elsewhere/UDATA.BAS"), "two\r\n");
    EXPECT_TRUE(fs::is_symlink(folder / "UDATA.BAS"));
    EXPECT_TRUE(fs::is_symlink(folder / "middle"));
    EXPECT_EQ(names_in(folder / "elsewhere"), (std::set<std::string>{"UDATA.BAS"}));
}

// The program's temporaries go wherever a save puts them (the folder, its sub-folders, beside a
// link's target); a hidden file of any other program stays, however it is named.
TEST_F(FolderCommitTest, StartUpRemovesOnlyTheTemporariesOfSaves) {
    fs::create_directories(folder / "predictions");
    fs::create_directories(folder / "elsewhere");
    for (const char* name : {".turvane-tmp-UDATA.BAS.a1B2c3", ".turvane-tmp-UID.BAS.Zz9yX8",
                             "predictions/.turvane-tmp-0912.05.csv.000000",
                             "elsewhere/.turvane-tmp-CD01.BAS.q1w2e3"}) {
        folder.write(name, "half a file");
    }
    const std::vector<std::string> others = {".hidden",
                                             ".notes.backup",
                                             ".UDATA.BAS.a1B2c3",
                                             ".UDATA.BAS.tmp",
                                             "x.UDATA.BAS.a1B2c3",
                                             ".turvane-tmp-UID.BAS.a1-2c3",
                                             "predictions/.keep",
                                             "elsewhere/.CD01.BAS.q1w2e3"};
    for (const std::string& name : others) {
        folder.write(name, "the user's");
    }
    folder.write("elsewhere/CD01.BAS", "rows\r\n");
    std::error_code ec;
    fs::create_symlink(folder / "elsewhere" / "CD01.BAS", folder / "CD01.BAS", ec);
    ASSERT_TRUE(recover_interrupted_commit(folder.path()).ok());
    std::set<std::string> kept{"UDATA.BAS",
                               "UID.BAS",
                               "predictions",
                               "elsewhere",
                               ".hidden",
                               ".notes.backup",
                               ".UDATA.BAS.a1B2c3",
                               ".UDATA.BAS.tmp",
                               "x.UDATA.BAS.a1B2c3",
                               ".turvane-tmp-UID.BAS.a1-2c3"};
    if (!ec) {
        kept.insert("CD01.BAS");  // the link, where the system makes links
    }
    EXPECT_EQ(names_in(folder.path()), kept);
    EXPECT_EQ(names_in(folder / "predictions"), (std::set<std::string>{".keep"}));
    if (!ec) {
        EXPECT_EQ(names_in(folder / "elsewhere"),
                  (std::set<std::string>{"CD01.BAS", ".CD01.BAS.q1w2e3"}));
    }
}

}  // namespace
}  // namespace turvane::base
