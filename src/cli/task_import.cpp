#include "cli/task_import.hpp"

#include "cli/stream_event_log.hpp"

#include <ostream>

#include "import/import_steps.hpp"
#include "import/provider_kind.hpp"
#include "screen/event_log.hpp"
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using base::Text;

// Both imports that change the horse file end by asking for the next task.
bool ran_to_its_end(const app::Program& program) {
    const Text& status = program.form1.status.text();
    const Text last = U"次の作業を選んでください。";
    return status.size() >= last.size() && status.substr(status.size() - last.size()) == last;
}

void click(app::Program& program, const char32_t* button, std::ostream& out) {
    out << "> click " << base::to_utf8(button) << '\n';
    shell::click(program, screen::WindowId::Form1, button);
}

}  // namespace

int run_import_task(const base::DataFolder& data, const base::Clock& clock, const std::string& date,
                    const std::string& course, std::ostream& out) {
    const Text date_text = base::from_utf8(date);
    const Text course_text = base::from_utf8(course);
    if (date_text.size() != 7 || course_text.size() != 2) {
        out << "turvane-cli import: --date takes YYMM.DD and --course a two-letter course code\n";
        return 2;
    }
    StreamEventLog log(out);
    screen::ScriptedPromptSource prompts(&log);
    screen::LoggingPrinterSink printer(log);
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &prompts, .printer = &printer, .log = &log});

    out << "> start\n";
    shell::start(program);
    out << "> set Text1 " << date << '\n';
    shell::change_text(program, screen::WindowId::Form1, U"Text1", date_text);
    out << "> set Text2 " << course << '\n';
    shell::change_text(program, screen::WindowId::Form1, U"Text2", course_text);

    click(program, U"DEN_LOAD", out);
    if (program.form1.focus != U"Text4") {
        return 1;
    }
    click(program, U"K_UMALOAD", out);
    if (!ran_to_its_end(program)) {
        return 1;
    }
    const auto kind = import::provider_kind(program);
    if (kind &&
        data.exists(import::provider_file_name(import::ProviderFile::race_results, *kind))) {
        click(program, U"SEISEKI", out);
        if (!ran_to_its_end(program)) {
            return 1;
        }
    }
    return 0;
}

}  // namespace turvane::cli
