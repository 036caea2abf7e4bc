#include "cli/task_analyse.hpp"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "cli/data_option.hpp"
#include "cli/folder_access.hpp"
#include "cli/terminal_text.hpp"
#include "race/follow_up_menu.hpp"
#include "race/keibaplay.hpp"
#include "race/second_opinion_view.hpp"
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using base::Text;
using screen::WindowId;

// The table as the screen shows it while the follow-up menu waits.
struct TableSnapshot {
    Text title;
    Text header;
    std::vector<std::pair<Text, Text>> rows;  // narrow and wide cell
};

// Answers every prompt with the empty text; at the follow-up menu it first takes a snapshot of
// the table, since the empty answer ends the analysis and hides it. Asked to, it then opens the
// second opinion ("S") and takes the lines of its window.
class SnapshotPrompts final : public screen::PromptSource {
  public:
    void watch(const app::Program* program) { program_ = program; }
    void open_second_opinion() { opinion_wanted_ = true; }
    screen::PromptAnswer ask(const screen::PromptRequest& request) override {
        if (opinion_opened_ && !opinion_lines && program_ != nullptr) {
            opinion_lines = program_->form7.surface.dump();
            return Text();
        }
        if (request.title == race::kFollowUpTitle && program_ != nullptr && !snapshot) {
            const app::Form1& form = program_->form1;
            TableSnapshot table{form.title_line, form.header_line, {}};
            for (const app::ResultRow& row : form.rows) {
                if (row.visible) {
                    table.rows.emplace_back(row.narrow, row.wide);
                }
            }
            snapshot = std::move(table);
        }
        if (request.title == race::kFollowUpTitle && opinion_wanted_ && !opinion_opened_ &&
            request.message == race::kFollowUpWithOpinionMessage) {
            opinion_opened_ = true;
            return race::kSecondOpinionKey;
        }
        return Text();
    }
    std::optional<TableSnapshot> snapshot;
    std::optional<std::vector<Text>> opinion_lines;

  private:
    const app::Program* program_ = nullptr;
    bool opinion_wanted_ = false;
    bool opinion_opened_ = false;
};

}  // namespace

int analyse_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto option = [&](const char* name) { return arguments.value(name); };
    const auto chosen = chosen_clock_and_folder(arguments, err);
    if (!chosen) {
        return 2;
    }
    const std::unique_ptr<base::Clock>& clock = chosen->clock;
    const base::DataFolder& data = chosen->folder;
    // The meeting import rewrites the race card files.
    const auto lock = open_for_writing(data, "turvane-cli analyse", err);
    if (!lock) {
        return kFolderInUse;
    }

    screen::NullEventLog log;
    SnapshotPrompts prompts;
    screen::RecordingPrinterSink printer;
    app::Program program(app::Services{
        .data = data, .clock = clock.get(), .prompts = &prompts, .printer = &printer, .log = &log});
    prompts.watch(&program);
    if (arguments.flag("--second-opinion")) {
        prompts.open_second_opinion();
    }

    const auto set = [&](const char32_t* box, const std::string& text) {
        shell::change_text(program, WindowId::Form1, box, base::from_utf8(text));
    };
    shell::start(program);
    set(U"Text1", *option("--date"));
    set(U"Text2", *option("--course"));

    bool imported = false;
    if (data.exists("qel_den1.qd3") || data.exists("qel_den1.qd2")) {
        // The meeting import, as a user presses 開催データ↑ (DEN_LOAD). It sets the date box from
        // the race list and card_line_count; until its handler is routed the click is not taken
        // and the race card files already in the folder are analysed.
        imported = shell::click(program, WindowId::Form1, U"DEN_LOAD");
        if (imported && program.settings.card_line_count == 0) {
            err << terminal_text(program.form1.status.text()) << '\n';
            return 2;
        }
        set(U"Text1", *option("--date"));
    }
    if (!imported) {
        program.settings.card_line_count =
            static_cast<float>(race::race_card_record_count(program.data()));
    }
    set(U"Text3", option("--going").value_or("2"));
    if (const auto front = option("--front")) {
        set(U"Text5", *front);
    }
    if (const auto closer = option("--closer")) {
        set(U"Text6", *closer);
    }
    set(U"Text4", *option("--race"));
    shell::click(program, WindowId::Form1, U"KEIBAPLAY");

    if (!prompts.snapshot) {
        err << terminal_text(program.form1.status.text()) << '\n';
        return 2;
    }
    out << terminal_text(prompts.snapshot->title) << '\n';
    out << terminal_text(prompts.snapshot->header) << '\n';
    for (const auto& [narrow, wide] : prompts.snapshot->rows) {
        out << terminal_text(narrow) << " | " << terminal_text(wide) << '\n';
    }
    if (arguments.flag("--second-opinion")) {
        out << '\n';
        if (!prompts.opinion_lines) {
            out << "(no second opinion for this race)\n";
        }
        for (const Text& line : prompts.opinion_lines.value_or(std::vector<Text>{})) {
            out << terminal_text(line) << '\n';
        }
    }
    return 0;
}

}  // namespace turvane::cli
