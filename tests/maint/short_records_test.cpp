// Records shorter or a little longer than their layout, as an editor that trims trailing blanks
// leaves them, are read by the reading rules in every file with fixed positions: start-up, the
// lookup, the recomputation, an import, a maintenance screen and the analysis take them, and a
// record the action does not change is written back byte for byte.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "maint/noryoku.hpp"
#include "shell/events.hpp"
#include "support/program_fixture.hpp"
#include "support/scenario_data.hpp"

namespace turvane::maint {
namespace {

namespace fs = std::filesystem;

using base::Text;
using screen::WindowId;

std::vector<std::string> file_lines(const fs::path& path) {
    return base::split_lines(base::read_bytes(path).value_or(""));
}

enum class Action { start, lookup, recompute, horse_import, sort, analysis };

struct Case {
    const char* label;
    std::vector<const char*> data;  // scenario data folders copied in this order
    const char* file;
    std::size_t line;   // 1-based
    int length_change;  // characters cut (negative) or blanks added (positive)
    Action action;
    bool rewritten;                   // the action rewrites the record (its length is kept)
    const char32_t* shown = nullptr;  // a text the action shows from the file
};

const Case kCases[] = {
    {"horse_400_at_start", {"lookup"}, "UDATA.BAS", 2, -509, Action::start, false},
    {"horse_400_lookup", {"lookup"}, "UDATA.BAS", 1, -577, Action::lookup, false, U"アレナリア"},
    {"id_54_lookup",
     {"lookup"},
     "UID.BAS",
     2,
     -26,
     Action::lookup,
     false,
     U"父=サンデーサイレンス"},
    {"notebook_short_lookup",
     {"lookup"},
     "DHDATA.BAS",
     1,
     -10,
     Action::lookup,
     false,
     U"直線で外から鋭く"},
    {"horse_short_recompute", {"recompute"}, "UDATA.BAS", 3, -480, Action::recompute, true},
    {"horse_long_recompute", {"recompute"}, "UDATA.BAS", 4, 1, Action::recompute, true},
    {"course_short_recompute", {"recompute"}, "CD01.BAS", 3, -2, Action::recompute, false},
    {"horse_short_import",
     {"meeting", "horses_first"},
     "UDATA.BAS",
     43,
     -300,
     Action::horse_import,
     false},
    {"id_short_import",
     {"meeting", "horses_first"},
     "UID.BAS",
     42,
     -26,
     Action::horse_import,
     false},
    {"horse_short_sort", {"basic", "upkeep"}, "UDATA.BAS", 2, -400, Action::sort, false},
    {"horse_long_sort", {"basic", "upkeep"}, "UDATA.BAS", 2, 3, Action::sort, false},
    {"race_list_short_analysis", {"meeting"}, "RACENAME.BAS", 3, -2, Action::analysis, false},
    {"race_card_short_analysis", {"meeting"}, "DENMA.BAS", 5, -40, Action::analysis, false},
};

// Puts Form1's text into the log whenever a prompt comes, then lets the fixture's answers answer.
class SurfaceSnapshots final : public screen::PromptSource {
  public:
    SurfaceSnapshots(app::Program& program, screen::EventLog& log)
        : program_(program), log_(log), answers_(program.services.prompts) {
        program.services.prompts = this;
    }
    screen::PromptAnswer ask(const screen::PromptRequest& request) override {
        for (const Text& line : program_.form1.surface.dump())
            log_.record(U"surface: " + line);
        return answers_->ask(request);
    }

  private:
    app::Program& program_;
    screen::EventLog& log_;
    screen::PromptSource* answers_;
};

// Changes the line's length by characters, as an editor would: the cut falls between characters.
std::string changed_line(const std::string& bytes, int change) {
    Text text = base::decode_cp932(bytes);
    if (change < 0)
        text.resize(text.size() - static_cast<std::size_t>(-change));
    else
        text.append(static_cast<std::size_t>(change), U' ');
    return base::encode_cp932(text);
}

void run(const Case& c, testing::ProgramFixture& f) {
    app::Program& program = *f.program;
    switch (c.action) {
        case Action::start:
            shell::start(program);
            break;
        case Action::lookup:
            shell::start(program);
            f.answer(Text(U"アレナリア"));
            f.answer(Text());
            shell::click(program, WindowId::Form1, U"成績参照");
            break;
        case Action::recompute: {
            program.settings.race_date_text = U"2403.11";
            const base::Outcome outcome = NORYOKU(program);
            EXPECT_TRUE(outcome.ok()) << base::to_utf8(outcome.message());
            break;
        }
        case Action::horse_import:
            shell::start(program);
            shell::change_text(program, WindowId::Form1, U"Text1", U"0912.20");
            f.answer(std::nullopt);
            shell::click(program, WindowId::Form1, U"K_UMALOAD");
            break;
        case Action::sort:
            shell::start(program);
            shell::click(program, WindowId::Form1, U"DB管理");
            f.answer(Text(U"Y"));
            shell::click(program, WindowId::Form4, U"整列");
            break;
        case Action::analysis:
            shell::start(program);
            shell::change_text(program, WindowId::Form1, U"Text1", U"0912.12");
            shell::change_text(program, WindowId::Form1, U"Text2", U"NA");
            shell::change_text(program, WindowId::Form1, U"Text3", U"2");
            shell::change_text(program, WindowId::Form1, U"Text4", U"5");
            shell::click(program, WindowId::Form1, U"KEIBAPLAY");
            break;
    }
}

TEST(ShortRecords, AreReadByTheLayoutsAndKeptAsTheyAre) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.label);
        testing::ProgramFixture f({2009, 12, 21});
        for (const char* data : c.data)
            test_support::copy_scenario_files(data, f.folder());
        const fs::path path = f.folder() / c.file;
        std::vector<std::string> lines = file_lines(path);
        ASSERT_GE(lines.size(), c.line);
        const std::string changed = changed_line(lines[c.line - 1], c.length_change);
        lines[c.line - 1] = changed;
        {
            std::ofstream out(path, std::ios::binary);
            for (const std::string& line : lines)
                out << line << "\r\n";
        }

        SurfaceSnapshots snapshots(*f.program, f.log);
        run(c, f);

        // Nothing refused the file.
        std::string events;
        for (const Text& line : f.log.lines)
            events += base::to_utf8(line) + "\n";
        EXPECT_EQ(events.find(std::string(c.file) + " の"), std::string::npos) << events;
        EXPECT_EQ(events.find("正しくありません"), std::string::npos) << events;
        if (c.shown != nullptr) {
            EXPECT_NE(events.find(base::to_utf8(c.shown)), std::string::npos) << events;
        }
        if (c.action == Action::analysis) {
            EXPECT_NE(events.find("prompt [レース分析]"), std::string::npos) << events;
        }

        // The record is there as it was; one the action rewrote kept its length.
        const std::vector<std::string> after = file_lines(path);
        if (c.rewritten) {
            ASSERT_GE(after.size(), c.line);
            EXPECT_EQ(base::decode_cp932(after[c.line - 1]).size(),
                      base::decode_cp932(changed).size());
        } else {
            EXPECT_NE(std::find(after.begin(), after.end(), changed), after.end());
        }
    }
}

}  // namespace
}  // namespace turvane::maint
