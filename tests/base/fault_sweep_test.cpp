// Fault injection over a save and an undo: every file call either makes (creating, writing,
// syncing, renaming, removing, linking, syncing the folder) is failed in turn with EIO, ENOSPC and
// EACCES, and, in a child process, the process is ended at it. After the next start's recovery
// the folder must be wholly before or wholly after, with no temporary or commit record left and a
// history that takes it back to where it was.
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <iostream>
#include <map>
#include <string>

#include "base/file_faults.hpp"
#include "base/folder_commit.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"
#include "support/child_process.hpp"
#include "support/temp_folder.hpp"

namespace turvane::base {
namespace {

namespace fs = std::filesystem;
using Files = std::map<std::string, std::string>;

// The database: the folder's files, the history and lock left out.
Files database_of(const fs::path& folder) {
    Files files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            files[utf8_of(entry.path().filename())] = *read_bytes(entry.path());
        }
    }
    return files;
}

// Every leftover a save may make: its temporaries (anywhere below the folder) and its record.
std::string leftovers_in(const fs::path& folder) {
    std::string found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = utf8_of(entry.path().filename());
        if (name.starts_with(kTemporaryPrefix) || name == kCommitRecordName) {
            found += utf8_of(entry.path()) + " ";
        }
    }
    return found;
}

std::string damage_in(const fs::path& folder) {
    std::string damage;
    for (const HistoryEntry& entry : read_history(folder)) {
        if (!entry.damage.empty()) {
            damage += std::to_string(entry.number) + " ";
        }
    }
    return damage;
}

const Files kBefore = {
    {"UDATA.BAS", "old horses\r\n"}, {"UID.BAS", "old ids\r\n"}, {"DHDATA.BAS", "memo\r\n"}};
const Files kAfter = {{"UDATA.BAS", "new horses, more of them\r\n"},
                      {"UID.BAS", "new ids\r\nand more\r\n"}};

// An import's commit: two files replaced and one removed, one history entry.
void save(const fs::path& folder) {
    const HistoryOperation operation(folder, U"馬データ↑");
    FolderCommit commit(folder);
    static_cast<void>(commit.stage(folder / "UDATA.BAS", kAfter.at("UDATA.BAS")));
    static_cast<void>(commit.stage(folder / "UID.BAS", kAfter.at("UID.BAS")));
    static_cast<void>(commit.stage_removal(folder / "DHDATA.BAS"));
    static_cast<void>(commit.commit());
}

// The undo of the newest entry, an entry of its own.
void undo_newest(const fs::path& folder) {
    const auto entries = read_history(folder);
    if (entries.empty()) {
        return;
    }
    const HistoryOperation operation(folder, U"元に戻す");
    static_cast<void>(undo_history(folder, entries.front().number));
}

struct Sweep {
    long points = 0;
    int runs = 0;
    int wholly_before = 0;
    int wholly_after = 0;
};

class FaultSweep : public ::testing::Test {
  protected:
    void TearDown() override { inject_file_fault(std::nullopt); }

    // A fresh folder, before the save; with `saved` the save made and landed.
    void make_folder(bool saved) {
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        for (const auto& [name, bytes] : kBefore) {
            folder.write(name, bytes);
        }
        if (saved) {
            save(folder.path());
            ASSERT_EQ(database_of(folder.path()), kAfter);
        }
    }

    // The next start, then the checks; `old` and `now` are the states before and after the
    // action. An action that landed is taken back by the history; one that did not left none.
    void check(const std::string& what, const Files& old, const Files& now, Sweep& sweep) {
        inject_file_fault(std::nullopt);
        ASSERT_TRUE(recover_interrupted_commit(folder.path()).ok()) << what;
        const Files found = database_of(folder.path());
        EXPECT_EQ(leftovers_in(folder.path()), "") << what;
        EXPECT_EQ(damage_in(folder.path()), "") << what;
        ++sweep.runs;
        if (found == old) {
            ++sweep.wholly_before;
            return;
        }
        ++sweep.wholly_after;
        ASSERT_EQ(found, now) << what << ": neither wholly before nor wholly after";
        std::string texts;
        for (const auto& entry : fs::directory_iterator(folder / "history")) {
            if (entry.is_regular_file()) {
                texts += *read_bytes(entry.path());
            } else {
                texts += utf8_of(entry.path()) + "\n";
            }
        }
        undo_newest(folder.path());
        EXPECT_EQ(database_of(folder.path()), old)
            << what << ": the history does not take it back\n"
            << texts;
    }

    // Every point of the action failed with each error, then ended at in a child.
    Sweep sweep(bool of_undo) {
        const auto action = [&] {
            if (of_undo) {
                undo_newest(folder.path());
            } else {
                save(folder.path());
            }
        };
        const Files old = of_undo ? kAfter : kBefore;
        const Files now = of_undo ? kBefore : kAfter;
        Sweep result;
        make_folder(of_undo);
        inject_file_fault(FileFault{});
        action();
        result.points = file_calls_counted();
        for (long at = 1; at <= result.points; ++at) {
            for (const int error : {EIO, ENOSPC, EACCES}) {
                make_folder(of_undo);
                inject_file_fault(FileFault{at, error, false});
                action();
                check("call " + std::to_string(at) + " failing with " + std::to_string(error), old,
                      now, result);
            }
            make_folder(of_undo);
            const bool forked = test_support::run_forked([&] {
                inject_file_fault(FileFault{at, 0, true});
                action();
            });
            if (forked) {
                check("ended at call " + std::to_string(at), old, now, result);
            }
        }
        return result;
    }

    test_support::TempFolder folder;
};

// Both outcomes were met, and the figures are printed for the record.
void report(const Sweep& result, const char* what) {
    EXPECT_GT(result.points, 10);
    EXPECT_GT(result.wholly_before, 0);
    EXPECT_GT(result.wholly_after, 0);
    std::cout << what << ": " << result.points << " points, " << result.runs << " runs, "
              << result.wholly_before << " wholly before, " << result.wholly_after
              << " wholly after\n";
}

TEST_F(FaultSweep, EveryCallOfASaveFailedOrEndedAtLeavesAWholeFolder) {
    report(sweep(false), "save");
}

TEST_F(FaultSweep, EveryCallOfAnUndoFailedOrEndedAtLeavesAWholeFolder) {
    report(sweep(true), "undo");
}

}  // namespace
}  // namespace turvane::base
