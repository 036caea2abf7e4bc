// The runner rating on small hand-built runners: the nine-month list and the trend, the recent
// limit by the day of the month, month gaps, the clamp written back into the slots, the position
// sample with stored positions above 40, the distance bands and the finishing steps.
#include <gtest/gtest.h>

#include "race/runner_rating.hpp"
#include "race_fixtures.hpp"

namespace turvane::race {
namespace {

using race_fixtures::Horse;
using race_fixtures::RaceRun;

RaceContext turf_mile(TextView race_date = U"0912.12") {
    return RaceContext{U"*", U"16", U"NA", Text(race_date), Text(race_date)};
}

RaceRun turf_run(TextView date, TextView index) {
    RaceRun run;
    run.date = Text(date);
    run.index = Text(index);
    return run;
}

struct FirstPassResult {
    RunnerRating rating;
    horsedb::RunSlots slots;
    ReferenceRaces references;
};

FirstPassResult run_first_pass(const Horse& horse, const RaceContext& race) {
    FirstPassResult r;
    const horsedb::HorseRecord record = horse.record();
    prepare_rating(r.rating, record, race);
    r.slots = horsedb::UMASPLIT(record);
    first_pass(r.rating, r.slots, record, race, r.references);
    return r;
}

TEST(MonthCount, CountsYearsAndMonthsOnly) {
    // The last day of a month and the first of the next are one month apart, across a year too.
    EXPECT_EQ(month_count(U"0912.01") - month_count(U"0911.30"), 1);
    EXPECT_EQ(month_count(U"0901.01") - month_count(U"0812.31"), 1);
    EXPECT_EQ(month_count(U"0912.31") - month_count(U"0912.01"), 0);
    EXPECT_EQ(month_count(U"???????"), 0);
}

TEST(FirstPass, FewerThanThreeRunsInNineMonthsStartFromTheTrend) {
    Horse horse;
    horse.runs = {turf_run(U"0910.18", U"1012"), turf_run(U"0906.01", U" 995"),
                  turf_run(U"0812.20", U" 990")};
    const FirstPassResult r = run_first_pass(horse, turf_mile());
    EXPECT_EQ(r.rating.nine_month_count, 2);
    EXPECT_EQ(r.rating.recent_count, 1);
    EXPECT_FLOAT_EQ(r.rating.trend_value, 1012);
    EXPECT_FLOAT_EQ(r.rating.base_rating, 1012);
    EXPECT_EQ(r.rating.trend_mark, U"＊");  // 1012 / 1000 above 1.01
    EXPECT_EQ(r.rating.form_state, 0);
    EXPECT_EQ(r.rating.months_since_last, 2);
    // Indices at or below the reference are drawn halfway up to it, in the slots.
    EXPECT_EQ(r.slots.slot(1).run_index(), U"1012");
    EXPECT_EQ(r.slots.slot(2).run_index(), U" 997");
    EXPECT_EQ(r.slots.slot(3).run_index(), U" 995");
}

TEST(FirstPass, ClampsIndicesAndDropsRunsBeyondThreeYears) {
    Horse horse;
    horse.runs = {turf_run(U"0911.01", U"1045"), turf_run(U"0910.01", U" 950"),
                  turf_run(U"0610.01", U"1010"), turf_run(U"0909.01", U"1000")};
    horse.runs[3].surface = U"/";  // another surface is left alone
    const FirstPassResult r = run_first_pass(horse, turf_mile());
    EXPECT_EQ(r.slots.slot(1).run_index(), U"1030");  // at most 30 above the reference
    EXPECT_EQ(r.slots.slot(2).run_index(), U" 985");  // at most 15 below
    EXPECT_EQ(r.slots.slot(3).run_index(), U"0000");  // 38 months back
    EXPECT_EQ(r.slots.slot(4).run_index(), U"1000");
    EXPECT_EQ(r.rating.same_surface_count, 2);
}

struct RecentLimitCase {
    const char* what;
    Text race_date;
    Text run_date;
    int recent_count;
};
void PrintTo(const RecentLimitCase& c, std::ostream* os) {
    *os << c.what;
}

class RecentLimit : public ::testing::TestWithParam<RecentLimitCase> {};

TEST_P(RecentLimit, DependsOnTheDayOfTheRace) {
    const RecentLimitCase& c = GetParam();
    Horse horse;
    horse.runs = {turf_run(c.run_date, U"1000")};
    EXPECT_EQ(run_first_pass(horse, turf_mile(c.race_date)).rating.recent_count, c.recent_count);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RecentLimit,
    ::testing::Values(RecentLimitCase{"four months on the 14th", U"0912.14", U"0908.20", 1},
                      RecentLimitCase{"four months on the 15th", U"0912.15", U"0908.20", 0},
                      RecentLimitCase{"three months on the 15th", U"0912.15", U"0909.30", 1},
                      RecentLimitCase{"the 31st before the 1st", U"0912.01", U"0911.30", 1},
                      RecentLimitCase{"five months", U"0912.01", U"0907.31", 0}),
    [](const auto& info) { return std::to_string(info.index); });

TEST(TrendMark, FollowsTheRatioToTheSurfaceIndex) {
    struct Case {
        std::vector<Text> indices;  // recent runs, latest first
        Text surface_index;
        Text mark;
    };
    const std::vector<Case> cases = {
        {{}, U"1000", U"　"},
        {{U"1012"}, U"1000", U"＊"},
        {{U" 980"}, U"1000", U"▽"},
        {{U"1000"}, U"1000", U"・"},
        {{U"1030", U"1010"}, U"1000", U"☆"},   // 0.6 × 1030 + 0.4 × 1020 = 1026
        {{U" 990", U"1000"}, U"1000", U"："},  // 0.2 × 990 + 0.8 × 995 = 994
        {{U" 980", U" 980"}, U"1000", U"▼"},
        {{U" 990", U" 990", U" 990", U" 990"}, U"1000", U"％"},
        // No index on today's surface to compare with: a steady mark.
        {{U"1012"}, U"   0", U"・"},
        {{U"1012", U"1012"}, U"   0", U"："},
    };
    for (const Case& c : cases) {
        Horse horse;
        horse.turf = c.surface_index;
        for (const Text& index : c.indices) {
            horse.runs.push_back(turf_run(U"0911.01", index));
        }
        EXPECT_EQ(base::to_utf8(run_first_pass(horse, turf_mile()).rating.trend_mark),
                  base::to_utf8(c.mark))
            << c.indices.size() << " runs, first "
            << base::to_utf8(c.indices.empty() ? U"" : c.indices[0]);
    }
}

TEST(FirstPass, AHorseWithoutAnOverallIndexIsSkipped) {
    Horse horse;
    horse.overall = U"   0";
    horse.runs = {turf_run(U"0911.01", U"1012")};
    const FirstPassResult r = run_first_pass(horse, turf_mile());
    EXPECT_EQ(r.rating.form_state, -1);
    EXPECT_EQ(r.rating.surface_index, 0);
    EXPECT_EQ(r.rating.trend_mark, U"");
    EXPECT_EQ(r.rating.recent_count, 0);
    EXPECT_EQ(r.rating.months_since_last, 0);
}

struct SampleCase {
    const char* what;
    Text slot1_early;  // "" leaves slot 1 without an index, so the run is in slot 2
    Text slot2_early;
    Text margin;
    float early_sum;
    float gain_sum;
};
void PrintTo(const SampleCase& c, std::ostream* os) {
    *os << c.what;
}

class PositionSample : public ::testing::TestWithParam<SampleCase> {};

// A field of 10, finishing third, no later corner position.
TEST_P(PositionSample, TakesStoredPositionsAbove40) {
    const SampleCase& c = GetParam();
    Horse horse;
    for (const Text& early : {c.slot1_early, c.slot2_early}) {
        RaceRun run = turf_run(U"0911.01", early.empty() ? U"****" : U"1000");
        run.early = early.empty() ? Text(U"05") : early;
        run.field = 10;
        run.finish = U"03";
        run.late = U"00";
        run.margin = c.margin;
        horse.runs.push_back(run);
    }
    RunnerRating rating;
    rating.reference_index = 1000;
    rating.form_state = 0;
    ReferenceRaces references;
    const RunSums sums = second_pass(rating, horsedb::UMASPLIT(horse.record()), turf_mile(),
                                     U"テストホース        1", references);
    EXPECT_EQ(sums.sample_count, (c.slot1_early.empty() ? 0 : 1) + (c.slot2_early.empty() ? 0 : 1));
    EXPECT_FLOAT_EQ(sums.early_sum, c.early_sum);
    EXPECT_FLOAT_EQ(sums.gain_sum, c.gain_sum);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PositionSample,
    ::testing::Values(
        // 45 counts as 5: gain (5 - 3) × 10 = 20, × 0.9 = 18; early 5 × 10 × 0.75 = 37.5.
        SampleCase{"45 in the latest run", U"45", U"", U"010 ", 37, 18},
        // 85 counts as 45 and, in the latest run, adds 10: (420 + 10) × 0.9 = 387.
        SampleCase{"85 in the latest run", U"85", U"", U"010 ", 337, 387},
        // Not the latest run: no bonus, 420 × 0.9 = 378.
        SampleCase{"85 in an older run", U"", U"85", U"010 ", 337, 378},
        // Finishing behind half the margin: (45 - 2.5) × 10 = 425, the bonus lost, × 0.9.
        SampleCase{"85 and a small margin", U"85", U"", U"005 ", 337, 382}),
    [](const auto& info) { return std::to_string(info.index); });

// Two turf runs at 1600 m, six and eight months back, indices 1000 and 1020; the surface index
// 1000; early position 5 of 16, third, margin 005, late position 5.
Horse two_run_horse() {
    Horse horse;
    horse.runs = {turf_run(U"0906.10", U"1000"), turf_run(U"0904.10", U"1020")};
    return horse;
}

TEST(RunnerRating, TwoRunsInTheNineMonthListAreRaisedToTheAverage) {
    const Horse horse = two_run_horse();
    const FirstPassResult first = run_first_pass(horse, turf_mile());
    EXPECT_EQ(first.rating.nine_month_count, 2);
    EXPECT_FLOAT_EQ(first.rating.base_rating, 0);

    ReferenceRaces references;
    const RunnerRating r =
        rate_runner(horse.record(), U"テストホース        1", turf_mile(), references);
    // avg24 1010 raises the rating to 1010; two runs in 24 months: -3 (1007); the mile band:
    // (1007 + 2 × 1010) / 3 = 1009; no run at NA: × 0.998 (1006.982); the best 1020 damped to
    // 1015: 0.65 × 1006.982 + 0.35 × 1015.
    EXPECT_FLOAT_EQ(r.avg24, 1010);
    EXPECT_FLOAT_EQ(r.all_avg, 1010);
    EXPECT_FLOAT_EQ(r.best_index, 1015);
    EXPECT_NEAR(r.course_avg, 0.01, 1e-6);
    EXPECT_NEAR(r.base_rating, 1009.7883, 0.001);
    // Each run: gain (5 - 2.5) × 100 / 16 = 15.6 → 16, × 0.9 → 14; early 5 × 100 / 16 × 0.75.
    EXPECT_EQ(r.early_position_pct, 23);
    EXPECT_EQ(r.closing_gain, 14);
    EXPECT_FLOAT_EQ(r.band_avg[kMile], 1010);
}

TEST(RunnerRating, AnEmptyDistanceBandTakesTwoThirdsOfTheRating) {
    // At 1200 m the short band is empty: (1007 + 0) / 3 = 335.67, × 0.998, the best index
    // 0.65 × 334.995 + 0.35 × 1015 = 573.0, then halfway up to the average: 791.5.
    ReferenceRaces references;
    const RunnerRating sprint =
        rate_runner(two_run_horse().record(), U"テストホース        1",
                    RaceContext{U"*", U"12", U"NA", U"0912.12", U"0912.12"}, references);
    EXPECT_NEAR(sprint.base_rating, 791.498, 0.001);
    EXPECT_FLOAT_EQ(sprint.band_avg[kShort], 0);
}

TEST(RunnerRating, NoRunWithAnIndexGivesNoAverage) {
    Horse horse;
    horse.runs = {turf_run(U"0911.01", U"****"), turf_run(U"0910.01", U"0000"),
                  turf_run(U"0909.01", U"中止  ")};
    ReferenceRaces references;
    const RunnerRating r =
        rate_runner(horse.record(), U"テストホース        1", turf_mile(), references);
    EXPECT_FLOAT_EQ(r.all_avg, 0);
    EXPECT_EQ(r.early_position_pct, 0);

    // A horse not in the horse file has no runs at all.
    const RunnerRating placeholder = rate_runner(horsedb::HorseRecord{U"00*00/00ミトウロク       "},
                                                 U"ミトウロク         1", turf_mile(), references);
    EXPECT_FLOAT_EQ(placeholder.all_avg, 0);
    EXPECT_FLOAT_EQ(placeholder.base_rating, 0);
}

// On the 15th the recent limit is three months, while a run of four months still joins a list.
TEST(ReferenceRaces, KeysComeFromRecentRunsAndMembersFollowInCardOrder) {
    const RaceContext race = turf_mile(U"0912.15");
    Horse first;
    first.runs = {turf_run(U"0911.01", U"1000"), turf_run(U"0908.20", U"1000"),
                  turf_run(U"0907.01", U"1000")};
    first.runs[0].short_name = U"ＮＨＫマ";
    first.runs[1].short_name = U"アルテミ";  // four months: no key of its own
    Horse second;
    second.name = U"ニバンメ";
    second.runs = {turf_run(U"0911.01", U"1005"), turf_run(U"0910.20", U"1000")};
    second.runs[0].short_name = U"ＮＨＫマ";
    second.runs[1].short_name = U"アルテミ";

    const Text first_label = U"テストホース        1";
    const Text second_label = U"ニバンメ          2";
    ReferenceRaces references;
    rate_runner(first.record(), first_label, race, references);
    rate_runner(second.record(), second_label, race, references);
    ASSERT_EQ(references.keys.size(), 2u);
    EXPECT_EQ(references.keys[0], U"ＮＨＫマ");
    EXPECT_EQ(references.keys[1], U"アルテミ");
    ASSERT_EQ(references.members[0].size(), 2u);
    EXPECT_EQ(references.members[0][0], first_label.substr(0, 12) + first.record().slot(1).text);
    EXPECT_EQ(references.members[0][1].substr(0, 12), second_label.substr(0, 12));
    // The first runner's run came before any runner listed its key.
    ASSERT_EQ(references.members[1].size(), 1u);
    EXPECT_EQ(references.members[1][0].substr(0, 12), second_label.substr(0, 12));

    ReferenceRaces reversed;
    rate_runner(second.record(), second_label, race, reversed);
    rate_runner(first.record(), first_label, race, reversed);
    EXPECT_EQ(reversed.members[1].size(), 2u);
}

}  // namespace
}  // namespace turvane::race
