#include "course/standard_computation.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <set>

#include "base/cp932.hpp"
#include "horse_fixtures.hpp"
#include "support/case_text.hpp"

namespace turvane::course {
namespace {

using base::Text;
using base::TextView;
using fixtures::horse;
using fixtures::slot;

// ---- The windows and limits ----

struct IndexCase {
    const char32_t* field;
    bool counts;
};

void PrintTo(const IndexCase& c, std::ostream* out) {
    test_support::describe(out, c.field, c.counts);
}

class OverallWindow : public ::testing::TestWithParam<IndexCase> {};

TEST_P(OverallWindow, RoundedHalvesToEvenThen950To1100) {
    EXPECT_EQ(overall_index_counts(GetParam().field), GetParam().counts)
        << base::to_utf8(GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(
    CourseDataComputation, OverallWindow,
    ::testing::Values(IndexCase{U" 949", false}, IndexCase{U" 950", true}, IndexCase{U"1100", true},
                      IndexCase{U"1101", false},
                      // Rounding decides at the edges: 949.5 goes to 950, 1100.5 to 1100.
                      IndexCase{U"949.5", true}, IndexCase{U"948.5", false},
                      IndexCase{U"1100.5", true}, IndexCase{U"1100.6", false},
                      IndexCase{U"****", false}, IndexCase{U"   0", false}, IndexCase{U"", false}));

class SurfaceWindow : public ::testing::TestWithParam<IndexCase> {};

TEST_P(SurfaceWindow, Val930To1020) {
    EXPECT_EQ(surface_index_counts(GetParam().field), GetParam().counts)
        << base::to_utf8(GetParam().field);
}

INSTANTIATE_TEST_SUITE_P(CourseDataComputation, SurfaceWindow,
                         ::testing::Values(IndexCase{U" 929", false}, IndexCase{U" 930", true},
                                           IndexCase{U"1020", true}, IndexCase{U"1021", false},
                                           // Not rounded: 929.9 stays outside.
                                           IndexCase{U"929.9", false}, IndexCase{U"1020.1", false},
                                           IndexCase{U"   0", false}));

struct LimitCase {
    const char32_t* surface;
    const char32_t* distance;
    const char32_t* time;
    bool usable;
};

void PrintTo(const LimitCase& c, std::ostream* out) {
    test_support::describe(out, c.surface, c.distance, c.time, c.usable);
}

class RunLimits : public ::testing::TestWithParam<LimitCase> {};

TEST_P(RunLimits, DistanceBySurfaceAndTheTimesFirstTwoCharacters) {
    const LimitCase& c = GetParam();
    const Text head = base::left(slot(U"TO", U"0912.05", c.surface, c.distance, c.time), 19);
    EXPECT_EQ(run_within_limits(head), c.usable)
        << base::to_utf8(Text(c.surface) + c.distance + U" " + c.time);
}

INSTANTIATE_TEST_SUITE_P(
    CourseDataComputation, RunLimits,
    ::testing::Values(LimitCase{U"*", U"24", U"2251", true}, LimitCase{U"*", U"25", U"2330", false},
                      LimitCase{U"/", U"20", U"2051", true}, LimitCase{U"/", U"21", U"2140", false},
                      LimitCase{U"*", U"12", U"1085", true}, LimitCase{U"/", U"11", U"1050", false},
                      // Other surfaces have only the lower distance limit.
                      LimitCase{U"\\", U"36", U"3580", true},
                      LimitCase{U"\\", U"10", U"1000", false},
                      // The time's first two characters: minutes and tens of seconds.
                      LimitCase{U"*", U"16", U"0500", true}, LimitCase{U"*", U"16", U"0459", false},
                      LimitCase{U"*", U"16", U"4099", true}, LimitCase{U"*", U"16", U"4100", false},
                      LimitCase{U"*", U"16", U"\\\\\\\\", false},
                      LimitCase{U"*", U"16", U"    ", false}));

// ---- Pace and averages ----

TEST(CourseDataComputation, AdjustedDistanceBelowAndFrom1400) {
    EXPECT_FLOAT_EQ(adjusted_distance(12.0f), static_cast<float>(12.0 / 1.02));
    EXPECT_FLOAT_EQ(adjusted_distance(13.0f), static_cast<float>(13.0 / 1.02));
    EXPECT_FLOAT_EQ(adjusted_distance(14.0f), 14.0f);
    EXPECT_FLOAT_EQ(adjusted_distance(16.0f), static_cast<float>(14.0 + 2.0 * std::pow(1.04, 1.6)));
    EXPECT_FLOAT_EQ(adjusted_distance(24.0f),
                    static_cast<float>(14.0 + 10.0 * std::pow(1.04, static_cast<double>(2.4f))));
}

CollectedRun run_of(TextView surface, TextView distance, TextView time, TextView index) {
    return {base::left(slot(U"TO", U"0912.05", surface, distance, time), 19) + Text(index)};
}

TEST(CourseDataComputation, PaceValueIsTenthsPerAdjustedDistanceWeightedByIndex) {
    // 1:34.5 over 1600 m by a horse of index 1000: 945 tenths over the adjusted distance.
    const float adjusted16 = adjusted_distance(16.0f);
    EXPECT_FLOAT_EQ(*pace_value(run_of(U"*", U"16", U"1345", U"1000")), 945.0f / adjusted16);
    // The index weighs the pace: 980 makes it 2 % smaller.
    EXPECT_FLOAT_EQ(*pace_value(run_of(U"*", U"16", U"1345", U" 980")),
                    945.0f / adjusted16 * 0.98f);
    // m ss t: 2:05.3 over 2000 m.
    EXPECT_FLOAT_EQ(*pace_value(run_of(U"/", U"20", U"2053", U"1000")),
                    1253.0f / adjusted_distance(20.0f));
    // A distance or a time reading 0 gives no value.
    EXPECT_FALSE(pace_value(run_of(U"*", U"00", U"1345", U"1000")).has_value());
    EXPECT_FALSE(pace_value(run_of(U"*", U"16", U"0000", U"1000")).has_value());
}

TEST(CourseDataComputation, AveragesBySurfaceAndTheRowTheyMake) {
    std::vector<CollectedRun> runs;
    float turf_sum = 0.0f;
    for (int i = 0; i < 10; ++i) {
        const Text time = base::from_utf8(std::to_string(1345 + i));
        runs.push_back(run_of(U"*", U"16", time, U"1000"));
        turf_sum += *pace_value(runs.back());
    }
    const SurfaceStandards turf_only = average_standards(runs);
    EXPECT_EQ(turf_only.turf_runs, 10u);
    EXPECT_EQ(turf_only.dirt_runs, 0u);
    EXPECT_EQ(turf_only.turf, turf_sum / 10.0f);
    EXPECT_EQ(turf_only.dirt, 0.0f);
    // Ten turf runs and no dirt run: the dirt field is " 00.00".
    const CourseDataRow row = standard_row(U"0912.05", U"TO", turf_only);
    EXPECT_EQ(row.text, U"0912.05TO" + value_field(turf_only.turf) + U" 00.00");
    EXPECT_EQ(row.text.size(), kCourseDataRowLength);

    runs.push_back(run_of(U"/", U"18", U"1520", U" 990"));
    runs.push_back(run_of(U"/", U"18", U"1530", U"1010"));
    const SurfaceStandards both = average_standards(runs);
    EXPECT_EQ(both.turf, turf_only.turf);
    EXPECT_EQ(both.dirt_runs, 2u);
    EXPECT_EQ(both.dirt, (*pace_value(runs[10]) + *pace_value(runs[11])) / 2.0f);
}

struct SkipCase {
    const char32_t* entry;
    bool skipped;
};

void PrintTo(const SkipCase& c, std::ostream* out) {
    test_support::describe(out, c.entry, c.skipped);
}

class EntrySkip : public ::testing::TestWithParam<SkipCase> {};

// Today is 0912.12.
TEST_P(EntrySkip, TodayAndLaterBlankCourseAndDaysAbove31) {
    EXPECT_EQ(entry_skipped(GetParam().entry, 912.12), GetParam().skipped)
        << base::to_utf8(GetParam().entry);
}

INSTANTIATE_TEST_SUITE_P(
    CourseDataComputation, EntrySkip,
    ::testing::Values(SkipCase{U"0912.11TO", false}, SkipCase{U"0912.12TO", true},
                      SkipCase{U"0912.13TO", true}, SkipCase{U"1001.02TO", true},
                      SkipCase{U"0911.31TO", false}, SkipCase{U"0911.32TO", true},
                      SkipCase{U"0911.35TO", true}, SkipCase{U"0911.05  ", true},
                      SkipCase{U"0911.05", true},
                      // Other course texts are not checked here; they find no runs.
                      SkipCase{U"0911.05xx", false}));

// ---- Collecting the runs of a day and course ----

std::vector<Text> texts(const std::vector<CollectedRun>& runs) {
    std::vector<Text> out;
    for (const CollectedRun& r : runs) {
        out.push_back(r.text);
    }
    return out;
}

// The collection as the rules state it: for the entry, every horse in the overall window is
// scanned from slot 1 until an undated or older slot, passing over slots outside the limits, and
// stops at the first slot of the entry's day and course, which is collected when it is a turf or
// dirt run and the horse's index for it lies in the window.
std::vector<Text> scan_every_horse(const horsedb::HorseTable& horses, TextView entry) {
    const Text date = base::left(entry, 7);
    const Text course = base::mid(entry, 8, 2);
    const double date_value = base::numeric_value(date);
    std::vector<Text> collected;
    for (std::size_t i = 1; i <= horses.horse_count(); ++i) {
        const horsedb::HorseRecord& record = horses.record(i);
        if (!overall_index_counts(record.overall_index())) {
            continue;
        }
        const horsedb::RunSlots slots = horsedb::UMASPLIT(record);
        for (int k = 1; k <= 10; ++k) {
            const Text head = base::left(slots.slot(k).text, 19);
            const double run_date = base::numeric_value(base::mid(head, 3, 7));
            if (run_date == 0 || run_date < date_value) {
                break;
            }
            if (!run_within_limits(head)) {
                continue;
            }
            if (base::mid(head, 1, 2) == course && base::mid(head, 3, 7) == date) {
                const Text surface = base::mid(head, 10, 1);
                const Text index = surface == U"*"   ? record.turf_index()
                                   : surface == U"/" ? record.dirt_index()
                                                     : Text();
                if (!index.empty() && surface_index_counts(index)) {
                    collected.push_back(base::pad_right(head, 19) + index);
                }
                break;
            }
        }
    }
    return collected;
}

struct ScanCase {
    const char* what;
    std::vector<Text> slots;
    const char32_t* turf_index;
    const char32_t* dirt_index;
    std::size_t collected;  // runs of 0912.05TO from this horse
    int slot_taken;         // which slot, when one is collected
};

void PrintTo(const ScanCase& c, std::ostream* os) {
    *os << c.what;
}

class RunCollection : public ::testing::TestWithParam<ScanCase> {};

TEST_P(RunCollection, FirstUsableSlotOfTheDayBeforeAnOlderOrUndatedOne) {
    const ScanCase& c = GetParam();
    const horsedb::HorseTable horses =
        fixtures::table({horse(U"1000", c.turf_index, c.dirt_index, c.slots)});
    const MeetingRunIndex index(horses);
    const std::vector<Text> runs = texts(index.runs(U"0912.05TO"));
    EXPECT_EQ(runs, scan_every_horse(horses, U"0912.05TO")) << c.what;
    ASSERT_EQ(runs.size(), c.collected) << c.what;
    if (c.collected == 1) {
        const Text& taken = c.slots[static_cast<std::size_t>(c.slot_taken - 1)];
        EXPECT_EQ(runs[0], base::left(taken, 19) +
                               Text(base::mid(taken, 10, 1) == U"*" ? c.turf_index : c.dirt_index))
            << c.what;
    }
}

const Text kRun = slot(U"TO", U"0912.05", U"*", U"16", U"1345");

INSTANTIATE_TEST_SUITE_P(
    CourseDataComputation, RunCollection,
    ::testing::Values(
        ScanCase{"the run in slot 1", {kRun}, U" 980", U" 990", 1, 1},
        ScanCase{"behind newer runs",
                 {slot(U"NA", U"0912.19", U"*", U"16", U"1345"),
                  slot(U"KY", U"0912.06", U"/", U"18", U"1520"), kRun},
                 U" 980",
                 U" 990",
                 1,
                 3},
        ScanCase{"behind an older run",
                 {slot(U"NA", U"0912.01", U"*", U"16", U"1345"), kRun},
                 U" 980",
                 U" 990",
                 0,
                 0},
        ScanCase{"behind an undated slot", {fixtures::empty_slot(), kRun}, U" 980", U" 990", 0, 0},
        ScanCase{"behind a removed run", {Text(80, U'*'), kRun}, U" 980", U" 990", 0, 0},
        ScanCase{"a dirt run takes the dirt index",
                 {slot(U"TO", U"0912.05", U"/", U"18", U"1520")},
                 U"1030",
                 U" 990",
                 1,
                 1},
        ScanCase{"turf index outside the window", {kRun}, U"1021", U" 990", 0, 0},
        ScanCase{"another course the same day",
                 {slot(U"KY", U"0912.05", U"*", U"16", U"1345")},
                 U" 980",
                 U" 990",
                 0,
                 0},
        // A slot over the limits is passed over, so a later slot of the same day still counts.
        ScanCase{"after a slot over the limits of the same day",
                 {slot(U"TO", U"0912.05", U"*", U"26", U"1590"), kRun},
                 U" 980",
                 U" 990",
                 1,
                 2},
        // A jump race of the day ends the scan although it is not collected.
        ScanCase{"after a jump race of the same day",
                 {slot(U"TO", U"0912.05", U"\\", U"30", U"3300"), kRun},
                 U" 980",
                 U" 990",
                 0,
                 0},
        // Only the first run of the day counts, even when the second has the other surface.
        ScanCase{"the second run of the same day",
                 {kRun, slot(U"TO", U"0912.05", U"/", U"18", U"1520")},
                 U" 980",
                 U" 990",
                 1,
                 1},
        ScanCase{"a first run of the day outside the window ends the scan",
                 {kRun, slot(U"TO", U"0912.05", U"/", U"18", U"1520")},
                 U"1021",
                 U" 990",
                 0,
                 0},
        // The date is matched as text: a blank for the leading zero reads the same but is
        // another text, and neither stops the scan nor is collected.
        ScanCase{"a date written with a blank",
                 {slot(U"TO", U" 912.05", U"*", U"16", U"1345")},
                 U" 980",
                 U" 990",
                 0,
                 0}));

TEST(CourseDataComputation, HorsesOutsideTheOverallWindowAreLeftOut) {
    const horsedb::HorseTable horses = fixtures::table(
        {horse(U" 949", U" 980", U" 990", {kRun}), horse(U"1101", U" 980", U" 990", {kRun}),
         horse(U"1100", U" 980", U" 990", {kRun}), horse(U"****", U"", U"", {kRun})});
    const MeetingRunIndex index(horses);
    EXPECT_EQ(index.runs(U"0912.05TO").size(), 1u);
    EXPECT_TRUE(index.runs(U"0912.05KY").empty());
}

TEST(CourseDataComputation, ShortRecordsGiveShortSlotsThatCollectNothing) {
    const Text full = horse(U"1000", U" 980", U" 990", {kRun, kRun});
    const std::vector<Text> records = {base::left(full, 85), base::left(full, 40)};
    const MeetingRunIndex index(fixtures::table(records));
    EXPECT_TRUE(index.runs(U"0912.05TO").empty());
    EXPECT_EQ(index.key_count(), 0u);
}

// A record that ends a few characters after the run's time: the run is found wherever the record
// ends behind it.
TEST(CourseDataComputation, ARunAtTheVeryEndOfARecordIsCollected) {
    const Text full = horse(U"1000", U" 980", U" 990", {kRun});
    for (std::size_t length = 96; length <= 130; ++length) {
        const std::vector<Text> records = {base::left(full, length)};
        const MeetingRunIndex index(fixtures::table(records), {U"0912.05TO"});
        EXPECT_EQ(texts(index.runs(U"0912.05TO")),
                  scan_every_horse(fixtures::table(records), U"0912.05TO"))
            << length;
        EXPECT_EQ(index.runs(U"0912.05TO").size(), 1u) << length;
    }
}

// Random horses over a few days, courses and awkward slots: the one pass gives every entry
// exactly the runs, in the same order, that scanning every horse for it gives.
TEST(CourseDataComputation, OnePassCollectsWhatScanningEveryHorseCollects) {
    std::mt19937 random(20091212);
    auto pick = [&](const auto& items) { return items[random() % items.size()]; };
    const std::vector<Text> dates = {U"0912.05", U"0912.06", U"0911.28", U"0912.12",
                                     U" 912.05", U"0000.00", U"???????", U"0912.5 "};
    const std::vector<Text> courses = {U"TO", U"KY", U"NA", U"地A"};
    const std::vector<Text> surfaces = {U"*", U"*", U"/", U"/", U"\\"};
    const std::vector<Text> distances = {U"10", U"12", U"16", U"18", U"20", U"21", U"24", U"26"};
    const std::vector<Text> times = {U"1345", U"1520", U"2053",    U"1345",
                                     U"0459", U"4100", U"\\\\\\\\"};
    const std::vector<Text> overall = {U" 949", U" 950", U"1000", U"1000",
                                       U"1100", U"1101", U"****"};
    const std::vector<Text> surface_index = {U" 929", U" 930", U" 980", U"1020", U"1021", U"   0"};

    std::vector<Text> records;
    for (int h = 0; h < 1500; ++h) {
        std::vector<Text> slots;
        const int runs = static_cast<int>(random() % 11);
        for (int k = 0; k < runs; ++k) {
            slots.push_back(
                slot(pick(courses), pick(dates), pick(surfaces), pick(distances), pick(times)));
        }
        // Most records keep their runs newest first, as the imports do; the rest are in any order.
        if (h % 4 != 0) {
            std::sort(slots.begin(), slots.end(), [](const Text& a, const Text& b) {
                return base::numeric_value(base::mid(a, 3, 7)) >
                       base::numeric_value(base::mid(b, 3, 7));
            });
        }
        records.push_back(horse(pick(overall), pick(surface_index), pick(surface_index), slots));
    }
    const horsedb::HorseTable horses = fixtures::table(records);
    // An index of only some of the entries, as a computation asks for them.
    std::vector<Text> asked;
    for (const Text& date : dates) {
        for (const Text& course : courses) {
            if (asked.size() % 3 != 1) {
                asked.push_back(date + course);
            }
        }
    }
    const MeetingRunIndex index(horses);
    const MeetingRunIndex only_asked(horses, asked);
    std::size_t collected = 0;
    for (const Text& date : dates) {
        for (const Text& course : courses) {
            const Text entry = date + course;
            const std::vector<Text> expected = scan_every_horse(horses, entry);
            EXPECT_EQ(texts(index.runs(entry)), expected) << base::to_utf8(entry);
            const bool was_asked = std::find(asked.begin(), asked.end(), entry) != asked.end();
            EXPECT_EQ(texts(only_asked.runs(entry)), was_asked ? expected : std::vector<Text>())
                << base::to_utf8(entry);
            // A day-mode computation asks for a single day and course.
            EXPECT_EQ(texts(MeetingRunIndex(horses, {entry}).runs(entry)), expected)
                << base::to_utf8(entry);
            collected += expected.size();
        }
    }
    // The data must exercise the collection, not only the refusals.
    EXPECT_GT(collected, 200u);
}

}  // namespace
}  // namespace turvane::course
