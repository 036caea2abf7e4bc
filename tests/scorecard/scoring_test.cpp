// The scoring of recorded predictions on a small meeting worked by hand: a race whose top pick
// wins, one whose winner is the third row with an estimate (behind a runner without one), a dead
// heat, a non-finisher at the top of the table, a race without any estimate; then the day's file
// round trip and the scorecard of the four scored races.
#include <gtest/gtest.h>

#include <cmath>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "scorecard/race_scoring.hpp"
#include "scorecard/scorecard.hpp"
#include "support/temp_folder.hpp"

namespace turvane::scorecard {
namespace {

// A runner row: horse number, and whether it had an estimated time.
struct Row {
    int number;
    bool estimate;
};

RacePrediction race(int race_no, std::vector<Row> rows) {
    RacePrediction p{U"2507.05", U"FK", race_no, U"/", U"17", U"OP", U"2", U"2", U"2", {}};
    int rank = 0;
    for (const Row& row : rows) {
        ++rank;
        p.runners.push_back({rank,
                             row.number,
                             U"ウマ" + base::from_utf8(std::to_string(row.number)),
                             row.estimate ? U" 1 44 1" : U" ? ?? ?",
                             row.estimate,
                             0,
                             0,
                             {}});
    }
    return p;
}

// Results: horse number, finishing place (0: did not finish), popularity.
RaceResult result(int race_no, std::vector<RunnerResult> runners) {
    return RaceResult{U"20250705", U"FK", race_no, std::move(runners)};
}

std::vector<RacePrediction> predictions() {
    return {
        race(1, {{3, true}, {1, true}, {5, true}, {2, true}, {4, false}}),
        race(2, {{1, true}, {5, false}, {2, true}, {3, true}, {4, true}}),
        race(3, {{2, true}, {1, true}, {3, true}}),
        race(4, {{4, true}, {1, true}, {2, true}, {3, true}}),
        race(5, {{1, false}, {2, false}}),
        race(6, {{1, true}, {2, true}}),  // no results delivered
    };
}

std::vector<RaceResult> results() {
    return {
        result(1, {{3, 1, 2}, {1, 2, 1}, {5, 4, 4}, {2, 3, 3}, {4, 5, 5}}),
        result(2, {{1, 2, 2}, {5, 5, 5}, {2, 3, 3}, {3, 1, 1}, {4, 4, 4}}),
        result(3, {{1, 1, 1}, {2, 1, 2}, {3, 3, 3}}),
        result(4, {{4, 0, 3}, {1, 1, 1}, {2, 3, 2}, {3, 2, 4}}),
        result(5, {{1, 1, 1}, {2, 2, 2}}),
    };
}

struct Expected {
    int race_no;
    OrderScore program;
    OrderScore favourite;
};

void expect_order(const OrderScore& got, const OrderScore& want, const std::string& what) {
    EXPECT_EQ(got.top_pick_won, want.top_pick_won) << what;
    EXPECT_EQ(got.winner_in_top3, want.winner_in_top3) << what;
    ASSERT_EQ(got.correlation.has_value(), want.correlation.has_value()) << what;
    if (want.correlation) {
        EXPECT_NEAR(*got.correlation, *want.correlation, 1e-6) << what;
    }
}

TEST(Scoring, RacesWorkedByHand) {
    // Race 1: ranks 1-4 against places 1,2,4,3 (the runner without an estimate, fifth, is left
    // out: with it the figure would be 0.9). The market's order is the whole field by popularity,
    // #4 too: #1 (2nd), #3, #2, #5, #4, popularity 1-5 against places 2,1,3,4,5 give 0.9.
    // Race 2: #3, the winner, is the third row with an estimate; ranks 1,3,4,5 against places
    // 2,3,1,4. Favourite #3 won; popularity 2,3,1,4 follows the finish exactly.
    // Race 3: #1 and #2 dead-heated: the top pick #2 won, places 1,1,3 give 1.5/sqrt(3).
    // Race 4: the top pick did not finish and is left out of the correlation: ranks 2,3,4
    // against 1,3,2 give 0.5 (counted as last it would be -0.4, as place 0 it would be 0.8).
    const std::vector<Expected> expected = {
        {1, {true, true, 0.8}, {false, true, 0.9}},
        {2, {false, true, 0.4}, {true, true, 1.0}},
        {3, {true, true, 1.5 / std::sqrt(3.0)}, {true, true, 1.5 / std::sqrt(3.0)}},
        {4, {false, true, 0.5}, {true, true, 0.5}},
    };
    const std::vector<RaceScore> scores = score_day(predictions(), results());
    ASSERT_EQ(scores.size(), expected.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        const std::string what = "race " + std::to_string(expected[i].race_no);
        EXPECT_EQ(scores[i].race_no, expected[i].race_no) << what;
        EXPECT_EQ(scores[i].date, U"20250705");
        expect_order(scores[i].program, expected[i].program, what + " program");
        expect_order(scores[i].favourite, expected[i].favourite, what + " favourite");
    }
    EXPECT_EQ(scores[0].field_size, 5);
    EXPECT_EQ(scores[3].field_size, 4);
}

// The market's favourite is the most popular runner of the whole field, also when the program
// could not rate it: here #1, without an estimate, won as favourite, and the market's top three
// and order are those of the results.
TEST(Scoring, TheFavouriteIsTheMarketsOverTheWholeField) {
    const RacePrediction prediction = race(1, {{2, true}, {3, true}, {1, false}, {4, true}});
    const RaceResult finish = result(1, {{1, 1, 1}, {2, 3, 3}, {3, 4, 4}, {4, 2, 2}});
    const auto score = score_race(prediction, finish);
    ASSERT_TRUE(score.has_value());
    expect_order(score->favourite, {true, true, 1.0}, "favourite");
    // The program's order leaves #1 out: ranks 1, 2, 4 against places 3, 4, 2.
    expect_order(score->program, {false, false, -0.5}, "program");
}

TEST(Scoring, ScorecardOfTheDay) {
    const std::vector<ScorecardGroup> card =
        scorecard(score_day(predictions(), results()), Grouping::none);
    ASSERT_EQ(card.size(), 1u);
    const ScorecardGroup& all = card[0];
    EXPECT_EQ(all.races, 4);
    // 2 of 4: the Wilson interval is [0.150, 0.850].
    EXPECT_EQ(all.program.top_pick_won.hits, 2);
    EXPECT_NEAR(all.program.top_pick_won.low, 0.1500, 1e-4);
    EXPECT_NEAR(all.program.top_pick_won.high, 0.8500, 1e-4);
    EXPECT_EQ(all.program.winner_in_top3.hits, 4);
    EXPECT_EQ(all.favourite.top_pick_won.hits, 3);
    // Mean of 0.8, 0.4, 0.866, 0.5 with t(3) = 3.182 and s = 0.2265: 0.6415 ± 0.3604, the top
    // held at 1, where a correlation ends.
    EXPECT_NEAR(all.program.correlation.mean, 0.641506, 1e-5);
    EXPECT_NEAR(*all.program.correlation.low, 0.281130, 1e-4);
    EXPECT_EQ(*all.program.correlation.high, 1.0);
    // Fields of 5, 5, 3 and 4.
    EXPECT_NEAR(all.random_win, (0.2 + 0.2 + 1.0 / 3 + 0.25) / 4, 1e-9);
    EXPECT_NEAR(all.random_top3, (0.6 + 0.6 + 1.0 + 0.75) / 4, 1e-9);
}

TEST(Scoring, FilesKeepTheLastAnalysisAndTheScores) {
    test_support::TempFolder folder;
    const base::DataFolder data(folder.path());
    RacePrediction first = race(1, {{1, true}, {3, true}});
    ASSERT_TRUE(record_prediction(data, first));
    for (const RacePrediction& p : predictions()) {
        ASSERT_TRUE(record_prediction(data, p));
    }
    const auto read = read_predictions(data, U"250705");
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, predictions());  // race 1 analysed again replaced its record in place

    const std::vector<RaceScore> scores = score_day(*read, results());
    ASSERT_TRUE(write_scores(data, U"250705", scores));
    ASSERT_TRUE(write_scores(data, U"250705", scores));
    const auto all = read_all_scores(data);
    ASSERT_TRUE(all);
    EXPECT_EQ(all->size(), scores.size());
    for (std::size_t i = 0; i < scores.size(); ++i) {
        EXPECT_EQ((*all)[i].race_no, scores[i].race_no);
        EXPECT_EQ((*all)[i].program.top_pick_won, scores[i].program.top_pick_won);
        EXPECT_NEAR(*(*all)[i].program.correlation, *scores[i].program.correlation, 1e-6);
    }
}

TEST(Scoring, BrokenFilesAreRefusedWithTheirLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"# c\nrunner\t1\t2\tX\t 1 44 1\t1\n", "predictions line 2"},
        {"race\t2507.05\tFK\tx\t/\t17\tOP\t2\t2\t2\n", "predictions line 1"},
        {"race\t2507.05\tFK\t1\t/\t17\tOP\t2\t2\t2\nrunner\t1\t2\tX\t 1 44 1\t2\n",
         "predictions line 2"},
    };
    for (const auto& c : cases) {
        const auto parsed = parse_predictions(c.text);
        ASSERT_FALSE(parsed) << c.text;
        EXPECT_NE(base::to_utf8(parsed.message()).find(c.message), std::string::npos) << c.text;
    }
    EXPECT_FALSE(parse_scores("score\t20250705\tFK\t1\t/\t17\tOP\t5\t1\t1\t1.5\t0\t1\t-\n"));
}

TEST(Scorecard, GroupsAndRollingShares) {
    std::vector<RaceScore> scores;
    for (int i = 0; i < 150; ++i) {
        RaceScore s;
        s.date = i < 75 ? U"20250705" : U"20250806";
        s.course = i % 2 == 0 ? U"FK" : U"NI";
        s.race_no = i % 12 + 1;
        s.surface = i % 3 == 0 ? U"*" : U"/";
        s.field_size = 10;
        s.program.top_pick_won = i >= 100;  // the last 50 races all won
        scores.push_back(s);
    }
    const auto by_course = scorecard(scores, Grouping::course);
    ASSERT_EQ(by_course.size(), 3u);
    EXPECT_EQ(by_course[1].name, "FK");
    EXPECT_EQ(by_course[1].races + by_course[2].races, 150);
    const auto by_month = scorecard(scores, Grouping::month);
    ASSERT_EQ(by_month.size(), 3u);
    EXPECT_EQ(by_month[2].name, "2025-08");
    EXPECT_EQ(races_between(scores, Text(U"20250801"), std::nullopt).size(), 75u);

    const std::vector<RollingPoint> points = rolling_shares(scores, 100);
    ASSERT_EQ(points.size(), 150u);
    EXPECT_DOUBLE_EQ(points[99].top_pick_won, 0.0);
    EXPECT_DOUBLE_EQ(points[124].top_pick_won, 25.0);  // races 25-124: 25 wins
    EXPECT_DOUBLE_EQ(points[149].top_pick_won, 50.0);
}

// The desktop's Japanese table: its labels take two columns a character, and its figures stand
// in the very columns of the English table, so that a monospaced font shows them aligned.
TEST(Scorecard, TheJapaneseTableKeepsTheColumnsOfTheEnglishOne) {
    std::vector<RaceScore> scores;
    for (int i = 0; i < 20; ++i) {
        RaceScore s;
        s.date = U"20250705";
        s.course = U"FK";
        s.surface = i % 2 == 0 ? U"*" : U"/";
        s.field_size = 9 + i % 8;
        s.program = {i % 3 == 0, i % 2 == 0, 0.25};
        s.favourite = {i % 4 == 0, true, 0.5};
        scores.push_back(s);
    }
    const auto split = [](const std::string& text) {
        std::vector<std::u32string> lines;
        std::size_t start = 0;
        for (std::size_t end; (end = text.find('\n', start)) != std::string::npos;
             start = end + 1) {
            lines.push_back(base::from_utf8(text.substr(start, end - start)));
        }
        return lines;
    };
    // The rest of the line from display column `column` on.
    const auto from_column = [](const std::u32string& line, int column) {
        int width = 0;
        std::size_t i = 0;
        while (i < line.size() && width < column) {
            width += base::cp932_width(line[i++]);
        }
        return width == column ? line.substr(i)
                               : U"(no column " + base::from_utf8(std::to_string(column)) + U")";
    };
    const auto groups = scorecard(scores, Grouping::surface);
    const auto english = split(scorecard_text(groups));
    const auto japanese = split(scorecard_text(groups, TableLanguage::japanese));
    ASSERT_EQ(english.size(), japanese.size());
    EXPECT_EQ(japanese[0], U"全体: 20レース");
    EXPECT_EQ(japanese[1],
              U"                    予想                      1番人気                   無作為");
    EXPECT_EQ(japanese[5].substr(0, 3), U"ダート");
    for (std::size_t i = 0; i < english.size(); ++i) {
        if (english[i].starts_with(U"  ") && !english[i].ends_with(U"random")) {
            EXPECT_EQ(from_column(japanese[i], 20), english[i].substr(20)) << i;
            EXPECT_EQ(from_column(japanese[i], 46), english[i].substr(46)) << i;
        }
    }
}

TEST(Scorecard, TQuantiles) {
    const struct {
        int df;
        double t;
    } cases[] = {{1, 12.7062}, {3, 3.1824}, {30, 2.0423}, {40, 2.0211}, {120, 1.9799}};
    for (const auto& c : cases) {
        EXPECT_NEAR(t_quantile_975(c.df), c.t, 2e-4) << c.df;
    }
}

}  // namespace
}  // namespace turvane::scorecard

namespace turvane::scorecard {
namespace {

// Race 1 of the day with the second opinion recorded: its order #5, #3, #1, #2, #4 and chances.
RacePrediction with_opinion() {
    RacePrediction p = predictions()[0];
    const std::vector<std::pair<int, double>> opinion{
        {3, 0.2}, {4, 0.1}, {2, 0.3}, {5, 0.1}, {1, 0.3}};  // by predicted row
    for (std::size_t i = 0; i < p.runners.size(); ++i) {
        p.runners[i].opinion_rank = opinion[i].first;
        p.runners[i].win_chance = opinion[i].second;
        p.runners[i].features = {0.5, 4, -1.25};
    }
    return p;
}

TEST(Scoring, TheSecondOpinionIsScoredOverEveryRunnerAndKept) {
    // The opinion's order by horse number: #4 (5th), #5 (4th), #3 (won), #1, #2: the winner is
    // third; its chance was 0.2. Ranks 1-5 against places 5,4,1,2,3 give 1 - 6 × 32 / 120 = -0.6.
    const auto score = score_race(with_opinion(), results()[0]);
    ASSERT_TRUE(score && score->opinion);
    EXPECT_FALSE(score->opinion->top_pick_won);
    EXPECT_TRUE(score->opinion->winner_in_top3);
    EXPECT_NEAR(*score->opinion->correlation, -0.6, 1e-9);
    EXPECT_NEAR(*score->opinion_log_chance, std::log(0.2), 1e-9);
    EXPECT_EQ(score->winners, std::vector<int>{3});

    // Both files keep the opinion's fields, and lines written before it read as they were.
    const auto predictions_back = parse_predictions(predictions_text({with_opinion()}));
    ASSERT_TRUE(predictions_back);
    EXPECT_EQ(predictions_back->front(), with_opinion());
    const auto scores_back = parse_scores(scores_text({*score}));
    ASSERT_TRUE(scores_back);
    EXPECT_EQ(scores_back->front().winners, score->winners);
    EXPECT_TRUE(scores_back->front().opinion);
    EXPECT_NEAR(*scores_back->front().opinion_log_chance, std::log(0.2), 1e-6);
    const auto old = parse_scores("score\t20250705\tFK\t1\t/\t17\tOP\t5\t1\t1\t0.5\t0\t1\t-\n");
    ASSERT_TRUE(old);
    EXPECT_FALSE(old->front().opinion);
    EXPECT_TRUE(old->front().winners.empty());

    const ScorecardGroup all = summarise("all", {*score});
    ASSERT_TRUE(all.opinion);
    EXPECT_EQ(all.opinion->winner_in_top3.hits, 1);
    EXPECT_NEAR(all.opinion_log_chance.mean, std::log(0.2), 1e-9);
    EXPECT_NEAR(all.random_log_chance, std::log(0.2), 1e-9);
    EXPECT_FALSE(summarise("all", *old).opinion);
}

}  // namespace
}  // namespace turvane::scorecard
