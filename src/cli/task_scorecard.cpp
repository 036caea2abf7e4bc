#include "cli/task_scorecard.hpp"

#include <cstdio>
#include <ostream>

#include "backtest/archive_days.hpp"
#include "base/cp932.hpp"
#include "base/data_folder.hpp"
#include "cli/folder_access.hpp"

namespace turvane::cli {

std::optional<base::CalendarDate> option_date(const std::string& text) {
    if (auto date = base::parse_iso_date(text)) {
        return date;
    }
    if (text.size() == 8) {
        return backtest::date_in_name(text);
    }
    return std::nullopt;
}

base::Text result_date(base::CalendarDate date) {
    return base::from_utf8(backtest::day_folder_name(date));
}

int scorecard_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    std::optional<std::string> data_option;
    std::optional<base::Text> from;
    std::optional<base::Text> to;
    scorecard::Grouping grouping = scorecard::Grouping::none;
    for (int i = 0; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            err << "turvane-cli scorecard: unexpected argument " << arg << '\n' << kScorecardUsage;
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--data") {
            data_option = value;
        } else if (arg == "--from" || arg == "--to") {
            const auto date = option_date(value);
            if (!date) {
                err << "turvane-cli scorecard: " << arg << " takes a date as YYYY-MM-DD\n";
                return 2;
            }
            (arg == "--from" ? from : to) = result_date(*date);
        } else if (arg == "--by") {
            const auto named = scorecard::grouping_named(value);
            if (!named) {
                err << "turvane-cli scorecard: --by takes course, surface, class, month or "
                       "field-size\n";
                return 2;
            }
            grouping = *named;
        } else {
            err << "turvane-cli scorecard: unexpected argument " << arg << '\n' << kScorecardUsage;
            return 2;
        }
    }
    const base::DataFolder data(base::DataFolder::choose(data_option));
    open_for_reading(data, err);
    const auto scores = scorecard::read_all_scores(data);
    if (!scores) {
        err << "turvane-cli scorecard: " << base::to_utf8(scores.message()) << '\n';
        return 1;
    }
    out << scorecard::scorecard_text(
        scorecard::scorecard(scorecard::races_between(*scores, from, to), grouping));
    return 0;
}

}  // namespace turvane::cli
