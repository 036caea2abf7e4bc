/*
 * Scores each recorded prediction against its race's result, for three orders of the field: the
 * program's predicted ranks over runners with an estimate, the market's popularity over every
 * runner in the results, and the second opinion's ranks. score_day pairs each prediction with its
 * result by course, race number and day. score_race then builds each order as Scored rows, sorts
 * it stably, and passes it to score_order, which works out the top-pick win, the
 * winner-in-top-three flag and the Spearman correlation. score_opinion then adds the winners and
 * the opinion's figures to the same RaceScore.
 */
#include "scorecard/race_scoring.hpp"

#include <algorithm>
#include <cmath>

#include "scorecard/rank_correlation.hpp"

namespace turvane::scorecard {

namespace {

// A runner with an estimate, with its result.
struct Scored {
    // The runner's position in the order being scored, either predicted rank or opinion rank; it
    // stays 0 in market rows, which sort by popularity instead.
    int rank = 0;
    // 0 means the runner did not finish, and in the program order also that it has no result line.
    int finish_position = 0;
    int popularity = 0;
};

// The figures of an order (the runners in it, first first).
OrderScore score_order(const std::vector<Scored>& order, int Scored::*key) {
    // The order must already be sorted first to last. The correlation stays unset when fewer than
    // two runners finished or all finishers share one place, so the race drops out of the group's
    // mean instead of counting as 0.
    OrderScore score;
    // An empty order never counts as a top-pick win.
    score.top_pick_won = !order.empty() && order.front().finish_position == 1;
    // Up to three rows are checked, non-finishers included; in a dead heat any row that finished
    // first counts.
    for (std::size_t i = 0; i < order.size() && i < 3; ++i) {
        score.winner_in_top3 = score.winner_in_top3 || order[i].finish_position == 1;
    }
    std::vector<double> keys;
    std::vector<double> places;
    for (const Scored& runner : order) {
        // Non-finishers still count as rows for the top pick and the top three, but they are left
        // out of the correlation.
        if (runner.finish_position > 0) {
            // key selects rank or popularity. For example, keys {1,2,3} with places {2,1,3} give a
            // Spearman correlation of 0.5.
            keys.push_back(runner.*key);
            places.push_back(runner.finish_position);
        }
    }
    // This is true when at least two of the finishing places differ.
    const bool varied =
        std::adjacent_find(places.begin(), places.end(), std::not_equal_to<>()) != places.end();
    if (places.size() >= 2 && varied) {
        score.correlation = spearman(keys, places);
    }
    return score;
}

// The second opinion's order over every runner it gave a chance and the results hold, and the
// log chance it gave the winner (the first of a dead heat the prediction holds).
void score_opinion(RaceScore& score, const RacePrediction& prediction, const RaceResult& result) {
    // In a dead heat several horses finish first, so winners can hold more than one number.
    for (const RunnerResult& r : result.runners) {
        if (r.finish_position == 1) {
            score.winners.push_back(r.horse_number);
        }
    }
    std::vector<Scored> order;
    for (const PredictedRunner& runner : prediction.runners) {
        // An opinion_rank of 0 means the opinion gave the runner no chance, so it is skipped.
        if (runner.opinion_rank == 0) {
            continue;
        }
        const auto found = std::find_if(
            result.runners.begin(), result.runners.end(),
            [&](const RunnerResult& r) { return r.horse_number == runner.horse_number; });
        // Unlike the program order, a runner without a result line is dropped here rather than
        // kept with place 0.
        if (found == result.runners.end()) {
            continue;
        }
        order.push_back(Scored{runner.opinion_rank, found->finish_position, 0});
        // Only the first winner met in prediction order sets the log chance. A chance of 0 or
        // below leaves it unset, which avoids log(0).
        if (found->finish_position == 1 && !score.opinion_log_chance && runner.win_chance > 0) {
            score.opinion_log_chance = std::log(runner.win_chance);
        }
    }
    // With no runner in the order, score.opinion stays empty, and summarise then skips this race
    // for the opinion.
    if (order.empty()) {
        return;
    }
    // The stable sort keeps prediction order among equal ranks.
    std::stable_sort(order.begin(), order.end(),
                     [](const Scored& a, const Scored& b) { return a.rank < b.rank; });
    score.opinion = score_order(order, &Scored::rank);
}

}  // namespace

// Runners without an estimate are skipped. A runner missing from the results stays in the order
// with finish 0 and popularity 0.
std::optional<RaceScore> score_race(const RacePrediction& prediction, const RaceResult& result) {
    std::vector<Scored> field;
    for (const PredictedRunner& runner : prediction.runners) {
        if (!runner.has_estimate) {
            continue;
        }
        const auto found = std::find_if(
            result.runners.begin(), result.runners.end(),
            [&](const RunnerResult& r) { return r.horse_number == runner.horse_number; });
        Scored scored{runner.rank, 0, 0};
        if (found != result.runners.end()) {
            scored.finish_position = found->finish_position;
            scored.popularity = found->popularity;
        }
        field.push_back(scored);
    }
    // The check is on result.runners being empty, not on whether any estimated runner was found
    // there.
    if (field.empty() || result.runners.empty()) {
        return std::nullopt;
    }
    std::stable_sort(field.begin(), field.end(),
                     [](const Scored& a, const Scored& b) { return a.rank < b.rank; });
    // The market's order over the whole field of the results, whether the program rated a runner
    // or not: by popularity, a runner without one last, ties in the results' order.
    std::vector<Scored> favourites;
    for (const RunnerResult& r : result.runners) {
        favourites.push_back(Scored{0, r.finish_position, r.popularity});
    }
    // Popularity 0 maps to 1000, so unrated runners sort last. For example, popularities {2,0,1}
    // order as 1, 2, 1000.
    const auto popularity_key = [](const Scored& s) {
        return s.popularity > 0 ? s.popularity : 1000;
    };
    std::stable_sort(favourites.begin(), favourites.end(), [&](const Scored& a, const Scored& b) {
        return popularity_key(a) < popularity_key(b);
    });
    // The mapped key is written back so that score_order correlates on it, with every unrated
    // runner tied at 1000.
    for (Scored& s : favourites) {
        s.popularity = popularity_key(s);
    }

    RaceScore score;
    score.date = result.date;
    score.course = prediction.course;
    score.race_no = prediction.race_no;
    score.surface = prediction.surface;
    score.distance = prediction.distance;
    score.race_class = prediction.race_class;
    // This counts every predicted runner, those without an estimate included. summarise uses it
    // for the random baselines.
    score.field_size = static_cast<int>(prediction.runners.size());
    score.program = score_order(field, &Scored::rank);
    score.favourite = score_order(favourites, &Scored::popularity);
    // This adds the winners and the opinion figures.
    score_opinion(score, prediction, result);
    return score;
}

// Only the first result that matches is used. A prediction with no matching result, or one that
// score_race refuses, leaves no score.
std::vector<RaceScore> score_day(const std::vector<RacePrediction>& predictions,
                                 const std::vector<RaceResult>& results) {
    std::vector<RaceScore> scores;
    for (const RacePrediction& prediction : predictions) {
        const auto result = std::find_if(results.begin(), results.end(), [&](const RaceResult& r) {
            return r.course == prediction.course && r.race_no == prediction.race_no &&
                   day_of_result_date(r.date) == day_of_race_date(prediction.date);
        });
        if (result == results.end()) {
            continue;
        }
        if (auto score = score_race(prediction, *result)) {
            scores.push_back(std::move(*score));
        }
    }
    return scores;
}

}  // namespace turvane::scorecard
