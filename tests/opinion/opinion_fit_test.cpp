#include "opinion/opinion_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "base/cp932.hpp"

#include "opinion/calibration.hpp"
#include "opinion/race_opinion.hpp"

namespace turvane::opinion {
namespace {

TEST(Coefficients, FileRoundTripAndRefusals) {
    Coefficients c = default_coefficients();
    ASSERT_GT(c.races, 0) << "the shipped defaults did not parse";
    c.source = "fitted on 300 races";
    c.weight[jockey] = 0.25;
    const auto back = parse_coefficients(coefficients_text(c));
    ASSERT_TRUE(back) << base::to_utf8(back.message());
    EXPECT_EQ(back->source, c.source);
    EXPECT_EQ(back->races, c.races);
    for (int f = 0; f < kFeatureCount; ++f) {
        EXPECT_NEAR(back->weight[static_cast<std::size_t>(f)],
                    c.weight[static_cast<std::size_t>(f)], 1e-6);
    }

    std::string text = coefficients_text(c);
    const std::string draw_line = text.substr(text.find("feature\tdraw"));
    const struct {
        const char* what;
        std::string text;
    } refused[] = {
        {"a feature missing", text.substr(0, text.find("feature\tdraw"))},
        {"an unknown feature", text + "feature\tmoon\t0\t1\t0\t0\n"},
        {"a spread of 0",
         text.substr(0, text.find("feature\tdraw")) + "feature\tdraw\t0\t0\t0\t0\n"},
        {"a word for a number", text + "races\tmany\n"},
    };
    for (const auto& bad : refused) {
        EXPECT_FALSE(parse_coefficients(bad.text)) << bad.what;
    }
}

scorecard::PredictedRunner runner(int horse_number, double feature) {
    scorecard::PredictedRunner r{horse_number, horse_number, U"ウマ", U" 1 44 1", true, 1, 0.5, {}};
    r.features.assign(kFeatureCount, 0.0);
    r.features[jockey] = feature;
    return r;
}

TEST(TrainingRaces, TheWinnerIsTheScoresAndARaceWithoutFiguresIsLeftOut) {
    scorecard::RacePrediction first{
        U"2603.21", U"HA", 1,    U"/", U"18",
        U"未勝",    U"2",  U"2", U"2", {runner(1, 0.1), runner(2, 0.9), runner(3, 0.2)}};
    scorecard::RacePrediction unrecorded = first;
    unrecorded.race_no = 2;
    for (auto& r : unrecorded.runners) {
        r.opinion_rank = 0;
        r.features.clear();
    }
    scorecard::RacePrediction unscored = first;
    unscored.race_no = 3;
    scorecard::RaceScore score;
    score.date = U"20260321";
    score.course = U"HA";
    score.race_no = 1;
    score.winners = {2, 3};  // a dead heat: the first recorded runner of them counts
    scorecard::RaceScore second = score;
    second.race_no = 2;
    const auto races = training_races({first, unrecorded, unscored}, {score, second});
    ASSERT_EQ(races.size(), 1u);
    EXPECT_EQ(races[0].date, U"260321");
    EXPECT_EQ(races[0].winner, 1);
    EXPECT_DOUBLE_EQ(races[0].runners[1][jockey], 0.9);
}

TEST(RaceOpinion, OrderChancesAndTheFeaturesThatCountMost) {
    Coefficients c = default_coefficients();
    c.mean.fill(0);
    c.spread.fill(1);
    c.weight.fill(0);
    c.weight[jockey] = 1.0;
    c.weight[age] = -0.5;
    Features strong{};
    strong[jockey] = 1.0;
    strong[age] = 4;
    Features old{};
    old[age] = 7;
    Features plain{};
    plain[age] = 4;
    const RaceOpinion opinion = race_opinion({old, strong, plain}, c);
    EXPECT_EQ(opinion.order, (std::vector<int>{1, 2, 0}));
    double total = 0;
    for (const RunnerOpinion& r : opinion.runners) {
        total += r.win_chance;
    }
    EXPECT_NEAR(total, 1.0, 1e-12);
    EXPECT_EQ(opinion.runners[1].rank, 1);
    EXPECT_EQ(reason_text(opinion.runners[1].reasons[0]), U"騎手 +");
    EXPECT_EQ(reason_text(opinion.runners[0].reasons[0]), U"年齢 −");
}

}  // namespace
}  // namespace turvane::opinion

namespace turvane::opinion {
namespace {

TEST(Calibration, RecordedChancesInBandsAgainstTheirWinners) {
    // Two races: the 40 % runner won the first, a 4 % runner the second.
    std::vector<TrainingRace> races(2);
    races[0].recorded_chances = {0.40, 0.32, 0.16, 0.08, 0.04};
    races[0].winner = 0;
    races[1].recorded_chances = {0.12, 0.12, 0.12, 0.60, 0.04};
    races[1].winner = 4;
    const auto bands = calibration(races);
    ASSERT_EQ(bands.size(), 6u);
    const struct {
        std::size_t band;
        int runners;
        int won;
        double mean;
    } expected[] = {
        {0, 2, 1, 0.04}, {1, 1, 0, 0.08}, {2, 3, 0, 0.12},
        {3, 1, 0, 0.16}, {4, 0, 0, 0.0},  {5, 3, 1, (0.40 + 0.32 + 0.60) / 3},
    };
    for (const auto& e : expected) {
        SCOPED_TRACE(e.band);
        EXPECT_EQ(bands[e.band].runners, e.runners);
        EXPECT_EQ(bands[e.band].won.hits, e.won);
        EXPECT_NEAR(bands[e.band].mean_chance, e.mean, 1e-12);
    }
    EXPECT_DOUBLE_EQ(bands[5].from, 0.30);
    EXPECT_DOUBLE_EQ(bands[5].to, 1.0);
}

}  // namespace
}  // namespace turvane::opinion
