/*
 * Runs the two second-opinion commands. fit parses --before, takes the folder's write lock, fits
 * coefficients on the folder and prints the fit report. score parses --from, reads the folder's
 * coefficients, rescores the recorded races under them and prints the scorecard under a line
 * naming the coefficients' source. Both commands turn their date through date_option, result_date
 * and day_of_result_date into the day name the scores use.
 */
#include "cli/task_second_opinion.hpp"

#include <optional>
#include <ostream>
#include <string>

#include "base/cp932.hpp"
#include "cli/folder_access.hpp"
#include "cli/task_scorecard.hpp"
#include "opinion/opinion_fit.hpp"
#include "scorecard/prediction_file.hpp"

namespace turvane::cli {

namespace {

int score_command(const base::DataFolder& data, const std::optional<base::Text>& from,
                  std::ostream& out, std::ostream& err) {
    open_for_reading(data, err);
    // A failure to read the coefficients is carried into scores with the same message, so one
    // check below covers both steps with exit 1.
    const auto coefficients = opinion::folder_coefficients(data);
    // An absent --from becomes an empty text for rescored.
    const auto scores = coefficients ? opinion::rescored(data, *coefficients, from.value_or(U""))
                                     : base::Result<std::vector<scorecard::RaceScore>>(
                                           base::Failure{coefficients.message()});
    if (!scores) {
        err << "turvane-cli second-opinion: " << base::to_utf8(scores.message()) << '\n';
        return 1;
    }
    // coefficients is only dereferenced after scores succeeded, and scores can only succeed when
    // coefficients did.
    out << "second opinion: " << coefficients->source << "\n\n"
        << scorecard::scorecard_text(scorecard::scorecard(*scores, scorecard::Grouping::none));
    return 0;
}

// The day of --before or --from as the scores name it; nothing when the date is unusable.
std::optional<std::optional<base::Text>> day_option(const Arguments& arguments, const char* name,
                                                    std::ostream& err) {
    // The three-way result follows date_option. An outer nullopt means a bad date, an empty inner
    // optional means the option is absent, and otherwise the result is the day of the date's
    // result name.
    const auto date = date_option(arguments, name, err);
    if (!date) {
        return std::nullopt;
    }
    if (!*date) {
        return std::optional<base::Text>();
    }
    return std::optional<base::Text>(scorecard::day_of_result_date(result_date(**date)));
}

}  // namespace

int second_opinion_fit_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto before = day_option(arguments, "--before", err);
    if (!before) {
        return 2;
    }
    const base::DataFolder data(base::DataFolder::choose(arguments.value("--data")));
    // The lock lives until the function returns, so it covers the whole fit. Failing to take it
    // returns kFolderInUse, not 1.
    const auto lock = open_for_writing(data, "turvane-cli second-opinion fit", err);
    if (!lock) {
        return kFolderInUse;
    }
    const auto fit = opinion::fit_folder(data, *before, U"turvane-cli second-opinion fit");
    if (!fit) {
        err << "turvane-cli second-opinion: " << base::to_utf8(fit.message()) << '\n';
        return 1;
    }
    out << opinion::fit_report(*fit);
    return 0;
}

int second_opinion_score_command(const Arguments& arguments, std::ostream& out, std::ostream& err) {
    const auto from = day_option(arguments, "--from", err);
    if (!from) {
        return 2;
    }
    // Scoring only opens the folder for reading and takes no lock.
    return score_command(base::DataFolder(base::DataFolder::choose(arguments.value("--data"))),
                         *from, out, err);
}

}  // namespace turvane::cli
