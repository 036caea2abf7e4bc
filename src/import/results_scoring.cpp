/*
 * Groups the runner result lines into races, finds the distinct days among them, and, for each day
 * with recorded predictions, scores those predictions against the races and writes the scores. A
 * failed read or write stops the loop and returns its message; days already written stay written.
 * On success the return is the total number of scores written.
 */
#include "import/results_scoring.hpp"

#include <algorithm>

#include "horsedb/code_tables.hpp"

namespace turvane::import {

namespace {

// Casts toward zero, so a fractional numeric value loses its fraction.
int whole(base::TextView text) {
    return static_cast<int>(base::numeric_value(text));
}

}  // namespace

std::vector<scorecard::RaceResult> race_results_of(const std::vector<RunnerResultLine>& runners) {
    std::vector<scorecard::RaceResult> races;
    for (const RunnerResultLine& runner : runners) {
        const base::Text course = horsedb::JOCODE(runner.course).code;
        const int race_no = whole(runner.race_no);
        // Linear search keyed on date, converted course code and race number, so races keep the
        // order of their first runner.
        auto race = std::find_if(races.begin(), races.end(), [&](const scorecard::RaceResult& r) {
            return r.date == runner.race_date && r.course == course && r.race_no == race_no;
        });
        if (race == races.end()) {
            races.push_back(scorecard::RaceResult{runner.race_date, course, race_no, {}});
            // The push_back may have moved the elements, so the iterator is taken afresh from the
            // new end.
            race = races.end() - 1;
        }
        race->runners.push_back(scorecard::RunnerResult{
            whole(runner.horse_number), whole(runner.finish_position), whole(runner.popularity)});
    }
    return races;
}

base::Result<int> score_recorded_predictions(const base::DataFolder& data,
                                             const std::vector<RunnerResultLine>& runners) {
    const std::vector<scorecard::RaceResult> races = race_results_of(runners);
    std::vector<base::Text> days;
    for (const scorecard::RaceResult& race : races) {
        const base::Text day = scorecard::day_of_result_date(race.date);
        if (std::find(days.begin(), days.end(), day) == days.end()) {
            days.push_back(day);
        }
    }
    int scored = 0;
    for (const base::Text& day : days) {
        const auto predictions = scorecard::read_predictions(data, day);
        if (!predictions) {
            return base::Failure{predictions.message()};
        }
        if (predictions->empty()) {
            continue;
        }
        // Every race of the results goes in, not only this day's; which ones count is left to
        // score_day.
        const std::vector<scorecard::RaceScore> scores = scorecard::score_day(*predictions, races);
        if (auto written = scorecard::write_scores(data, day, scores); !written) {
            return base::Failure{written.message()};
        }
        scored += static_cast<int>(scores.size());
    }
    return scored;
}

}  // namespace turvane::import
