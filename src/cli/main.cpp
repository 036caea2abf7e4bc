// turvane-cli: scripted sessions and command-line tasks over the same handlers as the desktop
// program.
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/clock.hpp"
#include "base/data_folder.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"
#include "base/text_file.hpp"
#include "cli/data_option.hpp"
#include "cli/exit_status.hpp"
#include "cli/folder_access.hpp"
#include "cli/script_session.hpp"
#include "cli/task_analyse.hpp"
#include "cli/task_backtest.hpp"
#include "cli/task_demo.hpp"
#include "cli/task_export.hpp"
#include "cli/task_history.hpp"
#include "cli/task_import.hpp"
#include "cli/task_lookup.hpp"
#include "cli/task_recompute.hpp"
#include "cli/task_scorecard.hpp"
#include "cli/task_second_opinion.hpp"

namespace {

using namespace turvane;

constexpr char kUsageHead[] =
    "usage: turvane-cli COMMAND [options]\n"
    "\n"
    "commands:\n"
    "  run SCRIPT [--data DIR] [--today YYYY-MM-DD]\n"
    "      play a scripted session and print its transcript\n"
    "  demo DIR [--seed N] [--horses N] [--months N] [--archive ARCHIVE]\n"
    "      make a demo data folder from a simulated season; --archive keeps each imported\n"
    "      day's provider files in ARCHIVE, a folder a day, for the backtest\n"
    "  recompute --date YYMM.DD [--data DIR]\n"
    "      recompute every run index and horse index of UDATA.BAS for the race day\n"
    "  analyse --data DIR --date YYMM.DD --course CC --race N [--going G] [--front W]\n"
    "          [--closer W]\n"
    "      analyse one race and print its prediction table\n"
    "  import --date YYMM.DD --course CC [--no-course-data] [--data DIR] [--today YYYY-MM-DD]\n"
    "      the meeting, horse data and (when the results are there) results imports, as the\n"
    "      main screen's buttons run them; the course data computation each import starts\n"
    "      takes the months of the new runs (horse data) or the day's courses (results), its\n"
    "      rows are merged and the ability indices recomputed; --no-course-data leaves both\n"
    "      for another time (the indices are then stale)\n";

constexpr char kUsageTail[] =
    "  lookup --data DIR NAME\n"
    "      print the result table and notebook entries of the first horse whose name\n"
    "      begins with NAME\n"
    "\n"
    "options:\n"
    "  --data DIR     the data folder (default: $TURVANE_DATA, else ~/TURVA)\n"
    "  --today DATE   take DATE as today's date\n"
    "\n"
    "A command that may write to the data folder (run, import, recompute, analyse, backtest, undo) "
    "holds\n"
    "its lock while it runs; when another program holds the folder it stops with exit status 3.\n"
    "The commands that only read (lookup, history, export, scorecard) take no lock.\n";

// The usage text, with the commands that keep their own usage lines.
std::string usage() {
    return std::string(kUsageHead) + cli::kScorecardUsage + cli::kBacktestUsage +
           cli::kSecondOpinionUsage + cli::kHistoryUsage + cli::kExportUsage + kUsageTail +
           cli::kExitStatusUsage;
}

struct Options {
    std::vector<std::string> words;
    std::optional<std::string> data;
    std::optional<std::string> today;
    std::optional<std::string> date;
    std::optional<std::string> course;
    bool no_course_data = false;
};

std::optional<Options> parse_options(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--data" || arg == "--today" || arg == "--date" || arg == "--course") &&
            i + 1 < argc) {
            std::optional<std::string>& value = arg == "--data"    ? options.data
                                                : arg == "--today" ? options.today
                                                : arg == "--date"  ? options.date
                                                                   : options.course;
            value = argv[++i];
        } else if (arg == "--no-course-data") {
            options.no_course_data = true;
        } else if (arg.rfind("--", 0) == 0 && arg != "--help") {
            std::cerr << "turvane-cli: unknown option " << arg << '\n';
            return std::nullopt;
        } else {
            options.words.push_back(arg);
        }
    }
    return options;
}

}  // namespace

int main(int argc, char** argv) {
    base::platform::set_up_console();
    // The words as UTF-8 on every system, so that a Japanese folder name reaches the tasks whole.
    std::vector<std::string> words = base::platform::arguments(argc, argv);
    std::vector<char*> word_pointers;
    for (std::string& word : words) {
        word_pointers.push_back(word.data());
    }
    word_pointers.push_back(nullptr);
    argv = word_pointers.data();
    // The commands that read their own options.
    using Command = int (*)(int, char**, std::ostream&, std::ostream&);
    static constexpr std::pair<std::string_view, Command> kOwnOptions[] = {
        {"demo", cli::run_demo_task},
        {"analyse", cli::analyse_command},
        {"scorecard", cli::scorecard_command},
        {"backtest", cli::backtest_command},
        {"history", cli::history_command},
        {"undo", cli::undo_command},
        {"export", cli::export_command},
        {"lookup", cli::lookup_command},
        {"second-opinion", cli::second_opinion_command},
    };
    for (const auto& [name, command] : kOwnOptions) {
        if (argc >= 2 && argv[1] == name) {
            return cli::exit_status(command(argc - 2, argv + 2, std::cout, std::cerr), std::cerr);
        }
    }
    const auto options = parse_options(argc, argv);
    if (!options) {
        std::cerr << usage();
        return 2;
    }
    if (options->words.empty() || options->words[0] == "--help" || options->words[0] == "help") {
        std::cout << usage();
        return options->words.empty() ? 2 : 0;
    }
    std::unique_ptr<base::Clock> clock = std::make_unique<base::SystemClock>();
    if (options->today) {
        const auto date = base::parse_iso_date(*options->today);
        if (!date) {
            std::cerr << "turvane-cli: --today takes a date as YYYY-MM-DD\n";
            return 2;
        }
        clock = std::make_unique<base::FixedClock>(*date);
    }
    const auto folder = cli::chosen_data_folder(options->data, std::cerr);
    if (!folder) {
        return 2;
    }
    const base::DataFolder& data = *folder;

    const std::string& command = options->words[0];
    if (command == "run" && options->words.size() == 2) {
        const auto script = base::read_bytes(base::path_from_utf8(options->words[1]));
        if (!script) {
            std::cerr << "turvane-cli: cannot read " << options->words[1] << '\n';
            return 2;
        }
        const auto lock = cli::open_for_writing(data, "turvane-cli run", std::cerr);
        if (!lock) {
            return cli::kFolderInUse;
        }
        return cli::exit_status(cli::run_script(*script, data, *clock, std::cout), std::cerr);
    }
    if (command == "import" && options->words.size() == 1 && options->date && options->course) {
        const auto lock = cli::open_for_writing(data, "turvane-cli import", std::cerr);
        if (!lock) {
            return cli::kFolderInUse;
        }
        int code = cli::kExitDone;
        {
            // The entry is closed before the status is taken: its write may fail too.
            const base::HistoryOperation operation(data.directory(), U"turvane-cli import");
            code = cli::run_import_task(
                data, *clock, *options->date, *options->course,
                options->no_course_data ? cli::CourseDataStep::skip : cli::CourseDataStep::compute,
                std::cout);
        }
        return cli::exit_status(code, std::cerr);
    }
    if (command == "recompute" && options->words.size() == 1) {
        const auto lock = cli::open_for_writing(data, "turvane-cli recompute", std::cerr);
        if (!lock) {
            return cli::kFolderInUse;
        }
        int code = cli::kExitDone;
        {
            const base::HistoryOperation operation(data.directory(), U"turvane-cli recompute");
            code = cli::run_recompute(data, *clock, options->date, std::cout, std::cerr);
        }
        return cli::exit_status(code, std::cerr);
    }
    std::cerr << usage();
    return 2;
}
