/*
 * Tests the opinion fitting pieces. The coefficients text must round-trip and refuse broken files.
 * Recorded predictions joined with race scores become training races. A race opinion orders
 * runners by chance and names the features that count most. Calibration groups recorded chances
 * into bands, and a folder is fitted only above a minimum number of races, each fit kept in the
 * folder history so it can be undone.
 */
#include "opinion/opinion_fit.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "base/cp932.hpp"
#include "base/folder_history.hpp"

#include "opinion/calibration.hpp"
#include "opinion/race_opinion.hpp"
#include "support/temp_folder.hpp"

namespace turvane::opinion {
namespace {

TEST(Coefficients, FileRoundTripAndRefusals) {
    Coefficients c = default_coefficients();
    // Every later test starts from the defaults, so they must parse with a positive race count.
    ASSERT_GT(c.races, 0) << "the shipped defaults did not parse";
    c.source = "fitted on 300 races";
    c.weight[jockey] = 0.25;
    const auto back = parse_coefficients(coefficients_text(c));
    ASSERT_TRUE(back) << base::to_utf8(back.message());
    EXPECT_EQ(back->source, c.source);
    EXPECT_EQ(back->races, c.races);
    for (int f = 0; f < kFeatureCount; ++f) {
        // Weights are compared within 1e-6 rather than exactly after passing through text.
        EXPECT_NEAR(back->weight[static_cast<std::size_t>(f)],
                    c.weight[static_cast<std::size_t>(f)], 1e-6);
    }

    std::string text = coefficients_text(c);
    const std::string draw_line = text.substr(text.find("feature\tdraw"));
    // Cutting the text at the draw line drops that line and everything after it; each of the four
    // texts must be refused.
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
    // The horse number fills both of the first two fields; every feature is zero except the
    // jockey's.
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
    // Without a rank or features this race is left out even though it has a score.
    for (auto& r : unrecorded.runners) {
        r.opinion_rank = 0;
        r.features.clear();
    }
    // Race 3 has no score, so it is left out too.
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
    // The prediction date "2603.21" loses its point in the training race.
    EXPECT_EQ(races[0].date, U"260321");
    // Winners {2, 3}: horse 2 is at index 1 and comes before horse 3, so index 1 wins.
    EXPECT_EQ(races[0].winner, 1);
    EXPECT_DOUBLE_EQ(races[0].runners[1][jockey], 0.9);
}

TEST(RaceOpinion, OrderChancesAndTheFeaturesThatCountMost) {
    Coefficients c = default_coefficients();
    // Mean 0 and spread 1 leave features unscaled, so scores are jockey minus half the age: strong
    // 1 − 2 = −1, plain −2, old −3.5, giving the order 1, 2, 0.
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
    // Band 0 holds both 4 % runners, one of them the second race's winner; band 4 is empty; band 5
    // holds 0.40, 0.32 and 0.60, with the 40 % winner.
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
    // The top band runs from 30 % to certainty.
    EXPECT_DOUBLE_EQ(bands[5].from, 0.30);
    EXPECT_DOUBLE_EQ(bands[5].to, 1.0);
}

}  // namespace
}  // namespace turvane::opinion

namespace turvane::opinion {
namespace {

// A folder whose predictions hold `races` races of eight runners with the second opinion's
// figures, the first runner (the strongest jockey) winning every other race.
void recorded_season(const base::DataFolder& data, int races) {
    std::vector<scorecard::RaceScore> scores;
    for (int r = 0; r < races; ++r) {
        // Twelve races a day: race r is number r % 12 + 1 on day 1 + r / 12, dated "2603.DD" in
        // the prediction and "202603DD" in the scores.
        const int race_no = r % 12 + 1;
        const int day = 1 + r / 12;
        char date[16];
        std::snprintf(date, sizeof date, "2603.%02d", day);
        scorecard::RacePrediction p{
            base::from_utf8(date), U"TO", race_no, U"/", U"16", U"未勝", U"2", U"2", U"2", {}};
        for (int n = 1; n <= 8; ++n) {
            scorecard::PredictedRunner runner = ::turvane::opinion::runner(n, 1.0 / n);
            // Ages cycle through 3, 4 and 5 as the runner and race change.
            runner.features[age] = 3 + (n + r) % 3;
            p.runners.push_back(runner);
        }
        ASSERT_TRUE(scorecard::record_prediction(data, p));
        scorecard::RaceScore score;
        char result_date[16];
        std::snprintf(result_date, sizeof result_date, "202603%02d", day);
        score.date = base::from_utf8(result_date);
        score.course = U"TO";
        score.race_no = race_no;
        // Even races go to horse 1; odd races go to horse 2, 4, 6 or 8, since an odd r % 8 is 1,
        // 3, 5 or 7.
        score.winners = {r % 2 == 0 ? 1 : 1 + r % 8};
        scores.push_back(score);
        // A day's scores are written once its twelfth race or the last race is recorded.
        if (race_no == 12 || r + 1 == races) {
            ASSERT_TRUE(scorecard::write_scores(data, scorecard::day_of_race_date(p.date), scores));
            scores.clear();
        }
    }
}

TEST(FolderFit, RefusedBelowTheMinimumThenKeptInTheHistory) {
    test_support::TempFolder folder;
    const base::DataFolder data(folder.path());
    // 120 races make ten days, below the minimum; the refusal names the count and writes no
    // coefficients file.
    recorded_season(data, 120);
    const auto refused = fit_folder(data, std::nullopt, U"fit");
    ASSERT_FALSE(refused);
    EXPECT_NE(base::to_utf8(refused.message()).find("レースは 120 レースです"), std::string::npos);
    EXPECT_FALSE(data.exists(kCoefficientsFileName));

    recorded_season(data, 300);
    const auto fit = fit_folder(data, std::nullopt, U"fit");
    ASSERT_TRUE(fit) << base::to_utf8(fit.message());
    EXPECT_EQ(fit->races, 300);
    EXPECT_GT(fit->fitted.weight[jockey], 0.3);  // the strongest jockey wins half the races
    // Cross-validation must beat the uniform chances.
    EXPECT_GT(fit->cross_validation.fitted, fit->cross_validation.uniform);
    const auto kept = folder_coefficients(data);
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->source, fit->fitted.source);
    EXPECT_NE(fit_report(*fit).find("std.err"), std::string::npos);

    // Only the days before the 20th: 19 days of 12 races, too few.
    const auto before = fit_folder(data, Text(U"260320"), U"fit");
    ASSERT_FALSE(before);
    EXPECT_NE(base::to_utf8(before.message()).find("レースは 228 レースです"), std::string::npos);

    const auto history = base::read_history(data.directory());
    ASSERT_FALSE(history.empty());
    EXPECT_EQ(history.front().operation, U"fit");
    // Undoing the latest history entry, the fit, removes the coefficients file, so the folder
    // falls back to the defaults' source.
    ASSERT_TRUE(base::undo_history(data.directory(), history.front().number));
    EXPECT_FALSE(data.exists(kCoefficientsFileName));
    EXPECT_EQ(folder_coefficients(data)->source, default_coefficients().source);
}

}  // namespace
}  // namespace turvane::opinion
