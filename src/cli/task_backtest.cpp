/*
 * Runs the backtest command. It reads the --from and --to dates and takes the data folder's write
 * lock. It then opens a history operation named for the command and passes the archive to
 * run_backtest, with a callback that prints and flushes each progress line. On success it prints
 * the report's day and race counts, then a scorecard of all scores with no grouping. A failed
 * replay prints its message and gives exit code 1.
 */
#include "cli/task_backtest.hpp"

#include <ostream>
#include <string>

#include "backtest/backtest_run.hpp"
#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "cli/folder_access.hpp"
#include "cli/task_scorecard.hpp"

namespace turvane::cli {

int backtest_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto from = date_option(arguments, "--from", err);
    const auto to = date_option(arguments, "--to", err);
    // Both options are read before the check, so each one is passed err and can report in the same
    // run.
    if (!from || !to) {
        return 2;
    }
    backtest::BacktestOptions options;
    options.from = *from;
    options.to = *to;
    // ARCHIVE and --data are dereferenced as they are, so the parsed arguments must already hold
    // both.
    const std::string archive = *arguments.value("ARCHIVE");
    const base::DataFolder data(*arguments.value("--data"));
    // Every day it replays imports into the folder.
    const auto lock = open_for_writing(data, "turvane-cli backtest", err);
    // Without the lock the command stops with kFolderInUse, before any day is replayed.
    if (!lock) {
        return kFolderInUse;
    }
    // The replay's entry of the history is named for the command.
    const base::HistoryOperation operation(data.directory(), U"turvane-cli backtest");
    const auto report =
        backtest::run_backtest(base::path_from_utf8(archive), data, options,
                               [&](const std::string& line) { out << line << '\n'
                                                                  << std::flush; });
    if (!report) {
        err << "turvane-cli backtest: " << base::to_utf8(report.message()) << '\n';
        return 1;
    }
    out << "days scored: " << report->scored_days
        << ", imported as history: " << report->history_days
        << ", passed over: " << report->held_days << ", skipped: " << report->skipped_days
        << "; races analysed: " << report->analysed_races << "\n\n";
    out << scorecard::scorecard_text(
        scorecard::scorecard(report->scores, scorecard::Grouping::none));
    return 0;
}

}  // namespace turvane::cli
