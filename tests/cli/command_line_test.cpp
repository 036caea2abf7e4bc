// turvane-cli's command line: every command of the table answers --help with its usage and exit
// code 0, and refuses an unknown option by naming it beside its usage; the parser takes
// --opt=value as --opt value, checks what is required and refuses a word nothing takes; and the
// program itself reads --data=DIR as --data DIR.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "cli/command_line.hpp"
#include "cli/command_table.hpp"
#include "support/case_text.hpp"
#include "support/child_process.hpp"
#include "support/temp_folder.hpp"
#include "support/test_paths.hpp"

namespace turvane::cli {
namespace {

// code stays -1 until run_command_line returns; out and err collect what it wrote to each stream.
struct Parsed {
    int code = -1;
    std::string out;
    std::string err;
};

// The program name goes first and a null pointer last, as main receives them. argc counts the
// words without the null. The pointers point into words, which lives until the function returns.
Parsed parse(const std::vector<CommandSpec>& table, std::vector<std::string> words) {
    words.insert(words.begin(), "turvane-cli");
    std::vector<char*> argv;
    for (std::string& word : words) {
        argv.push_back(word.data());
    }
    argv.push_back(nullptr);
    std::ostringstream out;
    std::ostringstream err;
    Parsed run;
    run.code = run_command_line(table, "general help\n", static_cast<int>(words.size()),
                                argv.data(), out, err);
    run.out = out.str();
    run.err = err.str();
    return run;
}

// The words that name the command ("second-opinion fit" is two), then `rest`.
std::vector<std::string> command_words(const CommandSpec& command,
                                       const std::vector<std::string>& rest) {
    std::vector<std::string> words;
    // A name such as "model fit" splits on blanks into separate words, as a user would type them.
    std::istringstream name(command.name);
    for (std::string word; name >> word;) {
        words.push_back(word);
    }
    words.insert(words.end(), rest.begin(), rest.end());
    return words;
}

// Both --help and -h must exit 0 with nothing on err. The help must start with the usage line and
// list every option and argument on a line indented by two blanks.
TEST(CommandTable, EveryCommandAnswersHelpWithItsUsageAndEveryOption) {
    for (const CommandSpec& command : command_table()) {
        SCOPED_TRACE(command.name);
        for (const char* help : {"--help", "-h"}) {
            const Parsed run = parse(command_table(), command_words(command, {help}));
            EXPECT_EQ(run.code, 0);
            EXPECT_EQ(run.err, "");
            EXPECT_EQ(run.out.rfind(std::string("usage: turvane-cli ") + command.name + ' ', 0), 0u)
                << run.out;
            for (const OptionSpec& option : command.options) {
                EXPECT_NE(run.out.find(std::string("\n  ") + option.name), std::string::npos)
                    << option.name << " is not listed:\n"
                    << run.out;
            }
            for (const ArgumentSpec& argument : command.arguments) {
                EXPECT_NE(run.out.find(std::string("\n  ") + argument.name), std::string::npos)
                    << argument.name << " is not listed:\n"
                    << run.out;
            }
        }
        // `help COMMAND` says the same.
        std::vector<std::string> help_words = command_words(command, {});
        help_words.insert(help_words.begin(), "help");
        EXPECT_EQ(parse(command_table(), help_words).out,
                  parse(command_table(), command_words(command, {"--help"})).out);
    }
}

// --bogus=1 must be named as --bogus, without its value, and exit 2 with nothing on out.
TEST(CommandTable, EveryCommandNamesAnUnknownOptionWithItsUsage) {
    for (const CommandSpec& command : command_table()) {
        SCOPED_TRACE(command.name);
        for (const char* unknown : {"--bogus", "--bogus=1"}) {
            const Parsed run = parse(command_table(), command_words(command, {unknown}));
            EXPECT_EQ(run.code, 2);
            EXPECT_EQ(run.out, "");
            EXPECT_NE(run.err.find(std::string("turvane-cli ") + command.name +
                                   ": unknown option --bogus\n"),
                      std::string::npos)
                << run.err;
            EXPECT_NE(run.err.find(std::string("usage: turvane-cli ") + command.name + ' '),
                      std::string::npos)
                << run.err;
        }
    }
}

TEST(CommandTable, TheGeneralUsageListsEveryCommand) {
    const Parsed help = parse(command_table(), {"--help"});
    EXPECT_EQ(help.code, 0);
    for (const CommandSpec& command : command_table()) {
        EXPECT_NE(help.out.find(std::string("\n  ") + command.name + ' '), std::string::npos)
            << command.name;
    }
    // No words at all is an error: exit 2, with the general usage on err, identical to what --help
    // prints on out.
    const Parsed none = parse(command_table(), {});
    EXPECT_EQ(none.code, 2);
    EXPECT_EQ(none.err, help.out);
}

// A command of a table of its own, which shows what the parser handed it.
Arguments seen;

// Returns 7 so a test can tell that the command ran from the parser's own 0 and 2. Values come
// first as name=value, in the order arguments.values yields them, then the flags. The expected
// strings show that order as --date, --going, FILE.
int record(const Arguments& arguments, std::ostream& out, std::ostream&) {
    seen = arguments;
    for (const auto& [name, value] : arguments.values) {
        out << name << '=' << value << ' ';
    }
    for (const std::string& flag : arguments.flags) {
        out << flag << ' ';
    }
    return 7;
}

// fit takes one argument, FILE; --date is required, --going takes a value and --quick is a flag
// because its value name is nullptr. "model fit" checks a command name of two words.
const std::vector<CommandSpec> kFitTable = {
    {"fit",
     "fit the model",
     {{"FILE", "the file"}},
     {{"--date", "YYMM.DD", "the day", true},
      {"--going", "G", "the going"},
      {"--quick", nullptr, "quickly"}},
     record},
    {"model fit", "fit the model by name", {}, {{"--date", "YYMM.DD", "the day", true}}, record},
};

struct ParseCase {
    const char* name;
    std::vector<std::string> words;
    int code;
    // out must match exactly whatever the code is; err is only searched for this part when the
    // code is 2.
    const char* out;  // the values the command saw, for code 7
    const char* err;  // a part of the message, for code 2
};

void PrintTo(const ParseCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

// On any code but 2 the parser must write nothing to err, so a warning on a good run fails the
// test.
TEST_P(ParseTest, GivesTheCommandWhatWasTyped) {
    const ParseCase& c = GetParam();
    const Parsed run = parse(kFitTable, c.words);
    EXPECT_EQ(run.code, c.code) << run.err;
    EXPECT_EQ(run.out, c.out);
    if (c.code == 2) {
        EXPECT_NE(run.err.find(c.err), std::string::npos) << run.err;
    } else {
        EXPECT_EQ(run.err, "");
    }
}

// A repeated option keeps its last value. An option with no value after it is refused with the
// usage. --help succeeds even when the required --date is absent.
INSTANTIATE_TEST_SUITE_P(
    Cases, ParseTest,
    ::testing::Values(
        ParseCase{"ValueAfterTheOption",
                  {"fit", "a.txt", "--date", "0912.12"},
                  7,
                  "--date=0912.12 FILE=a.txt ",
                  ""},
        ParseCase{"ValueJoinedWithEquals",
                  {"fit", "a.txt", "--date=0912.12"},
                  7,
                  "--date=0912.12 FILE=a.txt ",
                  ""},
        ParseCase{"OptionsBeforeTheArgumentAndAFlag",
                  {"fit", "--going=3", "--date", "0912.12", "--quick", "a.txt"},
                  7,
                  "--date=0912.12 --going=3 FILE=a.txt --quick ",
                  ""},
        ParseCase{"TheLastOfARepeatedOption",
                  {"fit", "a", "--date", "1", "--date=2"},
                  7,
                  "--date=2 FILE=a ",
                  ""},
        // On Windows too: the parser's Windows-style /options are off.
        ParseCase{"AnArgumentBeginningWithASlash",
                  {"fit", "/tmp/a.txt", "--date=1"},
                  7,
                  "--date=1 FILE=/tmp/a.txt ",
                  ""},
        ParseCase{
            "AJapaneseValue", {"fit", "あれ", "--date=ミス"}, 7, "--date=ミス FILE=あれ ", ""},
        ParseCase{"RequiredOptionMissing",
                  {"fit", "a.txt"},
                  2,
                  "",
                  "turvane-cli fit: --date is required\n"
                  "usage: turvane-cli fit FILE --date YYMM.DD [--going G] [--quick]\n"},
        ParseCase{"RequiredArgumentMissing", {"fit", "--date=1"}, 2, "", "fit: FILE is required"},
        ParseCase{"AWordNothingTakes",
                  {"fit", "a", "b", "--date=1"},
                  2,
                  "",
                  "fit: unexpected argument b\n"},
        ParseCase{"UnknownOptionWithAValue",
                  {"fit", "a", "--date=1", "--bogus=3"},
                  2,
                  "",
                  "fit: unknown option --bogus\nusage: turvane-cli fit FILE"},
        ParseCase{"OptionWithoutItsValue", {"fit", "a", "--date"}, 2, "", "usage: turvane-cli fit"},
        ParseCase{"HelpNeedsNothingRequired",
                  {"fit", "--help"},
                  0,
                  "usage: turvane-cli fit FILE --date YYMM.DD [--going G] [--quick]\n\n"
                  "  fit the model\n\narguments:\n  FILE            the file\n\noptions:\n"
                  "  --date YYMM.DD  the day\n  --going G       the going\n"
                  "  --quick         quickly\n  --help          print this help and exit\n",
                  ""},
        ParseCase{"ACommandOfTwoWords", {"model", "fit", "--date=1"}, 7, "--date=1 ", ""},
        ParseCase{
            "UnknownCommand", {"frobnicate"}, 2, "", "turvane-cli: unknown command frobnicate"}),
    [](const auto& info) { return std::string(info.param.name); });

// The program itself: --data=DIR finds the same horse as --data DIR.
TEST(CommandLineProgram, ReadsTheDataFolderJoinedWithEquals) {
    // The lookup data is copied into a scratch folder so the two runs of the real program share
    // one unchanged copy.
    test_support::TempFolder scratch;
    std::filesystem::copy(test_support::test_data_folder() / "scenarios" / "data" / "lookup",
                          scratch / "data", std::filesystem::copy_options::recursive);
    const std::string data = (scratch / "data").string();
    const auto separate = test_support::run_child(
        test_support::cli_program(), {"lookup", "--data", data, "あれ"}, scratch.path(), {});
    const auto joined = test_support::run_child(
        test_support::cli_program(), {"lookup", "--data=" + data, "あれ"}, scratch.path(), {});
    EXPECT_EQ(separate.exit_code, 0) << separate.err;
    EXPECT_EQ(joined.exit_code, 0) << joined.err;
    EXPECT_EQ(joined.out, separate.out);
    // Equal output alone would pass if both runs failed alike, so a name from the lookup data must
    // also appear in it.
    EXPECT_NE(joined.out.find("アレナリア"), std::string::npos) << joined.out;
}

}  // namespace
}  // namespace turvane::cli
