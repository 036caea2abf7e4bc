/*
 * Builds turvane-cli's usage text and parses a command line against a table of CommandSpec
 * entries. run_command_line finds the command whose words begin argv and declares its arguments
 * and options to a CLI11 parser, which fills one text per valued name. After parsing, it copies
 * the given values and flags into an Arguments by name, checks the required ones and calls the
 * command's run. Usage lines come from synopsis and wrapped, which fill lines up to 100 columns
 * with a hanging indent; refuse prints a message with that synopsis and returns 2.
 */
#include "cli/command_line.hpp"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstddef>
#include <list>
#include <string_view>
#include <utility>

namespace turvane::cli {

namespace {

// No help line passes this column unless one word alone is longer than the room left after the
// indent.
constexpr std::size_t kWidth = 100;

// The words one after another from `column`, a new line (at `indent`) before a word that would
// pass the width.
std::string wrapped(const std::vector<std::string>& words, std::size_t indent, std::size_t column) {
    std::string lines;
    // column is where the first word starts, after text already printed on that line, such as the
    // 19 characters of "usage: turvane-cli ".
    std::size_t at = column;
    for (const std::string& word : words) {
        // The first word never breaks a line; each later word needs one blank plus its length. At
        // column 95 a five-letter word would end at 101, so it starts a new line at indent.
        if (&word != &words.front() && at + 1 + word.size() > kWidth) {
            lines += '\n' + std::string(indent, ' ');
            at = indent;
        } else if (&word != &words.front()) {
            lines += ' ';
            ++at;
        }
        lines += word;
        at += word.size();
    }
    return lines;
}

std::string wrapped(std::string_view text, std::size_t indent, std::size_t column) {
    std::vector<std::string> words;
    std::size_t start = 0;
    while ((start = text.find_first_not_of(' ', start)) != std::string_view::npos) {
        // The last word has no blank after it, so find gives npos and min clips the end to the
        // text's end.
        const std::size_t end = std::min(text.find(' ', start), text.size());
        words.emplace_back(text.substr(start, end - start));
        start = end;
    }
    return wrapped(words, indent, column);
}

std::string option_word(const OptionSpec& option) {
    return option.value == nullptr ? option.name : std::string(option.name) + ' ' + option.value;
}

// "export KIND [--data DIR] [--out FILE] ...": the required arguments and options first; an
// option and its value stay on one line.
std::string synopsis(const CommandSpec& command, std::size_t column) {
    std::vector<std::string> words = {command.name};
    for (const ArgumentSpec& argument : command.arguments) {
        words.push_back(argument.required ? std::string(argument.name)
                                          : std::string("[") + argument.name + ']');
    }
    for (const OptionSpec& option : command.options) {
        if (option.required) {
            words.push_back(option_word(option));
        }
    }
    for (const OptionSpec& option : command.options) {
        if (!option.required) {
            words.push_back('[' + option_word(option) + ']');
        }
    }
    // Later lines start under the first word after the name: column 19 and "export" give an indent
    // of 26.
    return wrapped(words, column + std::string_view(command.name).size() + 1, column);
}

// The first word of the command line that no argument or option of the command takes.
std::string unknown_word(const std::vector<std::string>& remaining) {
    const std::string& word = remaining.front();
    if (word.rfind("-", 0) == 0) {
        // For "--name=value" only the part before the = is named.
        return "unknown option " + word.substr(0, word.find('='));
    }
    return "unexpected argument " + word;
}

// The command whose name's words ("second-opinion fit" is two) begin argv at `first`, the longest
// name first, with the number of words it took; nothing when no command's name is there.
std::pair<const CommandSpec*, int> command_named(const std::vector<CommandSpec>& table, int argc,
                                                 char** argv, int first) {
    std::pair<const CommandSpec*, int> found{nullptr, 0};
    for (const CommandSpec& command : table) {
        std::string_view name = command.name;
        int at = first;
        // One name word is matched per argv word, in order. A name matches only when all its words
        // are used, so "second-opinion" alone matches neither two-word command.
        while (at < argc && name.substr(0, name.find(' ')) == argv[at]) {
            ++at;
            name.remove_prefix(std::min(name.size(), name.find(' ') == std::string_view::npos
                                                         ? name.size()
                                                         : name.find(' ') + 1));
            if (name.empty()) {
                break;
            }
        }
        // Among full matches, the one taking the most words wins, and a tie keeps the earlier
        // table entry.
        if (name.empty() && at - first > found.second) {
            found = {&command, at - first};
        }
    }
    return found;
}

}  // namespace

std::optional<std::string> Arguments::value(std::string_view name) const {
    const auto found = values.find(name);
    return found == values.end() ? std::nullopt : std::optional(found->second);
}

bool Arguments::flag(std::string_view name) const {
    return flags.count(name) != 0;
}

int Arguments::refuse(std::ostream& err, std::string_view message) const {
    // Both lines put the synopsis at column 19, the width of "usage: turvane-cli ".
    err << "turvane-cli " << command->name << ": " << message << '\n'
        << "usage: turvane-cli " << synopsis(*command, 19) << '\n'
        << "       turvane-cli " << command->name << " --help (what it does, every option)\n";
    return 2;
}

std::string command_summary(const CommandSpec& command) {
    // The synopsis follows two blanks, and the help is indented six, to sit under the general
    // usage's list.
    return "  " + synopsis(command, 2) + "\n      " + wrapped(command.help, 6, 6) + '\n';
}

std::string command_help(const CommandSpec& command) {
    std::string text = "usage: turvane-cli " + synopsis(command, 19) + "\n\n  " +
                       wrapped(command.help, 2, 2) + '\n';
    // All entries share one help column: when "--data DIR" is the widest word, at 10 characters,
    // help starts at column 14.
    std::size_t width = 0;
    for (const ArgumentSpec& argument : command.arguments) {
        width = std::max(width, std::string_view(argument.name).size());
    }
    for (const OptionSpec& option : command.options) {
        width = std::max(width, option_word(option).size());
    }
    const auto entry = [&](const std::string& word, const char* help) {
        return "  " + word + std::string(width + 2 - word.size(), ' ') +
               wrapped(help, width + 4, width + 4) + '\n';
    };
    if (!command.arguments.empty()) {
        text += "\narguments:\n";
        for (const ArgumentSpec& argument : command.arguments) {
            text += entry(argument.name, argument.help);
        }
    }
    text += "\noptions:\n";
    for (const OptionSpec& option : command.options) {
        text += entry(option_word(option), option.help);
    }
    text += entry("--help", "print this help and exit");
    return text;
}

int run_command_line(const std::vector<CommandSpec>& table, std::string_view general_help, int argc,
                     char** argv, std::ostream& out, std::ostream& err) {
    const auto usage = [&] {
        std::string text = "usage: turvane-cli COMMAND [options]\n\ncommands:\n";
        for (const CommandSpec& command : table) {
            text += command_summary(command);
        }
        return text + std::string(general_help);
    };
    // With no command word, the whole usage goes to the error stream.
    if (argc < 2) {
        err << usage();
        return 2;
    }
    const std::string word = argv[1];
    if (word == "--help" || word == "-h" || word == "help") {
        // "help COMMAND" prints that command's help; any other word after it gets the general
        // usage.
        if (const auto [command, words] = command_named(table, argc, argv, 2); command) {
            out << command_help(*command);
            return 0;
        }
        out << usage();
        return 0;
    }
    const auto [found, words] = command_named(table, argc, argv, 1);
    if (found == nullptr) {
        err << "turvane-cli: unknown command " << word << '\n' << usage();
        return 2;
    }
    const CommandSpec& command = *found;

    // The parser fills one text a declared name; what it does not take stays for the message.
    CLI::App parser(command.help, command.name);
    // Called with no name, set_help_flag removes CLI11's own help flag, so -h and --help land in
    // the flag below and are answered after parsing.
    parser.set_help_flag();
    // Unknown words stay in remaining() rather than failing the parse, so the message can name the
    // first one.
    parser.allow_extras();
    // A path such as /tmp/x is an argument on every system, never a Windows-style /option.
    parser.allow_windows_style_options(false);
    bool help = false;
    parser.add_flag("-h,--help", help);
    // A list is used so each text keeps its address while more are added, because add_option binds
    // to that address.
    std::list<std::string> texts;
    std::vector<std::pair<std::string, CLI::Option*>> given;
    for (const ArgumentSpec& argument : command.arguments) {
        given.emplace_back(argument.name, parser.add_option(argument.name, texts.emplace_back()));
    }
    std::vector<std::pair<std::string, CLI::Option*>> flags;
    for (const OptionSpec& option : command.options) {
        CLI::Option* added = option.value == nullptr
                                 ? parser.add_flag(option.name)
                                 : parser.add_option(option.name, texts.emplace_back());
        // A repeated option keeps its last value: "--going 1 --going 3" gives "3".
        added->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
        (option.value == nullptr ? flags : given).emplace_back(option.name, added);
    }

    Arguments arguments;
    arguments.command = &command;
    // For "turvane-cli second-opinion fit --data D", words is 2, so parsing starts at "fit".
    try {
        // The command's last word stands where the parser expects the program's name.
        parser.parse(argc - words, argv + words);
    } catch (const CLI::ParseError& error) {
        return arguments.refuse(err, error.what());
    }
    // Help is answered before extra words and required values are checked, so "COMMAND --help"
    // still prints help when those are wrong or missing.
    if (help) {
        out << command_help(command);
        return 0;
    }
    if (!parser.remaining().empty()) {
        return arguments.refuse(err, unknown_word(parser.remaining()));
    }
    // given and texts were filled in the same order, one text per valued name, so walking both
    // together pairs each name with its text; flags took no text.
    auto text = texts.begin();
    for (const auto& [name, option] : given) {
        if (option->count() > 0) {
            arguments.values.emplace(name, *text);
        }
        ++text;
    }
    for (const auto& [name, option] : flags) {
        if (option->count() > 0) {
            arguments.flags.insert(name);
        }
    }
    for (const ArgumentSpec& argument : command.arguments) {
        // Required names are checked here, not by CLI11, so both the message and the exit code
        // come from refuse.
        if (argument.required && !arguments.value(argument.name)) {
            return arguments.refuse(err, std::string(argument.name) + " is required");
        }
    }
    for (const OptionSpec& option : command.options) {
        if (option.required && !arguments.value(option.name)) {
            return arguments.refuse(err, std::string(option.name) + " is required");
        }
    }
    return command.run(arguments, out, err);
}

}  // namespace turvane::cli
