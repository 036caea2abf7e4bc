/*
 * Checks the features race_features derives for each runner of a card from the history that
 * file_history builds out of a horse table. Records are assembled in memory with a fixed course,
 * surface, distance and class, so only the date, finish, field size, early position, last 600 m
 * time and jockey vary between runs. The two-runner field is built twice, with and without the
 * runs on and after the race day, and the first test demands equal histories and rows from both.
 * The other tests trace single figures back to the run values.
 */
#include "opinion/runner_features.hpp"

#include <gtest/gtest.h>

#include <cmath>

#include "base/cp932.hpp"

namespace turvane::opinion {
namespace {

// Text for each run slot field, handed unchanged to the matching RunSlot setter.
struct Run {
    const char32_t* date;
    const char32_t* finish;
    const char32_t* field;
    const char32_t* early;
    const char32_t* last3f;
    const char32_t* jockey;
};

// Every slot is emptied first so that slots beyond the given runs read as empty; the runs then
// fill slots from 1 in the order given, which the fixtures keep latest first.
horsedb::HorseRecord horse(const char32_t* name, const char32_t* birth_yy,
                           const std::vector<Run>& runs) {
    horsedb::HorseRecord record{Text(horsedb::kHeaderLength, U' ')};
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        record.set_slot(i, horsedb::RunSlot::empty());
    }
    record.set(horsedb::header_field::horse_name, name);
    record.set(horsedb::header_field::birth_yy, birth_yy);
    int slot = 0;
    for (const Run& run : runs) {
        horsedb::RunSlot s = horsedb::RunSlot::empty();
        s.set_course(U"HA");
        s.set_race_date(run.date);
        s.set_surface(U"/");
        s.set_distance(U"18");
        s.set_finish_position(run.finish);
        s.set_field_size(run.field);
        s.set_early_position(run.early);
        s.set_last3f(run.last3f);
        s.set_jockey_short(run.jockey);
        s.set_race_class(U"5");
        s.set_race_short_name(U"ｻﾝﾌﾟﾙ");
        record.set_slot(++slot, s);
    }
    return record;
}

// A runner's runs, latest first: two on and after the race day of 2603.21, three before.
const std::vector<Run> kLater{
    {U"2603.28", U" 1", U"10", U" 1", U"330", U"XYZ"},
    {U"2603.21", U" 1", U"10", U" 1", U"331", U"XYZ"},
};
const std::vector<Run> kEarlier{
    {U"2603.14", U" 5", U"10", U" 8", U"350", U"ABC"},
    {U"2603.07", U" 2", U"10", U" 3", U"352", U"ABC"},
    {U"2602.28", U" 3", U"12", U" 4", U"355", U"ABC"},
};

// a is taken by value so the fixture lists stay unchanged; b's runs follow a's, which keeps
// latest-first order when a is the later list.
std::vector<Run> joined(std::vector<Run> a, const std::vector<Run>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct Field {
    horsedb::HorseTable horses;
    CardRace race;
};

// Two runners; the second finished in front of the first in their last race before the day.
Field field(bool with_later_runs) {
    const auto first =
        horse(U"ﾃｽﾄﾎｰｽ", U"22", with_later_runs ? joined(kLater, kEarlier) : kEarlier);
    // The rival's 2603.14 win in 34.5 is its last run before the day; its run on 2603.21 itself
    // appears only in the full field.
    const auto second = horse(
        U"ﾗｲﾊﾞﾙ", U"21",
        joined(with_later_runs ? std::vector<Run>{{U"2603.21", U" 2", U"10", U" 2", U"340", U"XYZ"}}
                               : std::vector<Run>{},
               {{U"2603.14", U" 1", U"10", U" 1", U"345", U"XYZ"}}));
    Field f{horsedb::HorseTable({first, second}), {}};
    f.race.race_date = U"2603.21";
    for (const auto& record : f.horses.records()) {
        CardRunner runner;
        runner.record = record;
        runner.jockey = U"XYZ";
        runner.weight_carried = 56;
        // Horse numbers follow table order: 1 for the runner, 2 for the rival.
        runner.horse_number = static_cast<int>(f.race.runners.size()) + 1;
        f.race.runners.push_back(runner);
    }
    // The rival's 1105 tenths is the faster estimate, so the time gaps are measured from it.
    f.race.runners[0].estimated_tenths = 1120;
    f.race.runners[1].estimated_tenths = 1105;
    return f;
}

TEST(RunnerFeatures, NoRunOnOrAfterTheRaceDayIsRead) {
    const Field full = field(true);
    const Field before = field(false);
    const FileHistory full_history = file_history(full.horses, {}, full.race);
    const FileHistory before_history = file_history(before.horses, {}, before.race);
    // Equal results show that the runs dated 2603.21 and 2603.28 changed neither the last 600 m
    // figures nor any jockey's wins or expected count.
    EXPECT_EQ(full_history.last_600m, before_history.last_600m);
    ASSERT_EQ(full_history.jockeys.size(), before_history.jockeys.size());
    for (const auto& [jockey, tally] : before_history.jockeys) {
        SCOPED_TRACE(base::to_utf8(jockey));
        EXPECT_EQ(full_history.jockeys.at(jockey).wins, tally.wins);
        EXPECT_EQ(full_history.jockeys.at(jockey).expected, tally.expected);
    }
    const auto full_rows = race_features(full.race, full_history);
    const auto before_rows = race_features(before.race, before_history);
    EXPECT_EQ(full_rows, before_rows);
}

TEST(RunnerFeatures, FiguresOfTheRunsBeforeTheDay) {
    const Field f = field(true);
    const auto rows = race_features(f.race, file_history(f.horses, {}, f.race));
    ASSERT_EQ(rows.size(), 2u);
    const Features& x = rows[0];
    // Race year 26 less birth year 22.
    EXPECT_DOUBLE_EQ(x[age], 4);
    // Finish over field size for the three earlier runs: 5/10, 2/10 and 3/12.
    EXPECT_DOUBLE_EQ(x[recent_finish], (0.5 + 0.2 + 0.25) / 3);
    // In the last run before the day the runner was 8th early in a field of 10.
    EXPECT_DOUBLE_EQ(x[early_position], 0.8);
    EXPECT_DOUBLE_EQ(x[last_run_won], 0);
    EXPECT_DOUBLE_EQ(x[first_run], 0);
    // 1120 less the rival's 1105 is 15 tenths, or 1.5 s.
    EXPECT_DOUBLE_EQ(x[time_gap], 1.5);
    EXPECT_DOUBLE_EQ(rows[1][time_gap], 0);
    EXPECT_DOUBLE_EQ(rows[1][last_run_won], 1);
    // The last 600 m of 2603.14: the rival's 34.5 beat the runner's 35.0.
    EXPECT_DOUBLE_EQ(x[last_600m], 1.5 / 2);
    EXPECT_DOUBLE_EQ(rows[1][last_600m], 0.5 / 2);
    // XYZ won one of one run before the day, at 1/10 expected.
    EXPECT_DOUBLE_EQ(x[jockey], std::log((1 + 3.0) / (0.1 + 3.0)));
    EXPECT_DOUBLE_EQ(x[draw], 0.5);
}

TEST(RunnerFeatures, ARunnerWithoutRunsOrEstimate) {
    CardRace race;
    race.race_date = U"2603.21";
    CardRunner newcomer;
    // With no runs, first_run is 1; with no history for NEW, the jockey figure is 0; and the age
    // is 26 less 23.
    newcomer.record = horse(U"ｼﾝｼﾞﾝ", U"23", {});
    newcomer.jockey = U"NEW";
    CardRunner timed = newcomer;
    timed.estimated_tenths = 1100;
    CardRunner slower = newcomer;
    slower.estimated_tenths = 1130;
    race.runners = {newcomer, timed, slower};
    const auto rows = race_features(race, FileHistory{});
    EXPECT_DOUBLE_EQ(rows[0][first_run], 1);
    EXPECT_DOUBLE_EQ(rows[0][jockey], 0);
    EXPECT_DOUBLE_EQ(rows[0][age], 3);
    // A second behind the slowest the program timed.
    EXPECT_DOUBLE_EQ(rows[0][time_gap], 4.0);
    EXPECT_DOUBLE_EQ(rows[2][time_gap], 3.0);
}

}  // namespace
}  // namespace turvane::opinion
