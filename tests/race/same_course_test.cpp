#include <gtest/gtest.h>

#include "race/same_course.hpp"
#include "race_fixtures.hpp"
#include "support/program_fixture.hpp"

namespace turvane::race {
namespace {

using race_fixtures::Horse;
using race_fixtures::RaceRun;

// Today's race: NA, turf, 1800 m, twelve runners, the date box 0912.12.
SameCourseRace nakayama_1800() {
    return SameCourseRace{U"NA", U"*", U"18", 12, U"0912.12"};
}

// A run that counts: a second place at NA on turf over 1800 m, index 1000, a field of 16, number
// 7, early position 3 (18.75 per cent), last month.
RaceRun counting_run() {
    RaceRun run;
    run.course = U"NA";
    run.date = U"0911.22";
    run.surface = U"*";
    run.distance = 18;
    run.finish = U"02";
    run.index = U"1000";
    run.field = 16;
    run.number = 7;
    run.early = U"03";
    return run;
}

std::optional<SameCourseCell> cell(const RaceRun& run,
                                   const SameCourseRace& race = nakayama_1800()) {
    return same_course_cell(horsedb::RunSlot{run.slot()}, race);
}

TEST(SameCourseCounting, WhichRunsCount) {
    struct Case {
        const char* what;
        void (*change)(RaceRun&);
        bool counts;
    };
    const Case cases[] = {
        {"the run as made", [](RaceRun&) {}, true},
        {"another course", [](RaceRun& r) { r.course = U"TO"; }, false},
        {"dirt", [](RaceRun& r) { r.surface = U"/"; }, false},
        {"1600 m", [](RaceRun& r) { r.distance = 16; }, false},
        {"third", [](RaceRun& r) { r.finish = U"03"; }, true},
        {"fourth", [](RaceRun& r) { r.finish = U"04"; }, false},
        {"index 970", [](RaceRun& r) { r.index = U" 970"; }, true},
        {"index 969", [](RaceRun& r) { r.index = U" 969"; }, false},
        {"a field of 18 (six above)", [](RaceRun& r) { r.field = 18; }, true},
        {"a field of 19", [](RaceRun& r) { r.field = 19; }, false},
        {"a field of 6 (six below)", [](RaceRun& r) { r.field = 6; }, true},
        {"a field of 5", [](RaceRun& r) { r.field = 5; }, false},
        {"exactly 16 months back", [](RaceRun& r) { r.date = U"0808.31"; }, true},
        {"17 months back", [](RaceRun& r) { r.date = U"0807.01"; }, false},
        {"13 months back, another year", [](RaceRun& r) { r.date = U"0811.02"; }, true},
    };
    for (const Case& c : cases) {
        RaceRun run = counting_run();
        c.change(run);
        EXPECT_EQ(cell(run).has_value(), c.counts) << c.what;
    }
}

TEST(SameCourseCounting, DrawAndPositionClasses) {
    struct Case {
        int number;
        const char32_t* early;
        int field;
        SameCourseCell expected;
    };
    const Case cases[] = {
        // Draw: below 5 inside, 5 to 10 middle, above 10 outside.
        {4, U"01", 10, {1, 1}},
        {5, U"01", 10, {1, 2}},
        {10, U"01", 10, {1, 2}},
        {11, U"01", 10, {1, 3}},
        // Early position in per cent of the field, as stored.
        {1, U"03", 16, {1, 1}},  // 18.75
        {1, U"02", 10, {2, 1}},  // 20: not below 20
        {1, U"07", 18, {2, 1}},  // 38.9
        {1, U"04", 10, {3, 1}},  // 40: not below 40
        {1, U"06", 10, {3, 1}},  // 60: still "up to 60"
        {1, U"11", 18, {4, 1}},  // 61.1
        {1, U"45", 10, {4, 1}},  // the stored 45 of a field of 10: 450
    };
    for (const Case& c : cases) {
        RaceRun run = counting_run();
        run.number = c.number;
        run.early = c.early;
        run.field = c.field;
        SameCourseRace race = nakayama_1800();
        race.runner_count = c.field;  // keep the field within range
        EXPECT_EQ(cell(run, race), c.expected)
            << "number " << c.number << ", early " << base::to_utf8(c.early) << " of " << c.field;
    }
}

TEST(SameCourseCounting, AFieldOfSizeZeroIsNotCounted) {
    // With three runners a field size of 0 is within six below; it has no early position share.
    RaceRun run = counting_run();
    run.field = 0;
    SameCourseRace race = nakayama_1800();
    race.runner_count = 3;
    EXPECT_FALSE(cell(run, race).has_value());
}

TEST(SameCourseCounting, TheDistanceIsComparedAsText) {
    // A virtual race of 1800 m has distance_text "18", a stored " 18" would not match.
    horsedb::RunSlot slot{counting_run().slot()};
    slot.set_distance(U"18");
    EXPECT_TRUE(same_course_cell(slot, nakayama_1800()).has_value());
    SameCourseRace race = nakayama_1800();
    race.distance_text = U" 18";
    EXPECT_FALSE(same_course_cell(slot, race).has_value());
}

horsedb::HorseTable table_of(const std::vector<Horse>& horses) {
    horsedb::HorseTable table;
    for (const Horse& h : horses) {
        EXPECT_TRUE(table.append(h.record()).ok());
    }
    return table;
}

TEST(SameCourseCounting, EveryHorseUntilItsFirstUndatedSlot) {
    Horse first;
    first.runs = {counting_run(), counting_run()};
    first.runs[1].number = 12;  // outside, 18.75
    Horse second;
    second.name = U"セカンド";
    RaceRun early_45 = counting_run();
    early_45.early = U"45";
    early_45.field = 10;
    second.runs = {early_45};
    Horse third;
    third.name = U"サード";
    RaceRun removed = counting_run();
    removed.date = U"0000.00";  // undated: the runs behind it are not read
    third.runs = {counting_run(), removed, counting_run()};

    const SameCourseCounts counts =
        count_same_course(table_of({first, second, third}), nakayama_1800());
    EXPECT_EQ(counts.count(1, 2), 2);  // first's first run and third's first run
    EXPECT_EQ(counts.count(1, 3), 1);
    EXPECT_EQ(counts.count(4, 2), 1);
    EXPECT_EQ(counts.total(), 4);
    EXPECT_EQ(counts.draw_share(1), 0);
    EXPECT_EQ(counts.draw_share(2), 75);
    EXPECT_EQ(counts.draw_share(3), 25);
    EXPECT_EQ(counts.position_share(1), 75);
    EXPECT_EQ(counts.position_share(4), 25);
}

TEST(SameCourseCounting, SharesAreWholePercentsAndZeroWithoutRuns) {
    SameCourseCounts counts;
    EXPECT_EQ(counts.total(), 0);
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(counts.draw_share(i), 0);
        EXPECT_EQ(counts.position_share(i), 0);
    }
    counts.counts[0][0] = 2;  // 2 of 3: 66.67 per cent
    counts.counts[2][1] = 1;
    EXPECT_EQ(counts.draw_share(1), 66);
    EXPECT_EQ(counts.draw_share(2), 33);
    EXPECT_EQ(counts.position_share(1), 66);
    EXPECT_EQ(counts.position_share(3), 33);
}

TEST(SameCourseCounting, RecordsLoadedFromTheFileAreCounted) {
    // Among the records: a local course of two-byte characters, a date holding a full-width digit,
    // a run of another distance, and records cut short.
    std::vector<Text> lines;
    auto add = [&](const Horse& h) { lines.push_back(h.record().text()); };
    Horse plain;
    plain.runs = {counting_run()};
    add(plain);
    Horse local;
    local.name = U"チホウ";
    RaceRun local_run = counting_run();
    local_run.course = U"地A";
    local.runs = {counting_run(), local_run};
    add(local);
    Horse wide_date;
    wide_date.name = U"ワイド";
    RaceRun odd = counting_run();
    odd.date = U"0911.2２";
    odd.number = 12;
    wide_date.runs = {odd};
    add(wide_date);
    Horse other;
    other.name = U"ベツ";
    RaceRun sixteen = counting_run();
    sixteen.distance = 16;
    other.runs = {sixteen, sixteen};
    add(other);
    lines.push_back(base::left(plain.record().text(), 100));
    lines.push_back(U"NA");

    testing::ProgramFixture f;
    f.write("UDATA.BAS", lines);
    auto table = horsedb::ULOAD(f.folder() / "UDATA.BAS");
    ASSERT_TRUE(table.ok());
    for (const SameCourseRace& race :
         {nakayama_1800(), SameCourseRace{U"地A", U"*", U"18", 12, U"0912.12"},
          SameCourseRace{U"NA", U"*", U"16", 12, U"0912.12"}}) {
        EXPECT_GT(count_same_course(*table, race).total(), 0) << base::to_utf8(race.course_code);
    }
    EXPECT_EQ(count_same_course(*table, nakayama_1800()).count(1, 3), 1);  // the wide date
}

}  // namespace
}  // namespace turvane::race
