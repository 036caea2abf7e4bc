/*
 * Builds the scorecard record of a listed race. The race fields come from the day settings, and
 * the class comes from the analysis info. One PredictedRunner is made for each card position in
 * a.order, ranked 1, 2, 3 in that order, with second-opinion figures added where they exist.
 */
#include "race/prediction_record.hpp"

namespace turvane::race {

scorecard::RacePrediction prediction_record(const Analysis& a, const app::DaySettings& s) {
    scorecard::RacePrediction race;
    race.date = s.analysis_date;
    race.course = s.course_code;
    race.race_no = static_cast<int>(base::numeric_value(s.race_no));
    race.surface = s.surface_symbol;
    race.distance = s.distance_text;
    race.race_class = base::trim(a.info.class_text);
    race.going = s.going;
    race.front = base::plain_text(static_cast<float>(s.front_weight));
    race.closer = base::plain_text(static_cast<float>(s.closer_weight));
    int rank = 0;
    // a.order holds card positions in predicted order, and positions start at 1, as the index
    // position - 1 below relies on.
    for (const int position : a.order) {
        const CardEntry& runner = a.card.at(position);
        const RunnerTime& time = a.time(position);
        // The runner has an estimate when its time to 3F is nonzero; the opinion rank, win chance
        // and features start as zero and empty.
        scorecard::PredictedRunner predicted{
            ++rank,
            static_cast<int>(base::numeric_value(runner.horse_number)),
            base::trim(base::left(runner.runner_label, 12)),
            time.time_text,
            time.time_to_3f != 0,
            0,
            0,
            {}};
        const auto index = static_cast<std::size_t>(position - 1);
        // The second opinion is indexed by position - 1, and a position beyond its runners keeps
        // the zeros.
        if (a.second && index < a.second->runners.size()) {
            predicted.opinion_rank = a.second->runners[index].rank;
            predicted.win_chance = a.second->runners[index].win_chance;
            predicted.features.assign(a.second->features[index].begin(),
                                      a.second->features[index].end());
        }
        race.runners.push_back(std::move(predicted));
    }
    return race;
}

}  // namespace turvane::race
