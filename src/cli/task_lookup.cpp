#include "cli/task_lookup.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "app/program.hpp"
#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "cli/data_option.hpp"
#include "cli/folder_access.hpp"
#include "cli/terminal_text.hpp"
#include "race/horse_lookup.hpp"
#include "race/result_table.hpp"

namespace turvane::cli {

namespace {

using base::Text;

// The lookup asks nothing; a prompt would mean a handler went further than the lookup.
class NoPrompts final : public screen::PromptSource {
  public:
    screen::PromptAnswer ask(const screen::PromptRequest&) override { return Text(); }
};

}  // namespace

int lookup_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const std::string name = *arguments.value("NAME");
    if (name.empty()) {
        return arguments.refuse(err, "a name is required");
    }

    const auto chosen = chosen_data_folder(arguments.value("--data"), err);
    if (!chosen) {
        return 2;
    }
    const base::DataFolder& data = *chosen;
    open_for_reading(data, err);
    base::SystemClock clock;
    NoPrompts prompts;
    screen::NullEventLog log;
    screen::RecordingPrinterSink printer;
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &prompts, .printer = &printer, .log = &log});

    auto horses = horsedb::UDLOAD(data);
    if (!horses) {
        err << terminal_text(horses.message()) << '\n';
        return 2;
    }
    program.horses = std::move(*horses);
    const std::size_t found = race::find_horse_by_prefix(
        program.horses, base::hiragana_to_katakana(base::from_utf8(name)));
    if (found == 0) {
        err << "その記録は有りません\n";
        return 1;
    }
    race::show_horse(program, program.horses.record(found));
    // An ID file or notebook refused on the way leaves the pedigree or the notes out: say why.
    for (const Text& refusal : program.refused_files) {
        err << terminal_text(refusal) << '\n';
    }

    // The screen as printed, from its first printed line on (CLEAN leaves empty lines above).
    const std::vector<Text> lines = program.form1.surface.dump();
    std::size_t first = 0;
    while (first < lines.size() && base::trim_right(lines[first]).empty()) {
        ++first;
    }
    for (std::size_t i = first; i < lines.size(); ++i) {
        out << terminal_text(base::trim_right(lines[i])) << '\n';
    }
    return 0;
}

}  // namespace turvane::cli
