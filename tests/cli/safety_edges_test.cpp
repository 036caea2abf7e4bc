// The edges of the folder's safety, one case for each way a hostile or damaged folder once got
// past it: turvane-cli run as a child on a scratch data folder set up with the fault, its exit
// status and message, and what it may and may not have touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/folder_commit.hpp"
#include "base/folder_lock.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "support/case_text.hpp"
#include "support/child_process.hpp"
#include "support/system_probe.hpp"
#include "support/temp_folder.hpp"
#include "support/test_paths.hpp"

namespace turvane {
namespace {

namespace fs = std::filesystem;
using test_support::ChildRun;

const fs::path kScenarioData = test_support::test_data_folder() / "scenarios" / "data";

// Every file below `folder` by name with its bytes (a link as its target's name), the lock file
// and the history's texts included: a refused command changes none of them.
void add_files(const fs::path& root, const fs::path& folder,
               std::map<std::string, std::string>& files) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(root).generic_string();
        const fs::file_status status = fs::symlink_status(entry.path());
        if (fs::is_symlink(status)) {
            files[name] = "-> " + fs::read_symlink(entry.path()).generic_string();
        } else if (fs::is_directory(status)) {
            files[name] = "(folder)";
            add_files(root, entry.path(), files);
        } else {
            files[name] = *base::read_bytes(entry.path());
        }
    }
}

std::map<std::string, std::string> files_of(const fs::path& folder) {
    std::map<std::string, std::string> files;
    add_files(folder, folder, files);
    return files;
}

// The names whose bytes differ, or that only one side has.
std::string changed_names(const std::map<std::string, std::string>& before,
                          const std::map<std::string, std::string>& after) {
    std::string names;
    for (const auto& [name, bytes] : before) {
        if (!after.contains(name) || after.at(name) != bytes) {
            names += name + " ";
        }
    }
    for (const auto& [name, bytes] : after) {
        if (!before.contains(name)) {
            names += name + " (new) ";
        }
    }
    return names;
}

struct Scratch {
    test_support::TempFolder root;
    fs::path data = root / "data";
    fs::path outside = root / "outside";

    std::string arg(const fs::path& path) const { return base::utf8_of(path); }
    ChildRun cli(std::vector<std::string> args) const {
        return test_support::run_child(test_support::cli_program(), args, root.path(), {});
    }
    ChildRun run(const std::string& script) const {
        root.write("session.script", script);
        return cli(
            {"run", arg(root / "session.script"), "--data", arg(data), "--today", "2009-12-12"});
    }
    ChildRun recompute() const {
        return cli({"recompute", "--date", "0912.20", "--data", arg(data)});
    }
    // An entry of the history made by hand: the description's file lines and the kept files.
    void history_entry(int number, const std::vector<std::string>& file_lines,
                       const std::map<std::string, std::string>& kept) const {
        char name[16];
        std::snprintf(name, sizeof name, "%06d", number);
        std::string text = "TURVANE HISTORY\nwhen\t2009-12-12 10:00:00\noperation\t整列\n";
        for (const std::string& line : file_lines) {
            text += "file\t" + line + "\n";
        }
        fs::create_directories(data / "history" / name);
        root.write("data/history/" + std::string(name) + ".txt", text + "end\n");
        for (const auto& [file, bytes] : kept) {
            root.write("data/history/" + std::string(name) + "/" + file, bytes);
        }
    }
};

struct EdgeCase {
    const char* name;
    std::vector<std::string> data;  // scenario data folders copied in order
    std::function<void(const Scratch&)> set_up;
    std::function<ChildRun(const Scratch&)> command;
    int exit_code;
    const char* message;  // a part of the error output or transcript; "" for none
    bool changes_nothing;
    std::function<void(const Scratch&, const ChildRun&)> check = {};
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class SafetyEdgeTest : public ::testing::TestWithParam<EdgeCase> {};

TEST_P(SafetyEdgeTest, HoldsAtTheEdge) {
    const EdgeCase& c = GetParam();
    Scratch scratch;
    fs::create_directories(scratch.data);
    fs::create_directories(scratch.outside);
    for (const std::string& source : c.data) {
        fs::copy(kScenarioData / source, scratch.data,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    }
    scratch.root.write("outside/victim.txt", "not the program's\n");
    if (c.set_up) {
        try {
            c.set_up(scratch);
        } catch (const fs::filesystem_error& e) {
            // A Windows user may not be allowed to make the symbolic link a case needs.
            if (!test_support::symbolic_links_work(scratch.root.path())) {
                GTEST_SKIP() << "the system makes no symbolic links for this user: " << e.what();
            }
            throw;
        }
    }
    const auto before = files_of(scratch.root.path());
    const ChildRun run = c.command(scratch);
    ASSERT_TRUE(run.exited) << run.err;
    EXPECT_EQ(run.exit_code, c.exit_code) << run.err << run.out.substr(0, 2000);
    EXPECT_NE((run.err + run.out).find(c.message), std::string::npos) << run.err;
    EXPECT_EQ(scratch.root.read("outside/victim.txt"), "not the program's\n");
    auto after = files_of(scratch.root.path());
    if (c.changes_nothing) {
        // The child's own output files, and the lock file a writer may make, are not the folder's.
        for (const char* name : {"session.script", "out.txt", "err.txt", "data/TURVANE.LCK"}) {
            if (!before.contains(name)) {
                after.erase(name);
            }
        }
        EXPECT_EQ(changed_names(before, after), "");
    }
    if (c.check) {
        c.check(scratch, run);
    }
}

const char kLockRefused[] = "のロック（TURVANE.LCK）を取れません";
const char kRecordRefused[] = "TURVANE.CMT に正しくないファイル名があります";

// A commit record of two files, the second named as the fault names it.
void record_naming(const Scratch& s, const std::string& second) {
    s.root.write("data/.turvane-tmp-UDATA.BAS.a1B2c3", "new horses\r\n");
    s.root.write("data/TURVANE.CMT",
                 "TURVANE COMMIT\n12 0000000000000000\t.turvane-tmp-UDATA.BAS.a1B2c3\tUDATA.BAS\n" +
                     second + "\nend\n");
}

INSTANTIATE_TEST_SUITE_P(
    Faults, SafetyEdgeTest,
    ::testing::Values(
        // 1. A lock file that cannot be opened: the writer stops, saying why.
        EdgeCase{"LockFileIsAFolder",
                 {"recompute"},
                 [](const Scratch& s) { fs::create_directories(s.data / "TURVANE.LCK"); },
                 [](const Scratch& s) { return s.recompute(); },
                 3,
                 kLockRefused,
                 true},
        EdgeCase{
            "LockFileIsALinkLoop",
            {"recompute"},
            [](const Scratch& s) { fs::create_symlink("TURVANE.LCK", s.data / "TURVANE.LCK"); },
            [](const Scratch& s) { return s.recompute(); },
            3,
            "リンクになっています",
            true},
        EdgeCase{"LockFileOfAnotherProgram",
                 {"recompute"},
                 [](const Scratch& s) { s.root.write("data/TURVANE.LCK", "my own notes\n"); },
                 [](const Scratch& s) { return s.recompute(); },
                 3,
                 "このプログラムのロックファイルではありません",
                 true},
        // 2. A record or an entry naming a file outside the folder reaches nothing.
        EdgeCase{"RecordNamesAnAbsolutePath",
                 {"recompute"},
                 [](const Scratch& s) {
                     record_naming(s, "remove\t\t" + s.arg(s.outside / "victim.txt"));
                 },
                 [](const Scratch& s) { return s.recompute(); },
                 3,
                 kRecordRefused,
                 true},
        EdgeCase{"RecordNamesATemporaryOutside",
                 {"recompute"},
                 [](const Scratch& s) {
                     record_naming(s, "17 0000000000000000\t../outside/victim.txt\tUID.BAS");
                 },
                 [](const Scratch& s) { return s.recompute(); },
                 3,
                 kRecordRefused,
                 true},
        EdgeCase{"ALookupLeavesABadRecordAlone",
                 {"recompute"},
                 [](const Scratch& s) {
                     record_naming(s, "remove\t\t" + s.arg(s.outside / "victim.txt"));
                 },
                 [](const Scratch& s) {
                     return s.cli({"lookup", "--data", s.arg(s.data), "ゼンゼンイナイ"});
                 },
                 1,  // the horse is not there
                 "a save was interrupted",
                 true},
        EdgeCase{
            "HistoryEntryNamesAParentPath",
            {"recompute"},
            [](const Scratch& s) { s.history_entry(1, {"../outside/victim.txt\t-\t1\t18"}, {}); },
            [](const Scratch& s) {
                return s.cli({"undo", "--data", s.arg(s.data)});
            },
            1,
            "履歴 1 が壊れています",
            true},
        // 3. A lock file that is a link: neither its target nor a new file is written.
        EdgeCase{"LockFileLinksOutside",
                 {"recompute"},
                 [](const Scratch& s) {
                     fs::create_symlink(s.outside / "victim.txt", s.data / "TURVANE.LCK");
                 },
                 [](const Scratch& s) { return s.recompute(); },
                 3,
                 "リンクになっています",
                 true},
        EdgeCase{"LockFileIsABrokenLink",
                 {"recompute"},
                 [](const Scratch& s) {
                     fs::create_symlink(s.outside / "made.txt", s.data / "TURVANE.LCK");
                 },
                 [](const Scratch& s) { return s.recompute(); },
                 3,
                 "リンクになっています",
                 true,
                 [](const Scratch& s, const ChildRun&) {
                     EXPECT_FALSE(fs::exists(s.outside / "made.txt"));
                 }},
        // 4. A step that could not read or write is not a success.
        EdgeCase{"ImportWithCourseDataUnreadable",
                 {"basic", "horses_first"},
                 [](const Scratch& s) {
                     fs::remove(s.data / "CD01.BAS");
                     fs::create_directories(s.data / "CD01.BAS");
                 },
                 [](const Scratch& s) {
                     return s.cli({"import", "--date", "0912.20", "--course", "NA", "--data",
                                   s.arg(s.data), "--today", "2009-12-12"});
                 },
                 1,  // the import stops at the course data it cannot read
                 "CD01.BAS",
                 false},
        EdgeCase{"RunWithAFailedSave",
                 {"basic", "horses_first"},
                 [](const Scratch& s) {
                     // A folder where the save's temporary of UID.BAS must go.
                     fs::remove(s.data / "UID.BAS");
                     fs::create_directories(s.data / "UID.BAS");
                 },
                 [](const Scratch& s) {
                     return s.run("start\nset Text1 0912.20\nanswer\nclick K_UMALOAD\n");
                 },
                 4,
                 "UID.BAS",
                 false},
        // 5. A prompt that would ask again forever ends the session.
        EdgeCase{"ScriptOutOfAnswersAtTheElementPrompt",
                 {"basic", "upkeep_raced"},
                 {},
                 [](const Scratch& s) {
                     return s.run(
                         "start\nclick DB管理\nanswer 12\nanswer C\nanswer 8\nanswer\n"
                         "click 表示\n");
                 },
                 5,
                 "no answer queued for the prompt",
                 true,
                 [](const Scratch&, const ChildRun& run) { EXPECT_LT(run.out.size(), 100000u); }},
        EdgeCase{"CancelAtTheElementPromptStepsBack",
                 {"basic", "upkeep_raced"},
                 {},
                 [](const Scratch& s) {
                     return s.run(
                         "start\nclick DB管理\nanswer 12\nanswer C\nanswer 8\nanswer\n"
                         "answer\nanswer\nanswer\nclick 表示\n");
                 },
                 0,
                 "訂正 ==> C",
                 false},
        // 6. A memo longer than the notebook's reader takes is refused at 記録.
        EdgeCase{"LongMemoIsRefusedAtRecord",
                 {"basic", "notebook"},
                 {},
                 [](const Scratch& s) {
                     std::string memo;
                     for (int i = 0; i < 3000; ++i) {
                         memo += "長";
                     }
                     return s.run(
                         "start\nclick 特記メモ\ntype TXTJO na\ntype TXTYMD 0912.12\n"
                         "type TXTJOKEN A*16\ntype TXTUNAM アレナ\nset TXTMEMO " +
                         memo + "\nclick 記録\n");
                 },
                 4,
                 "メモが長すぎて記録できません",
                 true},
        // 7. The export never writes over the database.
        EdgeCase{"ExportOverTheHorseFile",
                 {"export"},
                 {},
                 [](const Scratch& s) {
                     return s.cli({"export", "horses", "--data", s.arg(s.data), "--out",
                                   s.arg(s.data / "UDATA.BAS")});
                 },
                 2,
                 "never writes over the database",
                 true},
        EdgeCase{"ExportIntoTheHistory",
                 {"export"},
                 {},
                 [](const Scratch& s) {
                     return s.cli({"export", "horses", "--data", s.arg(s.data), "--out",
                                   s.arg(s.data / "history" / "x.csv")});
                 },
                 2,
                 "is in the data folder",
                 true},
        // 8. Damaged history is reported, never deleted on a guess.
        EdgeCase{"AnEntryWithoutItsDescriptionIsKept",
                 {"recompute"},
                 [](const Scratch& s) {
                     s.history_entry(1, {"UDATA.BAS\t1\t1\t5"}, {{"UDATA.BAS", "one\r\n"}});
                     fs::create_directories(s.data / "history" / "000002");
                     s.root.write("data/history/000002/UID.BAS", "ids\r\n");
                     s.history_entry(3, {"CD01.BAS\t1\t1\t5"}, {{"CD01.BAS", "row\r\n"}});
                 },
                 [](const Scratch& s) { return s.run("start\n"); },
                 0,
                 "",
                 false,
                 [](const Scratch& s, const ChildRun&) {
                     EXPECT_TRUE(fs::exists(s.data / "history" / "000002" / "UID.BAS"));
                     const ChildRun undo = s.cli({"undo", "1", "--data", s.arg(s.data)});
                     EXPECT_EQ(undo.exit_code, 1);
                     EXPECT_NE(undo.err.find("説明のファイルがありません"), std::string::npos)
                         << undo.err;
                 }},
        EdgeCase{"AKeptFileCutShortIsNotRestored",
                 {"recompute"},
                 [](const Scratch& s) {
                     s.history_entry(1, {"UDATA.BAS\t2\t1\t5\t10 0123456789abcdef"},
                                     {{"UDATA.BAS", "cut"}});
                 },
                 [](const Scratch& s) {
                     return s.cli({"undo", "--data", s.arg(s.data)});
                 },
                 1,
                 "UDATA.BAS の保存ファイルが記録と違います",
                 true},
        // 9, 10. Only the program's temporaries go at start-up, beside a link's target too.
        EdgeCase{"StartUpClearsOnlyTheProgramsTemporaries",
                 {"recompute"},
                 [](const Scratch& s) {
                     s.root.write("outside/CD01.BAS", *base::read_bytes(s.data / "CD01.BAS"));
                     fs::remove(s.data / "CD01.BAS");
                     fs::create_symlink(s.outside / "CD01.BAS", s.data / "CD01.BAS");
                     s.root.write("outside/.turvane-tmp-CD01.BAS.Ab12Cd", "half");
                     s.root.write("data/predictions/.turvane-tmp-p.csv.Ab12Cd", "half");
                     s.root.write("data/.notes.backup", "mine");
                     s.root.write("data/.UDATA.BAS.Ab12Cd", "rsync's");
                 },
                 [](const Scratch& s) { return s.run("start\n"); },
                 0,
                 "",
                 false,
                 [](const Scratch& s, const ChildRun&) {
                     EXPECT_FALSE(fs::exists(s.outside / ".turvane-tmp-CD01.BAS.Ab12Cd"));
                     EXPECT_FALSE(fs::exists(s.data / "predictions/.turvane-tmp-p.csv.Ab12Cd"));
                     EXPECT_TRUE(fs::exists(s.data / ".notes.backup"));
                     EXPECT_TRUE(fs::exists(s.data / ".UDATA.BAS.Ab12Cd"));
                 }},
        // 11. Readers take no lock: they run beside a writer and leave no lock file.
        EdgeCase{"ReadersTakeNoLock",
                 {"lookup"},
                 {},
                 [](const Scratch& s) {
                     const auto lock = base::FolderLock::take(base::DataFolder(s.data), "turvane");
                     EXPECT_TRUE(lock.ok() && lock->held());
                     const ChildRun history = s.cli({"history", "--data", s.arg(s.data)});
                     EXPECT_EQ(history.exit_code, 0) << history.err;
                     return s.cli({"lookup", "--data", s.arg(s.data), "あれ"});
                 },
                 0,
                 "アレナリア",
                 false,
                 [](const Scratch& s, const ChildRun&) {
                     fs::remove(s.data / "TURVANE.LCK");
                     const ChildRun lookup = s.cli({"lookup", "--data", s.arg(s.data), "あれ"});
                     EXPECT_EQ(lookup.exit_code, 0);
                     EXPECT_FALSE(fs::exists(s.data / "TURVANE.LCK"));
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace turvane
