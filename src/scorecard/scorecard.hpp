// The scorecard: the scored races summed up, for all of them and per group. For the program's
// order and the favourite's: the share of races the top pick won and the share whose winner was
// in the top three, each with its 95 % Wilson interval, and the mean rank correlation with its
// 95 % t interval (held within -1 and 1); beside them what a random pick would give, 1 / field
// size and 3 / field size averaged over the same races. The second opinion's order is scored the
// same way beside them, over the races recorded with it. Also the rolling shares over the last 100
// races that the desktop program charts.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scorecard/prediction_file.hpp"

namespace turvane::scorecard {

struct ShareFigure {
    int hits = 0;
    int count = 0;
    double share = 0;  // hits / count, 0 without races
    double low = 0;    // the Wilson interval
    double high = 0;
};

struct MeanFigure {
    int count = 0;  // races with a correlation
    double mean = 0;
    std::optional<double> low;  // the t interval; none below two races
    std::optional<double> high;
};

struct OrderFigures {
    ShareFigure top_pick_won;
    ShareFigure winner_in_top3;
    MeanFigure correlation;
};

struct ScorecardGroup {
    std::string name;  // "all", a course code, "turf", "2025-07", ...
    int races = 0;
    OrderFigures program;
    OrderFigures favourite;
    double random_win = 0;   // the mean of 1 / field size
    double random_top3 = 0;  // the mean of min(3, field size) / field size
    // The second opinion's figures over the races recorded with it (none without such a race),
    // and the mean natural log of the chance it gave the winner, against a random pick's mean
    // log(1 / field size) over the same races.
    std::optional<OrderFigures> opinion;
    MeanFigure opinion_log_chance;
    double random_log_chance = 0;
};

enum class Grouping { none, course, surface, race_class, month, field_size };

// "course", "surface", "class", "month", "field-size"; nothing for another word.
std::optional<Grouping> grouping_named(std::string_view word);

// 95 % Wilson score interval of hits in count.
ShareFigure share_figure(int hits, int count);
// Mean with its 95 % t interval.
MeanFigure mean_figure(const std::vector<double>& values);
// The two-sided 95 % quantile of Student's t with the degrees of freedom (df >= 1).
double t_quantile_975(int degrees_of_freedom);

ScorecardGroup summarise(std::string name, const std::vector<RaceScore>& scores);

// The races between the dates (YYYYMMDD, both included, either open).
std::vector<RaceScore> races_between(const std::vector<RaceScore>& scores,
                                     const std::optional<Text>& from,
                                     const std::optional<Text>& to);

// "all" first, then each group of the grouping in order of its name.
std::vector<ScorecardGroup> scorecard(const std::vector<RaceScore>& scores, Grouping grouping);

// The scorecard as turvane-cli prints it and the desktop window shows it.
enum class TableLanguage { english, japanese };
std::string scorecard_text(const std::vector<ScorecardGroup>& groups,
                           TableLanguage language = TableLanguage::english);

// The shares over the last `window` races (fewer at the start), one point per race in date
// order, in per cent.
struct RollingPoint {
    Text date;  // "YYYYMMDD" of the race that ends the window
    double top_pick_won = 0;
    double winner_in_top3 = 0;
    double favourite_won = 0;
    double favourite_in_top3 = 0;
};
std::vector<RollingPoint> rolling_shares(const std::vector<RaceScore>& scores, int window = 100);

}  // namespace turvane::scorecard
