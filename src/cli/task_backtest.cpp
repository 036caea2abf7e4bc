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

int backtest_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::optional<std::string> archive;
    std::optional<std::string> data_option;
    backtest::BacktestOptions options;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--", 0) != 0 && !archive) {
            archive = arg;
            continue;
        }
        if (i + 1 >= argc) {
            err << "turvane-cli backtest: unexpected argument " << arg << '\n' << kBacktestUsage;
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--data") {
            data_option = value;
        } else if (arg == "--from" || arg == "--to") {
            const auto date = option_date(value);
            if (!date) {
                err << "turvane-cli backtest: " << arg << " takes a date as YYYY-MM-DD\n";
                return 2;
            }
            (arg == "--from" ? options.from : options.to) = date;
        } else {
            err << "turvane-cli backtest: unexpected argument " << arg << '\n' << kBacktestUsage;
            return 2;
        }
    }
    if (!archive || !data_option) {
        err << kBacktestUsage;
        return 2;
    }
    const base::DataFolder data(*data_option);
    // Every day it replays imports into the folder.
    const auto lock = open_for_writing(data, "turvane-cli backtest", err);
    if (!lock) {
        return kFolderInUse;
    }
    // The replay's entry of the history is named for the command.
    const base::HistoryOperation operation(data.directory(), U"turvane-cli backtest");
    const auto report =
        backtest::run_backtest(base::path_from_utf8(*archive), data, options,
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
