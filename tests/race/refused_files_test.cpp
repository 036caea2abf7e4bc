// A file the check refuses is never passed over in silence: every place that reads the ID file,
// the notebook, the race list, the race card or a saved runner set says on the status line which
// file it refused and why, and no file of the folder is rewritten. A file that shows more (the
// ID file, the notebook) leaves the action going on without it; one the action needs ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/text_file.hpp"
#include "screen/event_log.hpp"
#include "shell/events.hpp"
#include "shell/history_undo.hpp"
#include "support/program_fixture.hpp"
#include "support/scenario_data.hpp"

namespace turvane::race {
namespace {

namespace fs = std::filesystem;

using base::Text;
using screen::WindowId;

std::map<std::string, std::string> folder_bytes(const fs::path& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = base::read_bytes(entry.path()).value_or("?");
    }
    return files;
}

enum class Action {
    lookup,
    runner_detail,
    relatives,
    printed_card,
    virtual_race,
    saved_set,
    race,
    course_reference,
    group_adjustment,
    time_series,
    horse_screen
};

struct Case {
    const char* label;
    const char* file;
    Action action;
    const char32_t* refusal;  // the start of what the status line says
    bool analysis_goes_on;    // the follow-up menu still comes
};

const Case kCases[] = {
    {"id_lookup", "UID.BAS", Action::lookup, U"UID.BAS の1行目が正しくありません", false},
    {"id_runner_detail", "UID.BAS", Action::runner_detail, U"UID.BAS の1行目が正しくありません",
     true},
    {"id_relatives", "UID.BAS", Action::relatives, U"UID.BAS の1行目が正しくありません", true},
    {"id_printed_card", "UID.BAS", Action::printed_card, U"UID.BAS の1行目が正しくありません",
     true},
    {"id_virtual_race", "UID.BAS", Action::virtual_race, U"UID.BAS の1行目が正しくありません",
     false},
    {"notebook_lookup", "DHDATA.BAS", Action::lookup, U"DHDATA.BAS の1行目が正しくありません",
     false},
    {"notebook_markers", "DHDATA.BAS", Action::race, U"DHDATA.BAS の1行目が正しくありません", true},
    {"race_card", "DENMA.BAS", Action::race, U"DENMA.BAS の1行目が正しくありません", false},
    {"race_list", "RACENAME.BAS", Action::race, U"RACENAME.BAS の1行目が正しくありません", false},
    {"saved_set", "REG1.BAS", Action::saved_set, U"REG1.BAS の1行目が正しくありません", false},
    {"course_reference", "CD01.BAS", Action::course_reference,
     U"CD01.BAS の1行目が正しくありません", false},
    {"group_adjustment", "CD01.BAS", Action::group_adjustment,
     U"CD01.BAS の1行目が正しくありません", false},
    {"time_series", "CD01.BAS", Action::time_series, U"CD01.BAS の1行目が正しくありません", false},
    {"id_horse_screen", "UID.BAS", Action::horse_screen, U"UID.BAS の1行目が正しくありません",
     false},
};

// The file as an editor that saved it in UTF-8 leaves it; one of ASCII alone gets the byte-order
// mark such an editor puts first.
void rewrite_in_utf8(const fs::path& path) {
    const std::string bytes = base::read_bytes(path).value();
    std::string utf8 = base::to_utf8(base::decode_cp932(bytes));
    if (utf8 == bytes)
        utf8.insert(0, "\xEF\xBB\xBF");
    ASSERT_TRUE(base::write_bytes_atomic(path, utf8).ok());
}

void race_boxes(app::Program& program) {
    shell::change_text(program, WindowId::Form1, U"Text1", U"0912.12");
    shell::change_text(program, WindowId::Form1, U"Text2", U"NA");
    shell::change_text(program, WindowId::Form1, U"Text3", U"2");
    shell::change_text(program, WindowId::Form1, U"Text4", U"5");
}

void run(Action action, testing::ProgramFixture& f) {
    app::Program& program = *f.program;
    shell::start(program);
    switch (action) {
        case Action::lookup:
            f.answer(Text(U"サクラノヒカリ"));
            f.answer(Text());
            shell::click(program, WindowId::Form1, U"成績参照");
            break;
        case Action::runner_detail:
        case Action::relatives:
            race_boxes(program);
            f.answer(Text(U"1"));
            if (action == Action::relatives)
                f.answer(Text(U"K"));
            shell::click(program, WindowId::Form1, U"KEIBAPLAY");
            break;
        case Action::printed_card:
            race_boxes(program);
            shell::click(program, WindowId::Form1, U"Check1");
            shell::click(program, WindowId::Form1, U"KEIBAPLAY");
            break;
        case Action::race:
            race_boxes(program);
            shell::click(program, WindowId::Form1, U"KEIBAPLAY");
            break;
        case Action::virtual_race:
            shell::click(program, WindowId::Form1, U"VRDEN");
            break;
        case Action::course_reference:
        case Action::group_adjustment:
        case Action::time_series:
        case Action::horse_screen: {
            shell::click(program, WindowId::Form1, U"DB管理");
            const char32_t* button = action == Action::course_reference   ? U"CD参照"
                                     : action == Action::group_adjustment ? U"場別調整"
                                     : action == Action::time_series      ? U"時系調整"
                                                                          : U"kettou";
            shell::click(program, WindowId::Form4, button);
            break;
        }
        case Action::saved_set:
            shell::change_text(program, WindowId::Form1, U"Text1", U"0912.12");
            shell::change_text(program, WindowId::Form1, U"Text2", U"to");
            f.answer(Text(U"*24"));
            f.answer(Text(U"1"));
            shell::click(program, WindowId::Form1, U"VRDEN");
            break;
    }
}

TEST(RefusedFiles, AreNamedOnTheStatusLineAndNothingIsWritten) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        testing::ProgramFixture f({2009, 12, 12});
        for (const char* data : {"meeting", "vrace"})
            test_support::copy_scenario_files(data, f.folder());
        rewrite_in_utf8(f.folder() / c.file);
        const auto before = folder_bytes(f.folder());

        run(c.action, f);

        // The status line says it while the user looks at what the action shows (at its
        // prompts), or when the action is over.
        Text status;
        bool said = false;
        bool menu = false;
        for (const Text& line : f.log.lines) {
            if (line.starts_with(U"status Form1: ") || line.starts_with(U"status Form4: "))
                status = line;
            if (line.starts_with(U"prompt "))
                said = said || status.find(c.refusal) != Text::npos;
            menu = menu || line.starts_with(U"prompt [レース分析]");
        }
        EXPECT_TRUE(said || status.find(c.refusal) != Text::npos) << base::to_utf8(status);
        EXPECT_EQ(menu, c.analysis_goes_on);
        // The database, the race card and the sets keep their bytes; only the prediction log of
        // an analysis that went on is new.
        auto after = folder_bytes(f.folder());
        for (auto it = after.begin(); it != after.end();) {
            it = before.count(it->first) == 0 && c.analysis_goes_on ? after.erase(it)
                                                                    : std::next(it);
        }
        EXPECT_EQ(after, before);
    }
}

// An undo reads the tables again; an ID file it did not touch and the check refuses is named
// beside the undo's own message, not dropped in silence.
TEST(RefusedFiles, AreNamedAfterAnUndoReadsTheTablesAgain) {
    testing::ProgramFixture f({2009, 12, 12});
    test_support::copy_scenario_files("meeting", f.folder());
    {
        const base::HistoryOperation operation(f.folder(), U"test");
        ASSERT_TRUE(base::write_bytes_atomic(f.folder() / "KALENDAR.BAS", "").ok());
    }
    rewrite_in_utf8(f.folder() / "UID.BAS");

    ASSERT_TRUE(shell::undo_history_entry(*f.program, 1).ok());
    const Text status = f.program->form4.status.text();
    EXPECT_NE(status.find(U"から後の変更を元に戻しました。"), Text::npos) << base::to_utf8(status);
    EXPECT_NE(status.find(U"UID.BAS の1行目が正しくありません"), Text::npos)
        << base::to_utf8(status);
}

}  // namespace
}  // namespace turvane::race
