// One race analysis as it runs from the race selection to the follow-up menu: the race's texts,
// the runner card, each runner's rating and estimated time, the race-day values and the
// predicted order. The follow-up views read it unchanged until the analysis ends.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "app/day_settings.hpp"
#include "opinion/race_opinion.hpp"
#include "race/estimated_time.hpp"
#include "race/race_day.hpp"
#include "race/race_selection.hpp"
#include "race/runner_card.hpp"
#include "race/runner_rating.hpp"

namespace turvane::race {

struct Analysis {
    bool virtual_race = false;
    RaceInfo info;
    int runner_count = 0;  // runners 1 to runner_count of the card take part (at most 20)
    RunnerCard card;
    std::array<RunnerRating, kCardPositions> ratings;
    std::array<RunnerTime, kCardPositions> times;
    ReferenceRaces references;
    GoingConstants going;
    float pace_figure = 0;
    float effective_distance = 0;
    float pre3f_length = 0;
    std::vector<int> order;  // card positions in predicted finishing order
    // The second opinion's win chances, when it was worked out (race/second_opinion.hpp).
    std::optional<opinion::RaceOpinion> second;

    RunnerRating& rating(int position) {
        return ratings.at(static_cast<std::size_t>(position - 1));
    }
    const RunnerRating& rating(int position) const {
        return ratings.at(static_cast<std::size_t>(position - 1));
    }
    RunnerTime& time(int position) { return times.at(static_cast<std::size_t>(position - 1)); }
    const RunnerTime& time(int position) const {
        return times.at(static_cast<std::size_t>(position - 1));
    }
};

// The boxes of the main screen the race-day stage reads besides DaySettings.
struct StyleBoxes {
    Text front;   // 先行 (Text5)
    Text closer;  // 差し (Text6)
};

// Rates every runner of the card (runner rating, race-day rating, estimated time) and orders
// them. The going of the settings becomes "2" when it is empty or out of range.
void rate_field(Analysis& analysis, app::DaySettings& settings, const StyleBoxes& boxes);

}  // namespace turvane::race
