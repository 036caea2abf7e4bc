// The recomputation of whole records: the run indices written into the slots, the run counts,
// aptitudes and averages of the computed header, and the characters that stay.
#include "horsedb/record_recompute.hpp"
#include "course/course_standard_index.hpp"

#include <gtest/gtest.h>

#include "base/cp932.hpp"
#include "horsedb/aptitude_tally.hpp"
#include "horsedb/average_tally.hpp"
#include "horsedb/computed_header.hpp"
#include "horsedb/run_steps.hpp"
#include "recompute_fixtures.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;
using test_fixtures::computed_header;
using test_fixtures::course_row;
using test_fixtures::course_table;
using test_fixtures::provisional_header;
using test_fixtures::record_of;
using test_fixtures::SlotFields;

constexpr char32_t kToday[] = U"2410.10";

HorseRecord recompute(const HorseRecord& record, const course::CourseDataTable& table,
                      base::TextView today = kToday) {
    const CourseStandardIndex standards = course::course_standard_index(table);
    return recompute_record(record, RecomputeDay{month_number(today), &standards});
}

const course::CourseDataTable& no_course_data() {
    static const course::CourseDataTable table;
    return table;
}

// A turf run rated by class at a local course: 9900 under class S, 9750 otherwise, at 58.0 kg
// over 2400 m, second without a margin; index 990 or 975.
SlotFields local_turf_run(const Text& date, const Text& race_class = U"S") {
    SlotFields f;
    f.course = U"LO";
    f.race_date = date;
    f.race_class = race_class;
    f.weight_carried = U"580";
    f.distance = U"24";
    f.finish_position = U"02";
    return f;
}

SlotFields local_dirt_run(const Text& date, const Text& race_class = U"S") {
    SlotFields f = local_turf_run(date, race_class);
    f.surface = U"/";
    return f;
}

TEST(RecordRecompute, ProvisionalHeaderBecomesComputed) {
    const HorseRecord before = record_of(provisional_header(U"アーモンドアイ"),
                                         {local_turf_run(U"2405.05"), local_dirt_run(U"2404.05")});
    const HorseRecord after = recompute(before, no_course_data());
    ASSERT_EQ(after.text().size(), kHorseRecordLength);
    EXPECT_FALSE(after.provisional());
    EXPECT_EQ(after.counts(), U" 2* 1/ 1");
    EXPECT_EQ(base::mid(after.text(), 9, 12), base::mid(before.text(), 9, 12));
    EXPECT_EQ(base::mid(after.text(), 78, 3), U"Y22");
    EXPECT_EQ(base::mid(after.text(), 49, 14), Text(14, U'*'));
    // Overall 990 × 0.995; turf 990 × 0.992; dirt 0.999 × 990 = 989.01, 989 × 0.992.
    EXPECT_EQ(base::mid(after.text(), 63, 15), U" 985  982  981 ");
    EXPECT_EQ(after.apt_turf_long(), U" 990");
    EXPECT_EQ(after.slot(1).run_index(), U" 990");
    EXPECT_EQ(after.slot(2).run_index(), U" 990");
    // Every other character of the slots stays.
    for (int i = 1; i <= kSlotCount; ++i) {
        RunSlot expected = before.slot(i);
        if (i <= 2)
            expected.set_run_index(U" 990");
        EXPECT_EQ(after.slot(i), expected) << "slot " << i;
    }
}

// Two counted runs: overall 990 × 0.995, turf and dirt one run each: 990 × 0.992 and
// 0.999 × 990 = 989.01 → 989 × 0.992.
TEST(RecordRecompute, FewRunsTakeTheIndexDown) {
    struct Case {
        int runs;
        Text overall;
    };
    const std::vector<Case> cases{
        {1, U" 982"}, {2, U" 985"}, {3, U" 988"}, {4, U" 990"}, {5, U" 990"}};
    for (const Case& c : cases) {
        std::vector<SlotFields> runs;
        for (int i = 0; i < c.runs; ++i)
            runs.push_back(local_turf_run(U"2405.0" + Text(1, char32_t(U'1' + i))));
        const HorseRecord after =
            recompute(record_of(provisional_header(), runs), no_course_data());
        EXPECT_EQ(after.overall_index(), c.overall) << c.runs << " runs";
        EXPECT_EQ(after.turf_index(), c.overall) << c.runs << " runs";
        EXPECT_EQ(after.dirt_index(), U"   0");
    }
    const auto dirt_only = [](int n) {
        std::vector<SlotFields> runs(static_cast<std::size_t>(n), local_dirt_run(U"2405.05"));
        return record_of(provisional_header(), runs);
    };
    EXPECT_EQ(recompute(dirt_only(1), no_course_data()).dirt_index(), U" 981");  // 989 × 0.992
    EXPECT_EQ(recompute(dirt_only(4), no_course_data()).dirt_index(), U" 989");  // 0.999 × 990
    EXPECT_EQ(recompute(dirt_only(4), no_course_data()).overall_index(), U" 990");
}

// Five turf runs at 990 and a sixth, older one at 975: the averages take the first five, the
// aptitudes all six.
TEST(RecordRecompute, SixthTurfRunCountsOnlyForTheAptitudes) {
    std::vector<SlotFields> runs;
    for (int i = 1; i <= 5; ++i)
        runs.push_back(local_turf_run(U"2405.0" + Text(1, char32_t(U'0' + i))));
    runs.push_back(local_turf_run(U"2404.01", U"0"));
    runs.push_back(local_dirt_run(U"2403.01", U"0"));  // dirt still counts after five turf runs
    const HorseRecord after = recompute(record_of(provisional_header(), runs), no_course_data());
    EXPECT_EQ(after.slot(6).run_index(), U" 975");
    EXPECT_EQ(after.counts(), U" 7* 6/ 1");
    EXPECT_EQ(after.turf_index(), U" 990");
    EXPECT_EQ(after.apt_turf_long(), U" 987");  // (5 × 990 + 975) / 6 = 987.5
    EXPECT_EQ(after.overall_index(), U" 987");  // (5 × 990 + 975) / 6
    EXPECT_EQ(after.dirt_index(), U" 966");     // 0.999 × 975 = 974.0 → 974 × 0.992 = 966.2
}

// A run more than 15 below the old index of its surface is not counted in the averages.
TEST(RecordRecompute, RunsFarBelowTheOldIndexAreNotAveraged) {
    const std::vector<SlotFields> runs{local_turf_run(U"2405.05"), local_turf_run(U"2405.04", U"0"),
                                       local_dirt_run(U"2405.03", U"0")};
    // Old turf 990: 975 is exactly 15 below and counts; old turf 991: it does not.
    HorseRecord after = recompute(record_of(computed_header(U"990", U"0"), runs), no_course_data());
    EXPECT_EQ(after.turf_index(), U" 977");  // (990 + 975) / 2 = 982 × 0.995
    after = recompute(record_of(computed_header(U"991", U"0"), runs), no_course_data());
    EXPECT_EQ(after.turf_index(), U" 982");     // 990 × 0.992
    EXPECT_EQ(after.dirt_index(), U" 966");     // the dirt run: 974 × 0.992
    EXPECT_EQ(after.apt_turf_long(), U" 982");  // the aptitudes keep both: (990 + 975) / 2
    after = recompute(record_of(computed_header(U"991", U"991"), runs), no_course_data());
    EXPECT_EQ(after.dirt_index(), U"   0");
    EXPECT_EQ(after.overall_index(), U" 982");
}

TEST(RecordRecompute, OldRunsAndRunsWithoutIndex) {
    const std::vector<SlotFields> runs{
        local_turf_run(U"2109.10"),  // 37 months: "0000"
        local_turf_run(U"2110.10"),  // 36 months: rated
        [] {
            SlotFields jump = local_turf_run(U"2405.05");  // a jump race keeps its index
            jump.surface = U"\\";
            jump.run_index = U" 955";
            return jump;
        }(),
        [] {
            SlotFields stopped = local_turf_run(U"2405.06");
            stopped.race_time = U"\\\\\\\\";
            return stopped;
        }(),
        [] {
            SlotFields unrated = SlotFields{};  // a JRA run without course data
            unrated.run_index = U" 999";
            return unrated;
        }(),
    };
    const HorseRecord after = recompute(record_of(provisional_header(), runs), no_course_data());
    EXPECT_EQ(after.slot(1).run_index(), U"0000");
    EXPECT_EQ(after.slot(2).run_index(), U" 990");
    EXPECT_EQ(after.slot(3).run_index(), U" 955");
    EXPECT_EQ(after.slot(4).run_index(), U"中止  ");
    EXPECT_EQ(after.slot(5).run_index(), U"----");
    EXPECT_EQ(after.slot(6).run_index(), Text(4, U'?'));
    EXPECT_EQ(after.counts(), U" 4* 4/ 0");  // dated turf runs, old or not rated among them
    EXPECT_EQ(after.turf_index(), U" 982");  // the one rated run: 990 × 0.992
}

TEST(RecordRecompute, Aptitudes) {
    const auto run_at = [](const Text& course, const Text& date, const Text& distance,
                           const Text& going) {
        SlotFields f;
        f.course = course;
        f.race_date = date;
        f.distance = distance;
        f.going_code = going;
        f.race_time = U"1345";
        return f;
    };
    // A turf standard of 58.00 at Tokyo gives the plain run 988; 58.50 makes it a heavy day.
    std::vector<SlotFields> runs{
        run_at(U"TO", U"2408.03", U"16", U"2"),  // 988: summer, left turn, heavy going
        run_at(U"NA", U"2402.04", U"16", U"3"),  // heavy day and bad going: counts twice
        run_at(U"NA", U"2403.20", U"16", U"1"),  // 20 March is not winter any more
    };
    const auto table = course_table({
        course_row(U"2408.03", U"TO", 58.0f, 60.0f),
        course_row(U"2402.04", U"NA", 58.5f, 60.0f),
        course_row(U"2403.20", U"NA", 58.0f, 60.0f),
    });
    const HorseRecord after = recompute(record_of(provisional_header(), runs), table);
    EXPECT_EQ(after.slot(1).run_index(), U" 988");
    const Text heavy_day_index = after.slot(2).run_index();
    EXPECT_EQ(heavy_day_index, U" 996");         // 58.5 / 58.6507 × 10000 × 0.9995 (8 months)
    EXPECT_EQ(after.apt_turf_heavy(), U" 993");  // (988 + 2 × 996) / 3 = 993.3
    EXPECT_EQ(after.apt_dirt_heavy(), U"   0");
    EXPECT_EQ(after.apt_left_turn(), U" 988");
    EXPECT_EQ(after.apt_turf_short(), U"   0");
    EXPECT_EQ(after.apt_turf_long(), U"   0");
    EXPECT_EQ(after.apt_summer(), U"   0");  // one summer run is not enough
    EXPECT_EQ(after.apt_winter(), U"   0");  // nor one winter run
}

// Going "#" on a turf day whose standard is above 58 counts the run twice under 芝重.
TEST(AptitudeTally, HeavyGoingOnAHeavyDayCountsTwice) {
    SlotFields fields;
    fields.going_code = U"2";  // "#"
    const Text slot = fields.text();
    const RunFields run = RunFields::from_slot(slot);
    RunOutcome outcome;
    outcome.dated = outcome.turf = true;
    outcome.v = 997.0f;
    outcome.heavy_day = true;
    AptitudeTally tally;
    tally.add(run, outcome);
    EXPECT_EQ(tally.count(Aptitude::TurfHeavy), 2);
    EXPECT_FLOAT_EQ(tally.sum(Aptitude::TurfHeavy), 2 * 997.0f);
    EXPECT_EQ(tally.count(Aptitude::DirtHeavy), 0);
    EXPECT_EQ(tally.count(Aptitude::LeftTurn), 1);  // Tokyo
}

TEST(AptitudeTally, SeasonsDistancesAndCourses) {
    struct Case {
        Text date;
        Text surface;
        Text distance;
        Text course;
        std::vector<Aptitude> counted;
    };
    using A = Aptitude;
    const std::vector<Case> cases{
        {U"2407.01", U"*", U"14", U"NI", {A::TurfShort, A::LeftTurn, A::Summer}},
        {U"2409.30", U"*", U"24", U"CH", {A::TurfLong, A::LeftTurn, A::Summer}},
        {U"2410.01", U"*", U"22", U"NA", {}},
        {U"2406.30", U"/", U"14", U"KY", {}},
        {U"2401.05", U"/", U"12", U"HA", {A::Winter}},
        {U"2403.14", U"*", U"16", U"HA", {A::Winter}},
        {U"2403.19", U"*", U"16", U"HA", {A::Winter}},  // "03.1": the day's first digit only
        {U"2403.20", U"*", U"16", U"HA", {}},
        {U"2400.05", U"*", U"16", U"HA", {}},  // month 0 is no winter month
    };
    for (const Case& c : cases) {
        SlotFields fields;
        fields.race_date = c.date;
        fields.surface = c.surface;
        fields.distance = c.distance;
        fields.course = c.course;
        const Text slot = fields.text();
        RunOutcome outcome;
        outcome.v = 990.0f;
        AptitudeTally tally;
        tally.add(RunFields::from_slot(slot), outcome);
        for (std::size_t a = 0; a < kAptitudeCount; ++a) {
            const auto aptitude = static_cast<Aptitude>(a);
            const bool expected =
                std::find(c.counted.begin(), c.counted.end(), aptitude) != c.counted.end();
            EXPECT_EQ(tally.count(aptitude), expected ? 1 : 0)
                << base::to_utf8(c.date) << " aptitude " << a;
        }
    }
}

// Characters the code page cannot give back and characters behind the tenth slot are written back
// as the bytes they were read from.
TEST(RecordRecompute, BytesOutsideTheWrittenFieldsStay) {
    const HorseRecord record =
        record_of(provisional_header(), {local_turf_run(U"2405.05"), local_turf_run(U"2405.04")});
    std::string bytes = base::encode_cp932(record.text());
    // The first slot's rival name (its characters 35-44, 20 bytes after its 34 ASCII characters)
    // becomes ten characters of odd bytes: lone high bytes, a lead byte before an invalid trail,
    // a duplicated extension.
    const std::size_t rival_at = base::encode_cp932(base::left(record.text(), 80)).size() + 34;
    const std::string odd =
        "\x80\xA0\xFD\xFE\xFF\x81\x7F\xED\x40"
        "AB";
    bytes.replace(rival_at, 20, odd);
    bytes += "\x81tail";

    const CourseStandardIndex standards;
    const HorseRecord recomputed = recompute_record(HorseRecord{base::decode_cp932(bytes)},
                                                    RecomputeDay{month_number(kToday), &standards});
    const std::string result = base::encode_cp932(recomputed.text());
    const HorseRecord after{base::decode_cp932(result)};
    EXPECT_EQ(after.slot(1).run_index(), U" 990");
    EXPECT_EQ(after.slot(2).run_index(), U" 990");
    EXPECT_EQ(base::encode_cp932(after.slot(1).rival_name()), odd);
    EXPECT_EQ(result.substr(result.size() - 5), "\x81tail");
    EXPECT_EQ(base::encode_cp932(after.text()), result);
}

TEST(RecordRecompute, ShortAndLongRecords) {
    const CourseStandardIndex standards;
    const RecomputeDay day{month_number(kToday), &standards};
    // A record cut inside its second slot: the header is computed, the cut slot is rated and
    // filled with blanks only up to its run_index.
    const HorseRecord full =
        record_of(provisional_header(), {local_turf_run(U"2405.05"), local_turf_run(U"2405.04")});
    const HorseRecord cut{base::left(full.text(), 80 + 80 + 40)};
    const HorseRecord after = recompute_record(cut, day);
    EXPECT_EQ(after.text().size(), 80u + 80u + 52u);
    // Class S stood at position 56, behind the cut: the run is rated as another class.
    EXPECT_EQ(after.slot(2).text, base::mid(cut.text(), 161, 40) + Text(8, U' ') + U" 975");
    EXPECT_EQ(after.counts(), U" 2* 2/ 0");

    // A record of a few characters still gets the computed header up to position 77.
    const HorseRecord tiny = recompute_record(HorseRecord{U"--------ウマ"}, day);
    EXPECT_EQ(tiny.text().size(), 77u);
    EXPECT_EQ(base::mid(tiny.text(), 9, 12), U"ウマ" + Text(10, U' '));
    EXPECT_EQ(base::mid(tiny.text(), 63, 15), U"   0    0    0 ");

    // Characters behind the tenth slot are kept.
    const HorseRecord longer = recompute_record(HorseRecord{full.text() + U"余り"}, day);
    EXPECT_EQ(longer.text().size(), kHorseRecordLength + 2);
    EXPECT_EQ(base::right(longer.text(), 2), U"余り");
}

}  // namespace
}  // namespace turvane::horsedb
