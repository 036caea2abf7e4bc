#include "cli/script_session.hpp"

#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <ostream>
#include <sstream>

#include "cli/window_dump.hpp"
#include "screen/event_log.hpp"
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using base::Text;
using base::TextView;

// Prints every event as it happens, so the transcript keeps their order with the commands.
class StreamEventLog final : public screen::EventLog {
public:
    explicit StreamEventLog(std::ostream& out) : out_(out) {}
    void record(const Text& line) override { out_ << base::to_utf8(line) << '\n'; }

private:
    std::ostream& out_;
};

// The session's prompts: answers and dump-at-prompt requests in script order. At each prompt the
// dumps queued before its answer print the window as it stands while the prompt waits; then the
// answer is taken (and logged) by the scripted prompt source.
class SessionPrompts final : public screen::PromptSource {
  public:
    using Dump = std::function<void(std::optional<screen::WindowId>)>;
    SessionPrompts(screen::EventLog& log, Dump dump) : answers_(&log), dump_(std::move(dump)) {}

    void queue_answer(std::optional<Text> answer) {
        items_.push_back(Item{false, {}, std::move(answer)});
    }
    void queue_dump(std::optional<screen::WindowId> window) {
        items_.push_back(Item{true, window, {}});
    }

    Text ask(const screen::PromptRequest& request) override {
        while (!items_.empty() && items_.front().dump) {
            const auto window = items_.front().window;
            items_.pop_front();
            dump_(window);
        }
        if (!items_.empty()) {
            answers_.queue(std::move(items_.front().answer));
            items_.pop_front();
        }
        return answers_.ask(request);
    }

    std::size_t unused_answers() const {
        return static_cast<std::size_t>(
            std::count_if(items_.begin(), items_.end(), [](const Item& i) { return !i.dump; }));
    }

  private:
    struct Item {
        bool dump = false;
        std::optional<screen::WindowId> window;
        std::optional<Text> answer;
    };
    screen::ScriptedPromptSource answers_;
    Dump dump_;
    std::deque<Item> items_;
};

struct Command {
    Text verb;
    Text control;
    Text argument;
    bool has_argument = false;
};

// "verb", "verb ARG" or "verb CONTROL TEXT": the text is the rest of the line after one blank,
// so it may hold blanks of its own.
Command parse(TextView line) {
    Command c;
    const std::size_t verb_end = line.find(U' ');
    c.verb = Text(line.substr(0, verb_end));
    if (verb_end == TextView::npos) {
        return c;
    }
    TextView rest = line.substr(verb_end + 1);
    if (c.verb == U"answer" || c.verb == U"dump" || c.verb == U"dump-at-prompt") {
        c.argument = Text(rest);
        c.has_argument = true;
        return c;
    }
    const std::size_t control_end = rest.find(U' ');
    c.control = Text(rest.substr(0, control_end));
    if (control_end != TextView::npos) {
        c.argument = Text(rest.substr(control_end + 1));
        c.has_argument = true;
    }
    return c;
}

std::optional<screen::WindowId> window_named(TextView name) {
    for (const screen::WindowId w : screen::kAllWindows) {
        if (screen::window_name(w) == name) {
            return w;
        }
    }
    return std::nullopt;
}

// "Form4.終了" names its window; a bare control name means the open window that has it.
std::optional<std::pair<screen::WindowId, Text>> resolve(const app::Program& program,
                                                         const Text& control) {
    const std::size_t dot = control.find(U'.');
    if (dot != Text::npos) {
        if (const auto window = window_named(TextView(control).substr(0, dot))) {
            return std::make_pair(*window, control.substr(dot + 1));
        }
    }
    if (const auto window = shell::window_of(program, control)) {
        return std::make_pair(*window, control);
    }
    return std::nullopt;
}

screen::WindowId visible_window(const app::Program& program) {
    if (program.form4.visible) {
        return screen::WindowId::Form4;
    }
    return screen::WindowId::Form1;
}

}  // namespace

int run_script(const std::string& script_text, const base::DataFolder& data,
               const base::Clock& clock, std::ostream& out) {
    StreamEventLog log(out);
    const app::Program* shown = nullptr;
    SessionPrompts prompts(log, [&](std::optional<screen::WindowId> window) {
        if (shown != nullptr) {
            for (const Text& dumped :
                 dump_window(*shown, window.value_or(visible_window(*shown)))) {
                out << base::to_utf8(dumped) << '\n';
            }
        }
    });
    screen::LoggingPrinterSink printer(log);
    app::Program program(app::Services{
        .data = data, .clock = &clock, .prompts = &prompts, .printer = &printer, .log = &log});
    shown = &program;

    std::istringstream lines(script_text);
    std::string raw;
    int line_number = 0;
    while (std::getline(lines, raw)) {
        ++line_number;
        if (!raw.empty() && raw.back() == '\r') {
            raw.pop_back();
        }
        const Text line = base::trim(base::from_utf8(raw));
        if (line.empty() || line[0] == U'#') {
            continue;
        }
        out << "> " << base::to_utf8(line) << '\n';
        const Command c = parse(line);
        auto fail = [&](const std::string& why) {
            out << "script line " << line_number << ": " << why << '\n';
            return 2;
        };
        if (c.verb == U"start") {
            shell::start(program);
        } else if (c.verb == U"answer") {
            prompts.queue_answer(c.has_argument && !c.argument.empty()
                                     ? std::optional<Text>(c.argument)
                                     : std::nullopt);
        } else if (c.verb == U"dump" || c.verb == U"dump-at-prompt") {
            std::optional<screen::WindowId> window;
            if (c.has_argument && !base::trim(c.argument).empty()) {
                window = window_named(base::trim(c.argument));
                if (!window) {
                    return fail("no window " + base::to_utf8(c.argument));
                }
            }
            if (c.verb == U"dump-at-prompt") {
                prompts.queue_dump(window);
            } else {
                for (const Text& dumped :
                     dump_window(program, window.value_or(visible_window(program)))) {
                    out << base::to_utf8(dumped) << '\n';
                }
            }
        } else if (c.verb == U"move") {
            shell::mouse_move(program);
        } else if (c.verb == U"type" || c.verb == U"set" || c.verb == U"click" ||
                   c.verb == U"focus") {
            const auto target = resolve(program, c.control);
            if (!target) {
                return fail("no control " + base::to_utf8(c.control));
            }
            const auto [window, control] = *target;
            if (c.verb == U"type") {
                shell::type_text(program, window, control, c.argument);
            } else if (c.verb == U"set") {
                shell::change_text(program, window, control, c.argument);
            } else if (c.verb == U"click") {
                shell::click(program, window, control);
            } else {
                shell::focus(program, window, control);
            }
        } else {
            return fail("unknown command " + base::to_utf8(c.verb));
        }
        if (program.form1.closed) {
            out << "program closed\n";
            break;
        }
    }
    if (prompts.unused_answers() > 0) {
        out << "unused answers: " << prompts.unused_answers() << '\n';
    }
    return 0;
}

}  // namespace turvane::cli
