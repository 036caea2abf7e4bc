#include "cli/task_second_opinion.hpp"

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "cli/folder_access.hpp"
#include "cli/task_scorecard.hpp"
#include "opinion/opinion_fit.hpp"
#include "scorecard/prediction_file.hpp"

namespace turvane::cli {

namespace {

std::string figure(const char* format, double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

std::string coefficients_table(const opinion::Coefficients& fitted,
                               const opinion::Coefficients& defaults) {
    std::string text =
        "  feature           weight  std.err  default   (per spread of the feature)\n";
    for (int f = 0; f < opinion::kFeatureCount; ++f) {
        const auto i = static_cast<std::size_t>(f);
        std::string name(opinion::feature_name(f));
        name.resize(16, ' ');
        text += "  " + name + figure("%+7.3f", fitted.weight[i]) +
                figure("  %7.3f", fitted.standard_error[i]) +
                figure("  %+7.3f", defaults.weight[i]) + "\n";
    }
    return text;
}

int score_command(const base::DataFolder& data, const std::optional<base::Text>& from,
                  std::ostream& out, std::ostream& err) {
    open_for_reading(data);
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
    const auto races = opinion::folder_training_races(data, before);
    if (!races) {
        err << "turvane-cli second-opinion: " << base::to_utf8(races.message()) << '\n';
        return 1;
    }
    const int count = static_cast<int>(races->size());
    if (count < opinion::kMinimumRaces) {
        err << "turvane-cli second-opinion: the folder holds " << count
            << " scored races with the second opinion's figures; the fit needs at least "
            << opinion::kMinimumRaces << ", so the shipped defaults stay in use\n";
        return 1;
    }
    opinion::Coefficients fitted = opinion::fit_coefficients(*races);
    fitted.source = "fitted on " + std::to_string(count) + " races, " +
                    base::to_utf8(races->front().date) + " to " + base::to_utf8(races->back().date);
    const opinion::Coefficients& defaults = opinion::default_coefficients();
    const opinion::CrossValidation cv = opinion::cross_validate(*races, defaults);

    {
        const base::HistoryOperation operation(data.directory(), U"turvane-cli second-opinion fit");
        if (auto kept = opinion::keep_coefficients(data, fitted); !kept) {
            err << "turvane-cli second-opinion: " << base::to_utf8(kept.message()) << '\n';
            return 1;
        }
    }
    out << "second opinion " << fitted.source << "\n\n"
        << coefficients_table(fitted, defaults) << '\n'
        << "mean log-likelihood of the winner, time-ordered cross-validation (" << cv.folds
        << " folds, " << cv.races << " races scored)\n"
        << "  fitted on the earlier races " << figure("%.4f", cv.fitted) << '\n'
        << "  shipped defaults            " << figure("%.4f", cv.defaults) << '\n'
        << "  every runner alike          " << figure("%.4f", cv.uniform) << "\n\n"
        << "kept in " << opinion::kCoefficientsFileName << " (turvane-cli undo takes it back)\n";
    return 0;
}

}  // namespace turvane::cli
