// The predictions the race analysis records and the scores the results import gives them, kept
// under DATA/predictions/ one meeting day a file: "YYMMDD.predictions" and "YYMMDD.scores".
// These are Turvane's own files, not files of the provider's or the program's fixed layouts, so
// they are UTF-8 text with LF line ends: one record a line, its fields separated by tabs, a line
// beginning with "#" a comment.
//
//   race  YYMM.DD  course  race-no  surface  distance  class  going  front  closer
//   runner  rank  horse-no  name  time-text  estimate (1 or 0)      (the race's runners follow it)
//          [second-opinion-rank  win-chance  features]
//   score  YYYYMMDD  course  race-no  surface  distance  class  field-size
//          top-pick-won  winner-in-top-3  correlation  (the same three for the favourite)
//          [the same three for the second opinion  winner's-log-chance  winners]
//
// A correlation the race cannot give (fewer than two runners with an estimate finished) is "-".
// The bracketed fields are those of the second opinion: the features are the runner's raw
// figures separated by commas, the winners the horse numbers that finished first ("3", "3,5");
// a race recorded without the second opinion has "-" for each of its score fields. Lines
// without them, written before the second opinion was kept, are read as they are.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::scorecard {

using base::Text;
using base::TextView;

struct PredictedRunner {
    int rank = 0;  // the row of the prediction table, 1 at the top
    int horse_number = 0;
    Text name;
    Text time_text;  // as the table shows it; " ? ?? ?" without an estimate
    bool has_estimate = false;
    int opinion_rank = 0;  // 0: recorded without the second opinion
    double win_chance = 0;
    std::vector<double> features;  // the raw figures the chance came from
    friend bool operator==(const PredictedRunner&, const PredictedRunner&) = default;
};

struct RacePrediction {
    Text date;  // "YYMM.DD", as the race list and the date box hold it
    Text course;
    int race_no = 0;
    Text surface;   // "*" turf, "/" dirt
    Text distance;  // hundreds of metres
    Text race_class;
    Text going;  // the boxes the analysis ran with
    Text front;
    Text closer;
    std::vector<PredictedRunner> runners;  // in predicted order
    friend bool operator==(const RacePrediction&, const RacePrediction&) = default;
};

// The three figures of one order of a race against its finish.
struct OrderScore {
    bool top_pick_won = false;
    bool winner_in_top3 = false;
    std::optional<double> correlation;
    friend bool operator==(const OrderScore&, const OrderScore&) = default;
};

struct RaceScore {
    Text date;  // "YYYYMMDD", as the results hold it
    Text course;
    int race_no = 0;
    Text surface;
    Text distance;
    Text race_class;
    int field_size = 0;  // the runners of the prediction
    OrderScore program;
    OrderScore favourite;
    std::optional<OrderScore> opinion;         // the second opinion's order, when it was recorded
    std::optional<double> opinion_log_chance;  // the natural log of the winner's chance
    std::vector<int> winners;                  // the horse numbers that finished first
    friend bool operator==(const RaceScore&, const RaceScore&) = default;
};

// The folder of both kinds of file, and the day's files in it ("YYMMDD" names the day).
std::filesystem::path predictions_folder(const base::DataFolder& data);
std::filesystem::path predictions_path(const base::DataFolder& data, TextView day);
std::filesystem::path scores_path(const base::DataFolder& data, TextView day);

// "2507.05" -> "250705"; "20250705" -> "250705".
Text day_of_race_date(TextView yymm_dd);
Text day_of_result_date(TextView yyyymmdd);

std::string predictions_text(const std::vector<RacePrediction>& races);
std::string scores_text(const std::vector<RaceScore>& scores);
// A line the layout does not hold refuses the file with its line number.
base::Result<std::vector<RacePrediction>> parse_predictions(std::string_view text);
base::Result<std::vector<RaceScore>> parse_scores(std::string_view text);

// The day's recorded predictions; none when the day has no file.
base::Result<std::vector<RacePrediction>> read_predictions(const base::DataFolder& data,
                                                           TextView day);
// Puts the race into its day's file, in place of an earlier prediction of the same race.
base::Outcome record_prediction(const base::DataFolder& data, const RacePrediction& race);
// Replaces the day's scores.
base::Outcome write_scores(const base::DataFolder& data, TextView day,
                           const std::vector<RaceScore>& scores);
// Every scored race of the folder, by date, course and race number.
base::Result<std::vector<RaceScore>> read_all_scores(const base::DataFolder& data);

}  // namespace turvane::scorecard
