/*
 * Plays a script of user actions against an app::Program and writes a transcript to one stream.
 * run_script wires a single StreamEventLog into the prompt source, the printer and the program, so
 * events follow the echoed command that caused them. ScreenShowingPrompts wraps the scripted
 * answer queue: at each prompt it prints the front window and the result table if they changed,
 * then answers from the queue. With the queue empty it throws OutOfAnswers, which run_script
 * catches to end with kOutOfAnswers. parse splits each line into a verb, a control and an
 * argument.
 */
#include "cli/script_session.hpp"

#include "cli/stream_event_log.hpp"

#include <ostream>
#include <sstream>
#include <vector>

#include "cli/exit_status.hpp"
#include "cli/terminal_text.hpp"
#include "cli/window_dump.hpp"
#include "screen/event_log.hpp"
#include "shell/events.hpp"

namespace turvane::cli {

namespace {

using base::Text;
using base::TextView;

// Thrown at a prompt the script left unanswered: the session ends there with an error, as a prompt
// that asks again would otherwise ask forever.
struct OutOfAnswers {
    Text prompt;
};

// Answers from the script's queue; before each prompt it prints the text surface of the window
// in front when it changed since it was last shown, and the main screen's result table when it
// changed, so the transcript holds every screen the user saw when answering.
class ScreenShowingPrompts final : public screen::PromptSource {
  public:
    ScreenShowingPrompts(screen::ScriptedPromptSource& answers, std::ostream& out)
        : answers_(answers), out_(out) {}
    // Until watch is called, program_ stays null and ask answers without printing any screen.
    // run_script calls watch right after building the program, because the program itself needs
    // this prompt source to be built.
    void watch(const app::Program* program) { program_ = program; }

    screen::PromptAnswer ask(const screen::PromptRequest& request) override {
        if (program_ != nullptr) {
            // The course data calculation window opens over the others while it computes; the
            // reference-race window over the main screen while a follow-up view waits.
            const screen::WindowId window = program_->form3.visible   ? screen::WindowId::Form3
                                            : program_->form7.visible ? screen::WindowId::Form7
                                            : program_->form4.visible ? screen::WindowId::Form4
                                                                      : screen::WindowId::Form1;
            // The surface is picked by the same order as window (Form3, Form7, Form4, then Form1),
            // so the two always name the same form.
            const screen::TextSurface& surface =
                window == screen::WindowId::Form3   ? program_->form3.surface
                : window == screen::WindowId::Form7 ? program_->form7.surface
                : window == screen::WindowId::Form4 ? program_->form4.surface
                                                    : program_->form1.surface;
            // The window check matters because revisions of different surfaces can coincide: if
            // Form1 was shown at revision 7 and Form4 comes in front at revision 7, Form4 is still
            // printed.
            if (surface.revision() != shown_revision_ || window != shown_window_) {
                if (window == screen::WindowId::Form7) {
                    out_ << "== Form7 \"" << terminal_text(program_->form7.caption) << "\"\n";
                }
                for (const Text& line : dump_surface_lines(surface)) {
                    out_ << terminal_text(line) << '\n';
                }
                shown_revision_ = surface.revision();
                shown_window_ = window;
            }
            // The prediction table is made of labels over the main screen, apart from its text.
            std::vector<Text> table;
            // With another window in front, table stays empty. That prints nothing but clears
            // shown_table_, so the main screen's table is printed again once Form1 is back in
            // front.
            if (window == screen::WindowId::Form1) {
                table = dump_result_table(program_->form1);
            }
            if (table != shown_table_) {
                for (const Text& line : table) {
                    out_ << terminal_text(line) << '\n';
                }
                shown_table_ = std::move(table);
            }
        }
        // With nothing queued, the request still goes to answers_ once so the log records the
        // prompt, and that answer is dropped. The throw then leaves the shell call under way and
        // reaches the catch in run_script.
        if (answers_.queued_count() == 0) {
            static_cast<void>(answers_.ask(request));  // logged as unanswered
            throw OutOfAnswers{request.title};
        }
        return answers_.ask(request);
    }

  private:
    screen::ScriptedPromptSource& answers_;
    std::ostream& out_;
    const app::Program* program_ = nullptr;
    // Starting at 0 with Form1 means a main-screen surface still at revision 0 is not printed at
    // the first prompt.
    std::uint64_t shown_revision_ = 0;
    screen::WindowId shown_window_ = screen::WindowId::Form1;
    std::vector<Text> shown_table_;
};

// control stays empty for answer and dump, whose whole rest of line goes to argument. has_argument
// is false only when no text follows the verb, or the control for the other verbs.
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
    // "type Form4.Text1 a b" gives verb "type", control "Form4.Text1" and argument "a b"; "answer
    // Yes please" gives argument "Yes please" and no control.
    const std::size_t verb_end = line.find(U' ');
    c.verb = Text(line.substr(0, verb_end));
    if (verb_end == TextView::npos) {
        return c;
    }
    TextView rest = line.substr(verb_end + 1);
    if (c.verb == U"answer" || c.verb == U"dump") {
        c.argument = Text(rest);
        c.has_argument = true;
        return c;
    }
    // Only the first blank splits control from argument: "type X  y" with two blanks gives the
    // argument " y", and "click X" leaves has_argument false.
    const std::size_t control_end = rest.find(U' ');
    c.control = Text(rest.substr(0, control_end));
    if (control_end != TextView::npos) {
        c.argument = Text(rest.substr(control_end + 1));
        c.has_argument = true;
    }
    return c;
}

// A typed text's "⏎" is a line break, as the transcript prints one.
Text with_line_breaks(TextView text) {
    Text out;
    for (const char32_t c : text) {
        if (c == screen::kLineBreakMark) {
            out += U"\r\n";
        } else {
            out += c;
        }
    }
    return out;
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
    // The text before the first dot must name a window. If it names none, the whole text, dot
    // included, is looked up as a bare control name through shell::window_of.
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

// Only Form4 and Form1 are considered here, so a dump with no window name never picks Form3 or
// Form7, unlike the front window the prompts show.
screen::WindowId visible_window(const app::Program& program) {
    if (program.form4.visible) {
        return screen::WindowId::Form4;
    }
    return screen::WindowId::Form1;
}

}  // namespace

int run_script(const std::string& script_text, const base::DataFolder& data,
               const base::Clock& clock, std::ostream& out) {
    // The log is built first, since the prompt source, the printer and the program all hold it;
    // watch can only follow once the program exists.
    StreamEventLog log(out);
    screen::ScriptedPromptSource prompts(&log);
    ScreenShowingPrompts screen_prompts(prompts, out);
    screen::LoggingPrinterSink printer(log);
    app::Program program(app::Services{.data = data,
                                       .clock = &clock,
                                       .prompts = &screen_prompts,
                                       .printer = &printer,
                                       .log = &log});
    screen_prompts.watch(&program);

    // getline splits on '\n' and the trailing '\r' is dropped, so CRLF scripts read the same.
    // line_number counts blank and comment lines too, so messages name the script's own line.
    std::istringstream lines(script_text);
    std::string raw;
    int line_number = 0;
    try {
        while (std::getline(lines, raw)) {
            ++line_number;
            if (!raw.empty() && raw.back() == '\r') {
                raw.pop_back();
            }
            const Text line = base::trim(base::from_utf8(raw));
            if (line.empty() || line[0] == U'#') {
                continue;
            }
            out << "> " << terminal_text(line) << '\n';
            const Command c = parse(line);
            // fail prints the reason and yields 2, which the caller returns from run_script. A bad
            // line therefore ends the session at once, and unused answers are not reported.
            auto fail = [&](const std::string& why) {
                out << "script line " << line_number << ": " << why << '\n';
                return 2;
            };
            if (c.verb == U"start") {
                shell::start(program);
            } else if (c.verb == U"answer") {
                prompts.queue(c.has_argument ? c.argument : Text());
            } else if (c.verb == U"cancel") {
                prompts.queue(std::nullopt);
            } else if (c.verb == U"dump") {
                screen::WindowId window = visible_window(program);
                if (c.has_argument) {
                    const auto named = window_named(base::trim(c.argument));
                    if (!named) {
                        return fail("no window " + terminal_text(c.argument));
                    }
                    window = *named;
                }
                for (const Text& dumped : dump_window(program, window)) {
                    out << terminal_text(dumped) << '\n';
                }
            } else if (c.verb == U"move") {
                shell::mouse_move(program);
            } else if (c.verb == U"type" || c.verb == U"set" || c.verb == U"click" ||
                       c.verb == U"focus") {
                const auto target = resolve(program, c.control);
                if (!target) {
                    return fail("no control " + terminal_text(c.control));
                }
                const auto [window, control] = *target;
                if (c.verb == U"type") {
                    shell::type_text(program, window, control, with_line_breaks(c.argument));
                } else if (c.verb == U"set") {
                    shell::change_text(program, window, control, with_line_breaks(c.argument));
                } else if (c.verb == U"click") {
                    shell::click(program, window, control);
                } else {
                    shell::focus(program, window, control);
                }
            } else {
                return fail("unknown command " + terminal_text(c.verb));
            }
            // Checked after every command, so nothing after the command that closed the main
            // screen runs; the unused-answer count is still printed.
            if (program.form1.closed) {
                out << "program closed\n";
                break;
            }
        }
    } catch (const OutOfAnswers& dry) {
        out << "script line " << line_number << ": no answer queued for the prompt ["
            << terminal_text(dry.prompt) << "]; the session ends here\n";
        return kOutOfAnswers;
    }
    // Answers left in the queue are only reported; the exit code stays 0.
    if (prompts.queued_count() > 0) {
        out << "unused answers: " << prompts.queued_count() << '\n';
    }
    return 0;
}

}  // namespace turvane::cli
