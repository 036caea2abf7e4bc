/*
 * Turns the folder's recorded predictions and scores into training races, fits the standardisation
 * and weights of the second opinion on them, and reports the fit. folder_training_races reads each
 * predictions day in name order and passes each race, with its score or the horse file, to
 * training_races. fit_coefficients takes mean and spread over all runners, standardises through
 * logit_races and hands the result to fit_conditional_logit. fit_folder chains these,
 * cross-validates against the defaults and writes the file under a history operation; rescored
 * reruns race_opinion over saved scores.
 */
#include "opinion/opinion_fit.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"
#include "opinion/race_opinion.hpp"

namespace turvane::opinion {

namespace {

// The winner index passes through unchanged because standardising keeps runner order.
std::vector<LogitRace> logit_races(const std::vector<TrainingRace>& races, const Coefficients& c) {
    std::vector<LogitRace> out;
    out.reserve(races.size());
    for (const TrainingRace& race : races) {
        LogitRace logit;
        logit.winner = race.winner;
        for (const Features& x : race.runners) {
            logit.runners.push_back(standardised(x, c));
        }
        out.push_back(std::move(logit));
    }
    return out;
}

// The horse numbers that won the race by the horse file: the runners whose record has a run of
// the race's day and course in first place.
std::vector<int> winners_on_file(const scorecard::RacePrediction& prediction,
                                 const std::map<Text, const horsedb::HorseRecord*>& by_name) {
    std::vector<int> winners;
    for (const scorecard::PredictedRunner& runner : prediction.runners) {
        const auto found = by_name.find(runner.name);
        if (found == by_name.end()) {
            continue;
        }
        // Slots are numbered 1 to kSlotCount. Every runner with a matching first place is
        // returned, so a race can yield several winners; training_races takes the first of them in
        // card order.
        for (int i = 1; i <= horsedb::kSlotCount; ++i) {
            const horsedb::RunSlot run = found->second->slot(i);
            if (run.race_date() == prediction.date && run.course() == prediction.course &&
                base::numeric_value(run.finish_position()) == 1) {
                winners.push_back(runner.horse_number);
            }
        }
    }
    return winners;
}

// snprintf cuts the text to the 48-byte buffer and still ends it with a terminator.
std::string figure(const char* format, double value) {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, format, value);
    return buffer;
}

}  // namespace

std::vector<TrainingRace> training_races(const std::vector<scorecard::RacePrediction>& predictions,
                                         const std::vector<scorecard::RaceScore>& scores,
                                         const horsedb::HorseTable* horses) {
    std::map<Text, const horsedb::HorseRecord*> by_name;
    if (horses) {
        for (const horsedb::HorseRecord& record : horses->records()) {
            // Keys are the trimmed horse names that winners_on_file looks up by runner.name;
            // emplace keeps the first record of a repeated name.
            by_name.emplace(base::trim(record.horse_name()), &record);
        }
    }
    std::vector<TrainingRace> races;
    for (const scorecard::RacePrediction& prediction : predictions) {
        const Text day = scorecard::day_of_race_date(prediction.date);
        // A score matches when course, race number and the day converted from its result date
        // agree with the prediction; without a match the winners come from the horse file, and
        // with no table that list is empty and the race is skipped.
        const auto score =
            std::find_if(scores.begin(), scores.end(), [&](const scorecard::RaceScore& s) {
                return s.course == prediction.course && s.race_no == prediction.race_no &&
                       scorecard::day_of_result_date(s.date) == day;
            });
        const std::vector<int> winners =
            score != scores.end() ? score->winners : winners_on_file(prediction, by_name);
        if (winners.empty()) {
            continue;
        }
        TrainingRace race;
        race.date = day;
        race.winner = -1;
        for (const scorecard::PredictedRunner& runner : prediction.runners) {
            // Runners with no opinion rank or the wrong feature count are dropped, so runner
            // indices, recorded_chances and the winner index count only kept runners: with card
            // runners 1, 2 and 3 and runner 2 dropped, a winning horse 3 gets index 1.
            if (runner.opinion_rank == 0 || runner.features.size() != kFeatureCount) {
                continue;
            }
            Features x{};
            std::copy(runner.features.begin(), runner.features.end(), x.begin());
            race.recorded_chances.push_back(runner.win_chance);
            if (race.winner < 0 &&
                std::find(winners.begin(), winners.end(), runner.horse_number) != winners.end()) {
                race.winner = static_cast<int>(race.runners.size());
            }
            race.runners.push_back(x);
        }
        // With a single runner the winner's features equal the field mean, so the race would add
        // nothing to the gradient or the information.
        if (race.winner >= 0 && race.runners.size() >= 2) {
            races.push_back(std::move(race));
        }
    }
    return races;
}

base::Result<std::vector<TrainingRace>> folder_training_races(const base::DataFolder& data,
                                                              const std::optional<Text>& before) {
    std::vector<Text> days;
    std::error_code error;
    const auto folder = scorecard::predictions_folder(data);
    // Errors from the check and the listing go into error rather than throwing, so a missing or
    // unlistable folder yields no days.
    if (std::filesystem::is_directory(folder, error)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
            if (entry.path().extension() == ".predictions") {
                days.push_back(base::from_utf8(entry.path().stem().string()));
            }
        }
    }
    // Days are file stems sorted as text; for "YYMMDD" names this is date order, and the `before`
    // test below compares the same way, excluding that day itself.
    std::sort(days.begin(), days.end());
    std::optional<horsedb::HorseTable> horses;
    if (data.exists(horsedb::kHorseFileName)) {
        // A horse file that is present but fails to load refuses the whole run.
        auto loaded = horsedb::UDLOAD(data);
        if (!loaded) {
            return base::Failure{loaded.message()};
        }
        horses = std::move(*loaded);
    }
    std::vector<TrainingRace> races;
    for (const Text& day : days) {
        if (before && day >= *before) {
            continue;
        }
        const auto predictions = scorecard::read_predictions(data, day);
        if (!predictions) {
            return base::Failure{predictions.message()};
        }
        std::vector<scorecard::RaceScore> scores;
        const auto path = scorecard::scores_path(data, day);
        if (std::filesystem::exists(path, error)) {
            const auto bytes = base::read_bytes(path);
            auto parsed = scorecard::parse_scores(bytes.value_or(""));
            // A failed read is parsed as empty text, but the message then says the file cannot be
            // read rather than giving the parse error.
            if (!bytes || !parsed) {
                return base::Failure{base::from_utf8(base::utf8_of(path.filename())) + U": " +
                                     (bytes ? parsed.message() : Text(U"cannot be read"))};
            }
            scores = std::move(*parsed);
        }
        const auto day_races = training_races(*predictions, scores, horses ? &*horses : nullptr);
        races.insert(races.end(), day_races.begin(), day_races.end());
    }
    return races;
}

base::Result<std::vector<scorecard::RaceScore>> rescored(const base::DataFolder& data,
                                                         const Coefficients& c, const Text& from) {
    const auto all = scorecard::read_all_scores(data);
    if (!all) {
        return base::Failure{all.message()};
    }
    std::vector<scorecard::RaceScore> scores;
    std::map<Text, std::vector<scorecard::RacePrediction>> days;
    // score is taken by value so its opinion fields can be reset and refilled; each day's
    // predictions are read once and cached in days.
    for (scorecard::RaceScore score : *all) {
        const Text day = scorecard::day_of_result_date(score.date);
        if (day < from) {
            continue;
        }
        if (!days.contains(day)) {
            auto predictions = scorecard::read_predictions(data, day);
            if (!predictions) {
                return base::Failure{predictions.message()};
            }
            days[day] = std::move(*predictions);
        }
        const auto& predictions = days[day];
        const auto prediction = std::find_if(
            predictions.begin(), predictions.end(), [&](const scorecard::RacePrediction& p) {
                return p.course == score.course && p.race_no == score.race_no;
            });
        score.opinion.reset();
        score.opinion_log_chance.reset();
        // Passing only this prediction and score gives the same runner set and winner that the fit
        // used; a race with no training race keeps its opinion fields empty but is still returned.
        const auto race = prediction == predictions.end() ? std::vector<TrainingRace>{}
                                                          : training_races({*prediction}, {score});
        if (!race.empty()) {
            // race_opinion keeps card order, so the winner index points at the winner's own
            // opinion; rank 1 counts as the top pick and ranks up to 3 as the top three.
            const RaceOpinion opinion = race_opinion(race.front().runners, c);
            const int winner = race.front().winner;
            const int rank = opinion.runners[static_cast<std::size_t>(winner)].rank;
            score.opinion = scorecard::OrderScore{rank == 1, rank <= 3, std::nullopt};
            score.opinion_log_chance =
                std::log(opinion.runners[static_cast<std::size_t>(winner)].win_chance);
        }
        scores.push_back(std::move(score));
    }
    return scores;
}

Coefficients fit_coefficients(const std::vector<TrainingRace>& races, double ridge) {
    Coefficients c;
    // count is runners over all races, not races: two races of 8 and 10 runners give count 18.
    double count = 0;
    for (const TrainingRace& race : races) {
        for (const Features& x : race.runners) {
            for (std::size_t f = 0; f < x.size(); ++f) {
                c.mean[f] += x[f];
            }
            ++count;
        }
    }
    for (std::size_t f = 0; f < c.mean.size(); ++f) {
        c.mean[f] = count > 0 ? c.mean[f] / count : 0.0;
    }
    for (const TrainingRace& race : races) {
        for (const Features& x : race.runners) {
            for (std::size_t f = 0; f < x.size(); ++f) {
                c.spread[f] += (x[f] - c.mean[f]) * (x[f] - c.mean[f]);
            }
        }
    }
    for (double& spread : c.spread) {
        // Sample spread with n−1; a feature that never varies, or fewer than two runners, gets
        // spread 1, so its standardised value is just x − mean.
        spread = count > 1 ? std::sqrt(spread / (count - 1)) : 0.0;
        if (!(spread > 1e-9)) {
            spread = 1.0;
        }
    }
    // Because the races are standardised with this mean and spread, the weights are per spread of
    // each feature, and race_opinion reproduces these chances only when all four arrays are used
    // together.
    const LogitFit fit = fit_conditional_logit(logit_races(races, c), kFeatureCount, ridge);
    std::copy(fit.coefficients.begin(), fit.coefficients.end(), c.weight.begin());
    std::copy(fit.standard_errors.begin(), fit.standard_errors.end(), c.standard_error.begin());
    c.races = static_cast<int>(races.size());
    c.source = "fitted";
    return c;
}

double mean_log_likelihood(const std::vector<TrainingRace>& races, const Coefficients& c) {
    return mean_log_likelihood(logit_races(races, c), Vector(c.weight.begin(), c.weight.end()));
}

CrossValidation cross_validate(const std::vector<TrainingRace>& races, const Coefficients& defaults,
                               int folds, double ridge) {
    CrossValidation cv;
    cv.folds = folds;
    const auto n = races.size();
    // Races are cut into folds + 1 blocks by index, and block 0 is never scored because nothing
    // precedes it: 600 races in 5 folds give block 1 as races 100–200 fitted on the first 100, and
    // block 5 as 500–600 fitted on 500.
    const auto blocks = static_cast<std::size_t>(folds + 1);
    double fitted = 0;
    double shipped = 0;
    double uniform = 0;
    for (std::size_t b = 1; b < blocks; ++b) {
        const std::size_t start = n * b / blocks;
        const std::size_t end = n * (b + 1) / blocks;
        if (start == 0 || end <= start) {
            continue;
        }
        const std::vector<TrainingRace> earlier(races.begin(),
                                                races.begin() + static_cast<std::ptrdiff_t>(start));
        const std::vector<TrainingRace> block(races.begin() + static_cast<std::ptrdiff_t>(start),
                                              races.begin() + static_cast<std::ptrdiff_t>(end));
        const Coefficients c = fit_coefficients(earlier, ridge);
        const double size = static_cast<double>(block.size());
        // Weighting each block's mean by its size makes the final figures means over every scored
        // race rather than over blocks.
        fitted += mean_log_likelihood(block, c) * size;
        shipped += mean_log_likelihood(block, defaults) * size;
        for (const TrainingRace& race : block) {
            // Equal chances 1/k give a k-runner field the log-likelihood −log k.
            uniform -= std::log(static_cast<double>(race.runners.size()));
        }
        cv.races += static_cast<int>(block.size());
    }
    if (cv.races > 0) {
        cv.fitted = fitted / cv.races;
        cv.defaults = shipped / cv.races;
        cv.uniform = uniform / cv.races;
    }
    return cv;
}

base::Result<FolderFit> fit_folder(const base::DataFolder& data, const std::optional<Text>& before,
                                   const Text& operation) {
    const auto races = folder_training_races(data, before);
    if (!races) {
        return base::Failure{races.message()};
    }
    FolderFit fit;
    fit.races = static_cast<int>(races->size());
    if (fit.races < kMinimumRaces) {
        return base::Failure{base::from_utf8(
            "第二の見解の数値を記録した採点済みのレースは " + std::to_string(fit.races) +
            " レースです。学習には " + std::to_string(kMinimumRaces) +
            " レース以上が必要なので、既定の係数のまま使います。")};
    }
    fit.fitted = fit_coefficients(*races);
    // front and back are the first and last days because folder_training_races keeps date order.
    fit.fitted.source = "fitted on " + std::to_string(fit.races) + " races, " +
                        base::to_utf8(races->front().date) + " to " +
                        base::to_utf8(races->back().date);
    fit.cross_validation = cross_validate(*races, default_coefficients());
    // The history operation is opened before keep_coefficients and lasts to the return, so the
    // write falls inside the entry named operation.
    const base::HistoryOperation history(data.directory(), operation);
    if (auto kept = keep_coefficients(data, fit.fitted); !kept) {
        return base::Failure{kept.message()};
    }
    return fit;
}

std::string fit_report(const FolderFit& fit) {
    const Coefficients& defaults = default_coefficients();
    std::string text =
        "second opinion " + fit.fitted.source + "\n\n" +
        "  feature           weight  std.err  default   (per spread of the feature)\n";
    for (int f = 0; f < kFeatureCount; ++f) {
        const auto i = static_cast<std::size_t>(f);
        std::string name(feature_name(f));
        // Names are padded or cut to 16 characters so the figures line up under the header.
        name.resize(16, ' ');
        text += "  " + name + figure("%+7.3f", fit.fitted.weight[i]) +
                figure("  %7.3f", fit.fitted.standard_error[i]) +
                figure("  %+7.3f", defaults.weight[i]) + "\n";
    }
    const CrossValidation& cv = fit.cross_validation;
    text += "\nmean log-likelihood of the winner, time-ordered cross-validation (" +
            std::to_string(cv.folds) + " folds, " + std::to_string(cv.races) + " races scored)\n";
    text += "  fitted on the earlier races " + figure("%.4f", cv.fitted) + "\n";
    text += "  shipped defaults            " + figure("%.4f", cv.defaults) + "\n";
    text += "  every runner alike          " + figure("%.4f", cv.uniform) + "\n\n";
    text += std::string("kept in ") + kCoefficientsFileName + " (an undo takes it back)\n";
    return text;
}

}  // namespace turvane::opinion
