// The commands that read on without a refused file, and those that stop at one, say on their
// error output which file was refused and why; both end with a failing exit status (4 when the
// command carried on without the file).
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "support/child_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_paths.hpp"

namespace turvane {
namespace {

namespace fs = std::filesystem;

struct Case {
    const char* label;
    const char* file;  // rewritten in UTF-8
    std::vector<std::string> args;
    int exit_code;
    const char* said;
};

TEST(RefusedFilesCli, AreNamedOnTheErrorOutput) {
    const Case cases[] = {
        {"lookup_id",
         "UID.BAS",
         {"lookup", "サクラノヒカリ"},
         4,
         "UID.BAS の1行目が正しくありません"},
        {"lookup_notebook",
         "DHDATA.BAS",
         {"lookup", "サクラノヒカリ"},
         4,
         "DHDATA.BAS の1行目が正しくありません"},
        {"export_race_list",
         "RACENAME.BAS",
         {"export", "prediction", "--date", "0912.12", "--course", "NA", "--race", "5"},
         1,
         "RACENAME.BAS の1行目が正しくありません"},
        {"export_notebook",
         "DHDATA.BAS",
         {"export", "prediction", "--date", "0912.12", "--course", "NA", "--race", "5"},
         4,
         "DHDATA.BAS の1行目が正しくありません"},
    };
    test_support::TempFolder scratch;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const fs::path data = scratch.path() / c.label;
        fs::create_directories(data);
        fs::copy(test_support::test_data_folder() / "scenarios" / "data" / "meeting", data,
                 fs::copy_options::recursive | fs::copy_options::overwrite_existing);
        const fs::path path = data / c.file;
        const std::string utf8 = base::to_utf8(base::decode_cp932(base::read_bytes(path).value()));
        ASSERT_TRUE(base::write_bytes_atomic(path, utf8).ok());

        std::vector<std::string> args = c.args;
        args.insert(args.begin() + 1, {"--data", base::utf8_of(data)});
        const test_support::ChildRun run =
            test_support::run_child(test_support::cli_program(), args, scratch.path(), {});
        EXPECT_EQ(run.exit_code, c.exit_code) << run.err;
        EXPECT_NE(run.err.find(c.said), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace turvane
