// turvane-cli's command line as one table: each command declares its arguments, its options and
// their help, and the function that runs it. The parser (CLI11) takes `--opt value` and
// `--opt=value`, prints `COMMAND --help`, and names an unknown option with the command's usage;
// the command receives what was given by name.
#pragma once

#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace turvane::cli {

// A word of the command line without a leading "--": "KIND", "NAME".
struct ArgumentSpec {
    const char* name;
    const char* help;
    bool required = true;
};

// An option: with a value ("--date", "YYMM.DD"), or a flag (value nullptr).
struct OptionSpec {
    const char* name;
    const char* value;
    const char* help;
    bool required = false;
};

struct CommandSpec;

// What the user gave a command, by argument or option name.
class Arguments {
  public:
    // The argument ("KIND") or option ("--date") as given; nothing when it was not.
    std::optional<std::string> value(std::string_view name) const;
    bool flag(std::string_view name) const;
    // Prints "turvane-cli COMMAND: MESSAGE" and the command's usage; returns the exit code 2.
    int refuse(std::ostream& err, std::string_view message) const;

    const CommandSpec* command = nullptr;
    std::map<std::string, std::string, std::less<>> values;
    std::set<std::string, std::less<>> flags;
};

struct CommandSpec {
    const char* name;
    const char* help;  // what it does, a paragraph the usage wraps
    std::vector<ArgumentSpec> arguments;
    std::vector<OptionSpec> options;
    // Returns the process exit code.
    int (*run)(const Arguments& arguments, std::ostream& out, std::ostream& err);
};

// The command's usage: its synopsis and what it does, as `turvane-cli --help` lists it.
std::string command_summary(const CommandSpec& command);
// `turvane-cli COMMAND --help`: the synopsis, what it does and every argument and option.
std::string command_help(const CommandSpec& command);

// Parses argv (argv[0] the program) against the table and runs the command. Returns the exit
// code: the command's own, 0 for --help, 2 for an unusable command line.
int run_command_line(const std::vector<CommandSpec>& table, std::string_view general_help, int argc,
                     char** argv, std::ostream& out, std::ostream& err);

}  // namespace turvane::cli
