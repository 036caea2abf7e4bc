// turvane-cli as a child process on a scratch data folder: killed at every step of a save, the
// folder is afterwards wholly as before the operation or wholly as after it; and a second writer
// on a folder in use is refused with the holder's name, changing nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/folder_lock.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"
#include "support/case_text.hpp"
#include "support/child_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_paths.hpp"

namespace turvane {
namespace {

namespace fs = std::filesystem;
using test_support::ChildRun;
using Environment = std::vector<std::pair<std::string, std::string>>;

const fs::path kScenarioData = test_support::test_data_folder() / "scenarios" / "data";

// Runs turvane-cli with the arguments, the environment variables given added.
ChildRun run_cli(const std::vector<std::string>& args, const fs::path& scratch,
                 const Environment& environment = {}) {
    return test_support::run_child(test_support::cli_program(), args, scratch, environment);
}

// Every file of the folder by name with its bytes; the lock file is not data, and the history
// (whose entries say when they were made) is checked by undoing it.
using FolderState = std::map<std::string, std::string>;

FolderState state_of(const fs::path& folder) {
    FolderState state;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = fs::relative(entry.path(), folder).generic_string();
        if (name != base::kLockFileName && !name.starts_with(base::kHistoryFolderName)) {
            state[name] = entry.is_regular_file() ? *base::read_bytes(entry.path()) : "(folder)";
        }
    }
    return state;
}

std::string names_of(const FolderState& state) {
    std::string names;
    for (const auto& [name, bytes] : state) {
        names += name + " ";
    }
    return names;
}

// A fresh data folder of the scenario data folders named, copied in order.
void make_folder(const fs::path& folder, const std::vector<std::string>& sources) {
    fs::remove_all(folder);
    fs::create_directories(folder);
    for (const std::string& source : sources) {
        fs::copy(kScenarioData / source, folder,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
}

struct CrashCase {
    const char* name;
    std::vector<std::string> data;
    const char* script;
};

void PrintTo(const CrashCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class CrashTest : public ::testing::TestWithParam<CrashCase> {
  protected:
    ChildRun session(const fs::path& data, const Environment& environment = {}) {
        return run_cli({"run", base::utf8_of(scratch / "operation.script"), "--data",
                        base::utf8_of(data), "--today", "2009-12-12"},
                       scratch.path(), environment);
    }

    test_support::TempFolder scratch;
};

// The operation is run once whole, then again killed at its first step, its second, ... until
// it runs to its end. After each kill (and a reading command, which changes nothing, by turns)
// the next start of a writing command must find the folder wholly before or wholly after the
// operation: no
// file new beside its partner old, no temporary or commit record left. Its history must then take
// the folder back to before the operation: an undo of what landed, nothing to undo otherwise.
TEST_P(CrashTest, EveryKilledSaveIsWhollyBeforeOrWhollyAfter) {
    scratch.write("operation.script", GetParam().script);
    scratch.write("nothing.script", "");
    const fs::path data = scratch / "data";

    make_folder(data, GetParam().data);
    const FolderState before = state_of(data);
    ASSERT_EQ(session(data).exit_code, 0);
    const FolderState after = state_of(data);
    ASSERT_NE(before, after);

    int ended_before = 0;
    int ended_after = 0;
    for (int step = 1;; ++step) {
        ASSERT_LT(step, 1000) << "the operation never ran to its end";
        make_folder(data, GetParam().data);
        const ChildRun killed = session(data, {{"TURVANE_KILL_AT_STEP", std::to_string(step)}});
        if (killed.exited) {
            EXPECT_EQ(killed.exit_code, 0);
            EXPECT_EQ(state_of(data), after);
            break;
        }
        ASSERT_FALSE(killed.exited) << "step " << step << ": " << killed.err;
        if (step % 2 == 0) {
            // A reader takes no lock and leaves the crash's leftovers to the next writer.
            const FolderState left = state_of(data);
            const ChildRun lookup = run_cli(
                {"lookup", "--data", base::utf8_of(data), "ゼンゼンイナイ"}, scratch.path());
            ASSERT_TRUE(lookup.exited) << lookup.err;
            EXPECT_EQ(state_of(data), left) << "step " << step;
        }
        const ChildRun next = run_cli(
            {"run", base::utf8_of(scratch / "nothing.script"), "--data", base::utf8_of(data)},
            scratch.path());
        ASSERT_TRUE(next.exited) << next.err;
        const FolderState found = state_of(data);
        if (found == before) {
            ++ended_before;
        } else if (found == after) {
            ++ended_after;
        } else {
            ADD_FAILURE() << "killed at step " << step << ", the folder is neither before nor "
                          << "after: " << names_of(found);
        }
        const ChildRun undo = run_cli({"undo", "--data", base::utf8_of(data)}, scratch.path());
        EXPECT_EQ(undo.exit_code, found == before ? 1 : 0) << "step " << step << ": " << undo.err;
        EXPECT_EQ(state_of(data), before) << "step " << step;
    }
    // Kills fell both before the commit record and after it.
    EXPECT_GT(ended_before, 0);
    EXPECT_GT(ended_after, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, CrashTest,
    ::testing::Values(
        // UDATA.BAS and UID.BAS; the course data computation is declined at its first question.
        CrashCase{"HorseDataImport",
                  {"basic", "horses_first"},
                  "start\nset Text1 0912.20\nanswer\nclick K_UMALOAD\n"},
        // CD01.BAK and CD01.BAS: a month of new rows merged, the recomputation declined.
        CrashCase{"CourseDataMerge",
                  {"cdkeisan"},
                  "start\nclick DB管理\nanswer m\nanswer 1\nanswer N\nanswer Y\nanswer\n"
                  "click CD計算\n"}),
    [](const auto& info) { return std::string(info.param.name); });

// While a program holds the folder, every command that may write is refused with the holder's
// name and changes nothing; a lookup, which only reads, runs.
TEST(FolderInUse, ASecondWriterIsRefusedAndChangesNothing) {
    test_support::TempFolder scratch;
    const fs::path data = scratch / "data";
    make_folder(data, {"lookup"});
    scratch.write("start.script", "start\n");
    const FolderState before = state_of(data);
    const auto lock = base::FolderLock::take(base::DataFolder(data), "turvane");
    ASSERT_TRUE(lock.ok());

    const std::string message = "turvane-cli: データフォルダ " + base::utf8_of(data) +
                                " は、ほかのプログラム（turvane、プロセス番号 " +
                                std::to_string(base::platform::process_id()) + "）が ";
    const std::vector<std::vector<std::string>> writers = {
        {"recompute", "--date", "0912.20", "--data", base::utf8_of(data)},
        {"import", "--date", "0912.20", "--course", "NA", "--data", base::utf8_of(data)},
        {"run", base::utf8_of(scratch / "start.script"), "--data", base::utf8_of(data)},
        {"analyse", "--data", base::utf8_of(data), "--date", "0912.20", "--course", "NA", "--race",
         "11"}};
    for (const auto& args : writers) {
        const ChildRun refused = run_cli(args, scratch.path());
        EXPECT_EQ(refused.exit_code, 3) << args[0];
        EXPECT_EQ(refused.err.rfind(message, 0), 0u) << refused.err;
        EXPECT_NE(refused.err.find(" から使用中です。"), std::string::npos) << refused.err;
        EXPECT_EQ(state_of(data), before) << args[0];
    }
    const ChildRun lookup =
        run_cli({"lookup", "--data", base::utf8_of(data), "あれ"}, scratch.path());
    EXPECT_EQ(lookup.exit_code, 0) << lookup.err;
    EXPECT_NE(lookup.out.find("アレナリア"), std::string::npos);
}

// The lock file of a program killed while it held the folder still names it, but the system
// released its lock: the next writer runs.
TEST(FolderInUse, ALockLeftByAProgramThatIsGoneDoesNotBlock) {
    test_support::TempFolder scratch;
    const fs::path data = scratch / "data";
    make_folder(data, {"recompute"});
    scratch.write("data/TURVANE.LCK",
                  "pid 999999999\nprogram turvane\nsince 2009-12-20 09:30:00\n");
    const std::string horses = scratch.read("data/UDATA.BAS");
    const ChildRun recompute =
        run_cli({"recompute", "--date", "2403.11", "--data", base::utf8_of(data)}, scratch.path());
    EXPECT_EQ(recompute.exit_code, 0) << recompute.err;
    EXPECT_NE(scratch.read("data/UDATA.BAS"), horses);
}

}  // namespace
}  // namespace turvane
