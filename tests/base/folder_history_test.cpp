// The history of the data folder: one entry per operation with the files it replaced, an undo
// that puts every file back (and is itself undone), entries that later saves never touch, the
// limit on entries, damaged entries refused, and entries of commits that never landed dropped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "base/folder_commit.hpp"
#include "base/folder_history.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"
#include "support/case_text.hpp"
#include "support/child_process.hpp"
#include "support/system_probe.hpp"
#include "support/temp_folder.hpp"

namespace turvane::base {
namespace {

namespace fs = std::filesystem;

// Every file of the folder but the history, by name with its bytes.
std::map<std::string, std::string> database_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (entry.is_regular_file() && !name.starts_with("history")) {
            files[name] = *read_bytes(entry.path());
        }
    }
    return files;
}

class FolderHistoryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        base::platform::set_environment("TURVANE_HISTORY", std::nullopt);
        folder.write("UDATA.BAS", "horse 1\r\nhorse 2\r\n");
        folder.write("UID.BAS", "id 1\r\n");
        fs::create_directory(folder / "predictions");
        folder.write("predictions/091212.predictions", "old prediction\n");
    }
    void TearDown() override { base::platform::set_environment("TURVANE_HISTORY", std::nullopt); }

    // The horse data import's files, the notebook created, a prediction logged: one operation.
    void import_horses() {
        const HistoryOperation operation(folder.path(), U"馬データ↑");
        FolderCommit commit(folder.path());
        ASSERT_TRUE(commit.stage(folder / "UDATA.BAS", "horse 1\r\nhorse 2\r\nhorse 3\r\n").ok());
        ASSERT_TRUE(commit.stage(folder / "UID.BAS", "id 1\r\nid 2\r\n").ok());
        ASSERT_TRUE(commit.commit().ok());
        ASSERT_TRUE(
            write_bytes_atomic(folder / "UDATA.BAS", "horse 1\r\nhorse 2\r\nhorse 3\r\nhorse 4\r\n")
                .ok());
        ASSERT_TRUE(write_bytes_atomic(folder / "DHDATA.BAS", "memo\r\n").ok());
        ASSERT_TRUE(write_bytes_atomic(folder / "predictions/091212.predictions", "new\n").ok());
    }

    Outcome undo(int number) {
        const HistoryOperation operation(folder.path(), U"元に戻す");
        return undo_history(folder.path(), number);
    }

    test_support::TempFolder folder;
};

TEST_F(FolderHistoryTest, AnOperationIsOneEntryThatAnUndoTakesBackAndAnUndoOfTheUndoRedoes) {
    const auto before = database_of(folder.path());
    import_horses();
    const auto after = database_of(folder.path());

    const std::vector<HistoryEntry> entries = read_history(folder.path());
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].number, 1);
    EXPECT_EQ(entries[0].operation, U"馬データ↑");
    EXPECT_TRUE(entries[0].damage.empty());
    std::set<std::u32string> changes;
    for (const HistoryFile& file : entries[0].files) {
        changes.insert(change_text(file.name, file.before, file.after));
    }
    // The first version of UDATA.BAS is kept, not the one the second save replaced; the
    // prediction log is left out.
    EXPECT_EQ(changes, (std::set<std::u32string>{U"UDATA.BAS  2 件 → 4 件", U"UID.BAS  1 件 → 2 件",
                                                 U"DHDATA.BAS  なし → 1 件"}));

    const auto plan = plan_undo(folder.path(), 1);
    ASSERT_TRUE(plan.ok());
    EXPECT_EQ(plan->size(), 3u);

    ASSERT_TRUE(undo(1).ok());
    auto expected = before;
    expected["predictions/091212.predictions"] = "new\n";  // a log, not the database
    EXPECT_EQ(database_of(folder.path()), expected);
    ASSERT_EQ(read_history(folder.path()).front().operation, U"元に戻す");

    ASSERT_TRUE(undo(2).ok());
    EXPECT_EQ(database_of(folder.path()), after);
    EXPECT_EQ(read_history(folder.path()).size(), 3u);
}

// A file written again with its own bytes is no change: an operation that changed nothing keeps
// no entry (an analysis, a meeting import of the same files), so that it cannot push a real
// change out of the history; one that changed a file besides lists that file alone. The same
// size with other bytes is a change.
TEST_F(FolderHistoryTest, AFileRewrittenWithItsOwnBytesIsNoChange) {
    for (int i = 0; i < 3; ++i) {
        const HistoryOperation operation(folder.path(), U"開催データ↑");
        ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "horse 1\r\nhorse 2\r\n").ok());
        ASSERT_TRUE(write_bytes_atomic(folder / "UID.BAS", "id 1\r\n").ok());
    }
    EXPECT_TRUE(read_history(folder.path()).empty());
    EXPECT_FALSE(fs::exists(folder / "history" / "000001"));
    {
        const HistoryOperation operation(folder.path(), U"開催データ↑");
        ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "horse 1\r\nhorse 2\r\n").ok());
        ASSERT_TRUE(write_bytes_atomic(folder / "UID.BAS", "id 9\r\n").ok());
    }
    const auto entries = read_history(folder.path());
    ASSERT_EQ(entries.size(), 1u);
    ASSERT_EQ(entries[0].files.size(), 1u);
    EXPECT_EQ(entries[0].files[0].name, "UID.BAS");
}

// The replaced file is kept by a link to it (the user's own second link shows it is the same
// file), and the next save, renamed over the data file, leaves the kept version as it was.
TEST_F(FolderHistoryTest, AKeptFileIsALinkThatTheNextSaveLeavesAlone) {
    fs::create_hard_link(folder / "UDATA.BAS", folder / "UDATA.OLD");
    {
        const HistoryOperation operation(folder.path(), U"削除");
        ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "horse 2\r\n").ok());
    }
    const fs::path kept = folder / "history" / "000001" / "UDATA.BAS";
    if (test_support::link_counts_show(folder.path())) {
        EXPECT_EQ(fs::hard_link_count(kept), 2u);
    }
    {
        const HistoryOperation operation(folder.path(), U"整列");
        ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "horse 9\r\n").ok());
    }
    EXPECT_EQ(read_bytes(kept), "horse 1\r\nhorse 2\r\n");
    EXPECT_EQ(read_bytes(folder / "history" / "000002" / "UDATA.BAS"), "horse 2\r\n");
}

struct LimitCase {
    const char* name;
    const char* setting;  // $TURVANE_HISTORY; nullptr: unset
    int operations;
    std::vector<int> kept;  // entry numbers, newest first
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class HistoryLimitTest : public FolderHistoryTest,
                         public ::testing::WithParamInterface<LimitCase> {};

TEST_P(HistoryLimitTest, TheOldestEntriesArePrunedAfterEachNewOne) {
    if (GetParam().setting != nullptr) {
        base::platform::set_environment("TURVANE_HISTORY", GetParam().setting);
    }
    for (int i = 1; i <= GetParam().operations; ++i) {
        const HistoryOperation operation(folder.path(), U"整列");
        ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "horse " + std::to_string(i)).ok());
    }
    std::vector<int> kept;
    for (const HistoryEntry& entry : read_history(folder.path())) {
        kept.push_back(entry.number);
    }
    EXPECT_EQ(kept, GetParam().kept);
    std::size_t folders = 0;
    std::error_code ec;
    for (const auto& item : fs::directory_iterator(folder / "history", ec)) {
        folders += item.is_directory() ? 1 : 0;
    }
    EXPECT_EQ(folders, kept.size());
    if (kept.empty()) {
        EXPECT_FALSE(fs::exists(folder / "history"));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Settings, HistoryLimitTest,
    ::testing::Values(LimitCase{"Default", nullptr, 23, {23, 22, 21, 20, 19, 18, 17, 16, 15, 14,
                                                         13, 12, 11, 10, 9,  8,  7,  6,  5,  4}},
                      LimitCase{"Three", "3", 5, {5, 4, 3}}, LimitCase{"Off", "0", 3, {}}),
    [](const auto& info) { return std::string(info.param.name); });

struct DamageCase {
    const char* name;
    std::function<void(const test_support::TempFolder&)> damage;
    const char32_t* message;
};

void PrintTo(const DamageCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class DamagedHistoryTest : public FolderHistoryTest,
                           public ::testing::WithParamInterface<DamageCase> {};

// An undo that cannot be whole is refused with what is wrong, and changes nothing.
TEST_P(DamagedHistoryTest, IsReportedAndChangesNothing) {
    import_horses();
    {
        const HistoryOperation operation(folder.path(), U"整列");
        ASSERT_TRUE(write_bytes_atomic(folder / "UDATA.BAS", "sorted\r\n").ok());
    }
    GetParam().damage(folder);
    const auto before = database_of(folder.path());
    const std::size_t entries = read_history(folder.path()).size();
    const Outcome undone = undo(1);
    ASSERT_FALSE(undone.ok());
    EXPECT_EQ(undone.message(), GetParam().message);
    EXPECT_EQ(database_of(folder.path()), before);
    EXPECT_EQ(read_history(folder.path()).size(), entries);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedHistoryTest,
    ::testing::Values(
        DamageCase{"GarbledDescription",
                   [](const auto& f) { f.write("history/000002.txt", "TURVANE HISTORY\nwhen\t"); },
                   U"履歴 2 が壊れています（内容が読めません）。何も変更していません。"},
        DamageCase{"KeptFileMissing",
                   [](const auto& f) { fs::remove(f / "history" / "000001" / "UID.BAS"); },
                   U"履歴 1 が壊れています（UID.BAS がありません）。何も変更していません。"},
        DamageCase{"DescriptionMissing",
                   [](const auto& f) { fs::remove(f / "history" / "000001.txt"); },
                   U"履歴 1 が壊れています（説明のファイルがありません）。何も変更していません。"},
        DamageCase{"NoSuchEntry",
                   [](const auto& f) {
                       fs::remove(f / "history" / "000001.txt");
                       fs::remove_all(f / "history" / "000001");
                   },
                   U"履歴 1 はありません。"}),
    [](const auto& info) { return std::string(info.param.name); });

// A commit refused after the history kept its files, or a process killed between the two, leaves
// no entry claiming a change the folder never saw; what a crash left half made goes at start-up.
TEST_F(FolderHistoryTest, AnEntryOfACommitThatNeverLandedIsDropped) {
    const auto replace_udata_and_stop = [&] {
        return keep_replaced_files(
            {ReplacedFile{folder / "UDATA.BAS", folder / "UDATA.BAS", false, 5, 40}});
    };
    {
        const HistoryOperation operation(folder.path(), U"整列");
        ASSERT_TRUE(replace_udata_and_stop().ok());
    }
    EXPECT_TRUE(read_history(folder.path()).empty());

    if (!test_support::run_forked([&] {
            const HistoryOperation operation(folder.path(), U"整列");
            if (!replace_udata_and_stop().ok()) {
                std::_Exit(1);
            }
            std::_Exit(0);  // as killed: the operation never closes
        })) {
        GTEST_SKIP() << "no fork on this system";
    }
    ASSERT_EQ(read_history(folder.path()).size(), 1u);
    fs::create_directories(folder / "history" / "000007");  // a folder whose description never came
    ASSERT_TRUE(recover_interrupted_commit(folder.path()).ok());
    EXPECT_TRUE(read_history(folder.path()).empty());
    EXPECT_TRUE(fs::is_empty(folder / "history"));
}

// A removal staged with replacements lands with them, and the next start completes it from the
// commit record when a crash came between the renames.
TEST_F(FolderHistoryTest, ARemovalIsPartOfTheCommit) {
    FolderCommit commit(folder.path());
    ASSERT_TRUE(commit.stage(folder / "UDATA.BAS", "one\r\n").ok());
    ASSERT_TRUE(commit.stage_removal(folder / "UID.BAS").ok());
    ASSERT_TRUE(commit.commit().ok());
    EXPECT_FALSE(fs::exists(folder / "UID.BAS"));

    folder.write("DHDATA.BAS", "memo\r\n");
    folder.write(std::string(kCommitRecordName), "TURVANE COMMIT\nremove\t\tDHDATA.BAS\nend\n");
    ASSERT_TRUE(recover_interrupted_commit(folder.path()).ok());
    EXPECT_FALSE(fs::exists(folder / "DHDATA.BAS"));
    EXPECT_FALSE(fs::exists(folder / std::string(kCommitRecordName)));
}

}  // namespace
}  // namespace turvane::base
