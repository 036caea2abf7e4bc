/*
 * Parses the scorecard command's --from, --to and --by options and turns each date into the
 * day-folder name the scores are keyed by. It then reads every recorded score of the data folder
 * and prints the scorecard of the races between the two bounds. option_date, result_date and
 * date_option are also used by the second-opinion commands.
 */
#include "cli/task_scorecard.hpp"

#include <cstdio>
#include <ostream>

#include "backtest/archive_days.hpp"
#include "base/cp932.hpp"
#include "base/data_folder.hpp"
#include "cli/folder_access.hpp"

namespace turvane::cli {

std::optional<base::CalendarDate> option_date(const std::string& text) {
    // The ISO form is tried first. Only an 8-character text is then read as a name date, so
    // "2025-07-05" and "20250705" both parse and "2025705" does not.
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

// There are three outcomes. An outer nullopt means the option was given but is not a date, and err
// has already been told. An empty inner optional means the option was not given. Otherwise the
// result is the date.
std::optional<std::optional<base::CalendarDate>> date_option(const Arguments& arguments,
                                                             const char* name, std::ostream& err) {
    const auto text = arguments.value(name);
    if (!text) {
        return std::optional<base::CalendarDate>();
    }
    const auto date = option_date(*text);
    if (!date) {
        err << "turvane-cli " << arguments.command->name << ": " << name
            << " takes a date as YYYY-MM-DD\n";
        return std::nullopt;
    }
    return date;
}

int scorecard_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    // Both options are parsed before either result is checked, so a bad --from and a bad --to each
    // get their own message.
    const auto from_date = date_option(arguments, "--from", err);
    const auto to_date = date_option(arguments, "--to", err);
    if (!from_date || !to_date) {
        return 2;
    }
    std::optional<base::Text> from;
    std::optional<base::Text> to;
    // A bound whose option was not given stays nullopt when it is handed to races_between.
    if (*from_date) {
        from = result_date(**from_date);
    }
    if (*to_date) {
        to = result_date(**to_date);
    }
    scorecard::Grouping grouping = scorecard::Grouping::none;
    if (const auto by = arguments.value("--by")) {
        const auto named = scorecard::grouping_named(*by);
        if (!named) {
            err << "turvane-cli scorecard: --by takes course, surface, class, month or "
                   "field-size\n";
            return 2;
        }
        grouping = *named;
    }
    const base::DataFolder data(base::DataFolder::choose(arguments.value("--data")));
    open_for_reading(data, err);
    const auto scores = scorecard::read_all_scores(data);
    if (!scores) {
        // An unreadable score store returns 1, apart from the 2 used for argument errors.
        err << "turvane-cli scorecard: " << base::to_utf8(scores.message()) << '\n';
        return 1;
    }
    out << scorecard::scorecard_text(
        scorecard::scorecard(scorecard::races_between(*scores, from, to), grouping));
    return 0;
}

}  // namespace turvane::cli
