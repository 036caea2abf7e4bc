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
    const auto coefficients = opinion::folder_coefficients(data);
    const auto scores = coefficients ? opinion::rescored(data, *coefficients, from.value_or(U""))
                                     : base::Result<std::vector<scorecard::RaceScore>>(
                                           base::Failure{coefficients.message()});
    if (!scores) {
        err << "turvane-cli second-opinion: " << base::to_utf8(scores.message()) << '\n';
        return 1;
    }
    out << "second opinion: " << coefficients->source << "\n\n"
        << scorecard::scorecard_text(scorecard::scorecard(*scores, scorecard::Grouping::none));
    return 0;
}

}  // namespace

int second_opinion_command(int argc, char** argv, std::ostream& out, std::ostream& err) {
    const std::string task = argc >= 1 ? argv[0] : "";
    if (task != "fit" && task != "score") {
        err << kSecondOpinionUsage;
        return 2;
    }
    std::optional<std::string> data_option;
    std::optional<base::Text> before;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (i + 1 >= argc) {
            err << "turvane-cli second-opinion: unexpected argument " << arg << '\n'
                << kSecondOpinionUsage;
            return 2;
        }
        const std::string value = argv[++i];
        if (arg == "--data") {
            data_option = value;
        } else if (arg == (task == "fit" ? "--before" : "--from")) {
            const auto date = option_date(value);
            if (!date) {
                err << "turvane-cli second-opinion: " << arg << " takes a date as YYYY-MM-DD\n";
                return 2;
            }
            before = scorecard::day_of_result_date(result_date(*date));
        } else {
            err << "turvane-cli second-opinion: unexpected argument " << arg << '\n'
                << kSecondOpinionUsage;
            return 2;
        }
    }
    const base::DataFolder data(base::DataFolder::choose(data_option));
    if (task == "score") {
        return score_command(data, before, out, err);
    }
    const auto lock = open_for_writing(data, "turvane-cli second-opinion fit", err);
    if (!lock) {
        return kFolderInUse;
    }
    const auto fit = opinion::fit_folder(data, before, U"turvane-cli second-opinion fit");
    if (!fit) {
        err << "turvane-cli second-opinion: " << base::to_utf8(fit.message()) << '\n';
        return 1;
    }
    out << opinion::fit_report(*fit);
    return 0;
}

}  // namespace turvane::cli
