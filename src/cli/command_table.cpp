/*
 * Declares turvane-cli's commands. The table returned by command_table gives each command's name,
 * help paragraph, arguments, options and run function, and kGeneralHelp is the text printed after
 * the command list. Shared options such as --data and the race options are declared once and
 * reused; not_required lowers a race option to optional where a command needs it only for some
 * outputs. The folder-changing commands defined here (run, import and recompute) go through
 * changing_folder. It resolves the folder and clock, holds the folder's lock for the whole run
 * and, for import and recompute, opens a history operation around the work.
 */
#include "cli/command_table.hpp"

#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.hpp"
#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "cli/data_option.hpp"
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

namespace turvane::cli {

namespace {

// Options several commands share, declared once.
constexpr OptionSpec kData{"--data", "DIR",
                           "the data folder (default: $TURVANE_DATA, else ~/TURVA)"};
constexpr OptionSpec kToday{"--today", "YYYY-MM-DD", "take this date as today's"};
// These three options name one race and are required as declared; recompute and export take copies
// made optional by not_required, while analyse takes them as they are.
constexpr OptionSpec kRaceDate{"--date", "YYMM.DD", "the race day", true};
constexpr OptionSpec kCourse{"--course", "CC", "the course, as the provider's files name it", true};
constexpr OptionSpec kRace{"--race", "N", "the race number", true};
// --going, --front and --closer are optional values shared by analyse and export.
constexpr OptionSpec kGoing{"--going", "G", "the going (default 2)"};
constexpr OptionSpec kFront{"--front", "W", "the weight of the front-runners' style box"};
constexpr OptionSpec kCloser{"--closer", "W", "the weight of the closers' style box"};
constexpr OptionSpec kFrom{"--from", "DATE", "the first day, as YYYY-MM-DD or YYYYMMDD"};
constexpr OptionSpec kTo{"--to", "DATE", "the last day, as YYYY-MM-DD or YYYYMMDD"};

// The options of the race a prediction is made for, where the command needs them only for one
// kind of output.
OptionSpec not_required(OptionSpec option) {
    // Only the copy changes, so the shared constant stays required for every command that uses it
    // directly.
    option.required = false;
    return option;
}

// A command that changes the data folder: `work` runs on the folder and clock it names, with the
// folder's lock held and, when `history` is set, its change one entry of the folder's history.
int changing_folder(const Arguments& arguments, std::ostream& err, bool history,
                    const std::function<int(const base::DataFolder&, const base::Clock&)>& work) {
    // Without a folder and clock, the command ends with 2 before any lock is taken.
    const auto chosen = chosen_clock_and_folder(arguments, err);
    if (!chosen) {
        return 2;
    }
    // The lock and the history operation are both given the command's full name, such as
    // "turvane-cli import".
    const std::string name = std::string("turvane-cli ") + arguments.command->name;
    const auto lock = open_for_writing(chosen->folder, name, err);
    if (!lock) {
        // When the lock cannot be had, work never runs and no history operation is opened.
        return kFolderInUse;
    }
    // Locals are destroyed in reverse order, so operation is destroyed after work returns and
    // before the lock is.
    std::optional<base::HistoryOperation> operation;
    if (history) {
        operation.emplace(chosen->folder.directory(), base::from_utf8(name));
    }
    // work's exit code becomes the command's; lock and operation are destroyed only after it
    // returns.
    return work(chosen->folder, *chosen->clock);
}

int run_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // SCRIPT is a required argument, so run_command_line has already checked that it is present
    // before this dereference.
    const std::string path = *arguments.value("SCRIPT");
    // The script is read before any folder or lock is chosen, so an unreadable script ends with 2
    // without reaching the folder.
    const auto script = base::read_bytes(base::path_from_utf8(path));
    if (!script) {
        err << "turvane-cli: cannot read " << path << '\n';
        return 2;
    }
    // The history flag is false, so a script's changes are not wrapped in one operation here.
    return changing_folder(arguments, err, false, [&](const auto& folder, const auto& clock) {
        return run_script(*script, folder, clock, out);
    });
}

int import_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    return changing_folder(arguments, err, true, [&](const auto& folder, const auto& clock) {
        // --date and --course are required options of import, so both values are present.
        return run_import_task(
            folder, clock, *arguments.value("--date"), *arguments.value("--course"),
            arguments.flag("--no-course-data") ? CourseDataStep::skip : CourseDataStep::compute,
            out);
    });
}

int recompute_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    return changing_folder(arguments, err, true, [&](const auto& folder, const auto& clock) {
        // --date is optional for recompute and is passed on as given, possibly as nothing.
        return run_recompute(folder, clock, arguments.value("--date"), out, err);
    });
}

}  // namespace

// This text is printed below the command summaries in the general usage, which is why it opens
// with a blank line.
const char kGeneralHelp[] =
    "\n"
    "turvane-cli COMMAND --help prints the command's arguments and options. An option's value\n"
    "may follow it (--data DIR) or be joined to it (--data=DIR).\n"
    "\n"
    "A command that may write to the data folder (run, import, recompute, analyse, backtest, "
    "undo,\nsecond-opinion fit) holds "
    "its lock while it runs; when another program holds the folder it stops with exit status 3.\n"
    "The commands that only read (lookup, history, export, scorecard) take no lock.\n";

const std::vector<CommandSpec>& command_table() {
    // The table is built once, on the first call; its order is the order of the general usage and
    // the order command_named searches. Two names take two words each, which command_named matches
    // word by word. Arguments are required unless marked, so undo's ENTRY may be left out.
    // backtest declares its own --data as required, and demo takes its folder as the DIR argument
    // instead of --data.
    static const std::vector<CommandSpec> table = {
        {"run",
         "play a scripted session and print its transcript",
         {{"SCRIPT", "the session script"}},
         {kData, kToday},
         run_command},
        {"demo",
         "make a demo data folder from a simulated season; --archive keeps each imported day's "
         "provider files in ARCHIVE, a folder a day, for the backtest",
         {{"DIR", "the folder to make"}},
         {{"--seed", "N", "the season's random seed"},
          {"--horses", "N", "about how many horses race (100 to 4500)"},
          {"--months", "N", "the months simulated (1 to 30)"},
          {"--archive", "ARCHIVE", "keep each imported day's provider files here"}},
         demo_command},
        {"recompute",
         "recompute every run index and horse index of UDATA.BAS for the race day",
         {},
         {not_required(kRaceDate), kData, kToday},
         recompute_command},
        {"analyse",
         "analyse one race and print its prediction table (exit 2 with the status text when the "
         "race is refused)",
         {},
         {kData,
          kRaceDate,
          kCourse,
          kRace,
          kGoing,
          kFront,
          kCloser,
          kToday,
          {"--second-opinion", nullptr,
           "add the second opinion's table: the runners by win chance, each with the two "
           "features that count most for it"}},
         analyse_command},
        {"import",
         "the meeting, horse data and (when the results are there) results imports, as the main "
         "screen's buttons run them; the course data computation each import starts takes the "
         "months of the new runs (horse data) or the day's courses (results), its rows are merged "
         "and the ability indices recomputed; --no-course-data leaves both for another time (the "
         "indices are then stale)",
         {},
         {kRaceDate,
          kCourse,
          {"--no-course-data", nullptr, "leave the course data computation for another time"},
          kData,
          kToday},
         import_command},
        {"scorecard",
         "print the scorecard of the scored races: top-pick win %, winner-in-top-3 % and mean "
         "rank correlation with 95 % intervals, against the favourite and a random pick",
         {},
         {kData,
          kFrom,
          kTo,
          {"--by", "course|surface|class|month|field-size", "a row for each group"}},
         scorecard_command},
        {"backtest",
         "replay the race days of ARCHIVE (a folder a day, named with its date as YYYYMMDD, "
         "holding that day's provider files) into DIR: the imports with their course data "
         "computation and recomputation, \"R\" on every race with the day's going, each "
         "prediction scored by the results import; days before --from are imported as history "
         "only, days after --to left out; ends with the scorecard of the days scored",
         {{"ARCHIVE", "the archive of race days"}},
         {{"--data", "DIR", "the data folder the days are replayed into", true}, kFrom, kTo},
         backtest_command},
        {"history",
         "list the history of the data folder, newest first: each operation that changed it, "
         "when, and its files with their records before -> after",
         {},
         {kData},
         history_command},
        {"undo",
         "put the folder back as it was before ENTRY (default: the newest) and every later "
         "entry; the undo is itself an entry, so it can be undone",
         {{"ENTRY", "the number of the history entry", false}},
         {kData},
         undo_command},
        {"export",
         "write KIND as CSV (UTF-8 with a byte-order mark, CR LF) to FILE or standard output: "
         "horses, runs (a row per run of every horse), course-data (CD01.BAS), notebook, or "
         "prediction of the race of --date, --course and --race (analysed as the main screen's R "
         "does, without recording it)",
         {{"KIND", "horses, runs, course-data, notebook or prediction"}},
         {kData,
          {"--out", "FILE", "write to FILE instead of standard output"},
          not_required(kRaceDate),
          not_required(kCourse),
          not_required(kRace),
          kGoing,
          kFront,
          kCloser,
          kToday},
         export_command},
        {"second-opinion fit",
         "fit the second opinion's win chances on the folder's scored races (at least 250) and "
         "keep the coefficients in the folder's history; prints each coefficient with its "
         "standard error and the cross-validated log-likelihood of the winners against the "
         "shipped defaults",
         {},
         {kData, {"--before", "DATE", "fit only on the days before DATE"}},
         second_opinion_fit_command},
        {"second-opinion score",
         "the scorecard of the scored races with the second opinion worked out again from the "
         "recorded figures under the folder's coefficients (in-sample when they were fitted on "
         "those races; the rank correlation is left out)",
         {},
         {kData, kFrom},
         second_opinion_score_command},
        {"lookup",
         "print the result table and notebook entries of the first horse whose name begins with "
         "NAME (katakana or hiragana; exit 1 when there is none)",
         {{"NAME", "the beginning of the horse's name"}},
         {kData},
         lookup_command},
    };
    // The static outlives every caller, so the returned reference stays valid for the whole run.
    return table;
}

}  // namespace turvane::cli
