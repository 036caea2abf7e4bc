// The features of the second opinion: for each runner of a race, figures taken only from what the
// database holds before the race day (runs dated earlier, the race card and the ID file). Runs
// dated on or after the race day are never read, so a race analysed again after its results were
// imported gets the features it had that morning.
#pragma once

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <vector>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::opinion {

using base::Text;
using base::TextView;

enum Feature : int {
    jockey,           // the jockey's wins against expected wins, shrunk (log ratio)
    age,              // years, from the birth year
    recent_finish,    // mean finishing place as a share of the field, last three runs
    early_position,   // early position in the last run, as a share of its field
    time_gap,         // the program's estimated time behind the fastest, seconds
    last_600m,        // rank of the last 600 m in the last run, as a share of the runners known
    weight_carried,   // kg
    trainer,          // the trainer's wins against expected wins, shrunk (log ratio)
    last_run_won,     // 1 when the last run was won
    first_run,        // 1 without an earlier run
    graded_last_run,  // 1 when the last run was a graded race
    filly,            // 1 for a filly or mare
    draw,             // horse number as a share of the field
    kFeatureCount
};

using Features = std::array<double, kFeatureCount>;

// The name of a feature in the coefficients file ("jockey", "age", ...).
std::string_view feature_name(int feature);
// Its short name on screen ("騎手", "年齢", ...).
TextView feature_label(int feature);
// The feature of a name; nothing for another word.
std::optional<int> feature_named(std::string_view name);

// Wins and expected wins (1 / field size per run) of a jockey or a trainer.
struct Tally {
    double wins = 0;
    double expected = 0;
};

// The shrunk strength of a tally: log((wins + k) / (expected + k)).
double strength(const Tally& tally);

struct CardRunner {
    horsedb::HorseRecord record;  // its runs; a placeholder without runs for a horse not on file
    Text jockey;                  // three characters, as the run slots hold it
    Text trainer;                 // three characters, from the ID file; empty when unknown
    Text sex_code;                // "1" a filly or mare, from the ID file
    double weight_carried = 0;
    int horse_number = 0;
    std::optional<double> estimated_tenths;  // the program's estimated time, when it gave one
};

struct CardRace {
    Text race_date;  // "YYMM.DD"
    std::vector<CardRunner> runners;
};

// What the horse file and the ID file hold before a race day about one race's runners: the runs
// of their jockeys and trainers, and the last-600m times of the races their last runs were in.
struct FileHistory {
    std::map<Text, Tally, std::less<>> jockeys;
    std::map<Text, Tally, std::less<>> trainers;
    std::map<Text, std::vector<double>> last_600m;  // by race (course, date, surface, ...)
};

// Only runs dated before the race's day are counted.
FileHistory file_history(const horsedb::HorseTable& horses, const horsedb::IdTable& ids,
                         const CardRace& race);

// The raw (not standardised) features of each runner, in card order.
std::vector<Features> race_features(const CardRace& race, const FileHistory& history);

}  // namespace turvane::opinion
