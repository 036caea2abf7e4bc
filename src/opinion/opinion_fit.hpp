// Fitting the second opinion on the scored races of a data folder: each race's recorded features
// of its runners and the winner its score names. The fit standardises the features over the
// races fitted on and finds the weights of the conditional logit; the time-ordered
// cross-validation fits on the earlier races only and scores the next block, block by block, so
// the figure is that of races the fit never saw.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "horsedb/horse_file.hpp"
#include "opinion/coefficients.hpp"
#include "scorecard/prediction_file.hpp"

namespace turvane::opinion {

// About this many races reach the plateau of the fit; fewer are refused.
inline constexpr int kMinimumRaces = 250;

struct TrainingRace {
    Text date;  // "YYMMDD"
    std::vector<Features> runners;
    std::vector<double> recorded_chances;  // the win chances the analysis recorded, by runner
    int winner = 0;
};

// The races of the predictions with a winner among the runners recorded with features, in the
// order given. The winner is the one the race's score names; a race the program could not score
// (no runner had an estimated time) takes it from the horse file's run of the race day, when a
// table is given.
std::vector<TrainingRace> training_races(const std::vector<scorecard::RacePrediction>& predictions,
                                         const std::vector<scorecard::RaceScore>& scores,
                                         const horsedb::HorseTable* horses = nullptr);

// Every such race of the folder, in date order; only races before `before` ("YYMMDD") when given.
base::Result<std::vector<TrainingRace>> folder_training_races(const base::DataFolder& data,
                                                              const std::optional<Text>& before);

Coefficients fit_coefficients(const std::vector<TrainingRace>& races, double ridge = 1.0);

// The mean log-likelihood of the winners under the coefficients.
double mean_log_likelihood(const std::vector<TrainingRace>& races, const Coefficients& c);

struct CrossValidation {
    int folds = 0;
    int races = 0;        // races scored (all but the first block)
    double fitted = 0;    // mean log-likelihood of the winner, fitted on earlier blocks
    double defaults = 0;  // the same races under the shipped defaults
    double uniform = 0;   // the same races with every runner alike
};

// The folder's scores from the day `from` ("YYMMDD") on, their second opinion scored again from
// the recorded features under other coefficients: top pick and top three against the winners
// the scores name, and the winner's log chance; the rank correlation, which needs every
// runner's place, is left out.
base::Result<std::vector<scorecard::RaceScore>> rescored(const base::DataFolder& data,
                                                         const Coefficients& c, const Text& from);

// Races in date order, cut into folds + 1 blocks.
CrossValidation cross_validate(const std::vector<TrainingRace>& races, const Coefficients& defaults,
                               int folds = 5, double ridge = 1.0);

struct FolderFit {
    Coefficients fitted;
    CrossValidation cross_validation;
    int races = 0;
};

// The fit of the folder's races (before the day "YYMMDD" when given), kept in the folder's
// coefficients file as one entry of its history named `operation`. Refused below kMinimumRaces,
// saying how many races there are, and when the folder's files cannot be read or written.
base::Result<FolderFit> fit_folder(const base::DataFolder& data, const std::optional<Text>& before,
                                   const Text& operation);

// The fit as turvane-cli prints it and the desktop shows it: the coefficients with their standard
// errors beside the defaults, and the cross-validated log-likelihood.
std::string fit_report(const FolderFit& fit);

}  // namespace turvane::opinion
