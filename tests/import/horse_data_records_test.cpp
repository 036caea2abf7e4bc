// The records the horse data import makes: run slots (corner positions, margins, the time of a
// horse that did not finish, class letters and the graded flag), the merge of a known horse's
// older runs, the IdRecord, the ID file reduction and the name key.
#include <gtest/gtest.h>

#include <string>

#include "import/horse_data_records.hpp"
#include "support/case_text.hpp"

namespace turvane::import {
namespace {

using base::Text;
using horsedb::HorseRecord;
using horsedb::RunSlot;

struct TextCase {
    const char32_t* delivered;
    const char32_t* kept;
};

void PrintTo(const TextCase& c, std::ostream* out) {
    test_support::describe(out, c.delivered, c.kept);
}

class CornerPositionTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(CornerPositionTest, AboveFortyIsReducedAndLeadingBlankBecomesZero) {
    EXPECT_EQ(corner_position(GetParam().delivered), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Positions, CornerPositionTest,
                         ::testing::Values(TextCase{U"03", U"03"}, TextCase{U"40", U"40"},
                                           TextCase{U"41", U"01"}, TextCase{U"45", U"05"},
                                           TextCase{U"52", U"12"}, TextCase{U"99", U"59"},
                                           TextCase{U" 7", U"07"}, TextCase{U"00", U"00"}));

class MarginTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(MarginTest, CappedAtTwentyAndDistanceMarginsZero) {
    EXPECT_EQ(capped_margin(GetParam().delivered), GetParam().kept);
}

INSTANTIATE_TEST_SUITE_P(Margins, MarginTest,
                         ::testing::Values(TextCase{U"005", U"005 "}, TextCase{U"020", U"020 "},
                                           TextCase{U"021", U"020 "}, TextCase{U"025", U"020 "},
                                           TextCase{U"100", U"020 "}, TextCase{U"101", U"000 "},
                                           TextCase{U"150", U"000 "}));

// A run block as the reader gives it: Tokyo, G1, turf 2400 m, a normal finish.
HorseDataRun japan_cup() {
    HorseDataRun r;
    r.course = U"04";
    r.race_date = U"20091129";
    r.race_kind = U"1";
    r.jump_flag = U"0";
    r.race_short_name = U"ジャパン";
    r.grade = U"0";
    r.surface = U"1";
    r.distance = U"24";
    r.field_size = U"18";
    r.pace = U"1";
    r.going = U"0";
    r.horse_number = U"06";
    r.weight_carried = U"550";
    r.body_weight = U"448";
    r.jockey_short = U"ヨコヤ";
    r.popularity = U"01";
    r.finish_position = U"03";
    r.abnormality = U"00";
    r.alt_finish_position = U"00";
    r.race_time = U"2225";
    r.margin = U"025";
    r.extra_code3 = U"012";
    r.last3f = U"332";
    r.early_position = U"12";
    r.alt_early_position = U"09";
    r.late_position = U"45";
    r.path_code = U"2";
    r.rival_name = U"ウオッカ      ";
    return r;
}

TEST(RunSlotFromBlockTest, EveryFieldInItsPlace) {
    bool graded = false;
    const RunSlot slot = run_slot_from_block(japan_cup(), graded);
    EXPECT_EQ(slot.text,
              U"TO0911.29*24222555012031806332044"
              U"8ウオッカ      020 ****ヨコヤAM012ジャパン052"
              U"01$$$$$$$$$$$");
    EXPECT_EQ(slot.text.size(), 80u);
    EXPECT_TRUE(graded);
}

TEST(RunSlotFromBlockTest, HorseThatDidNotFinish) {
    HorseDataRun run = japan_cup();
    run.abnormality = U"40";
    run.finish_position = U"00";
    run.alt_finish_position = U"11";
    run.race_time = U"0000";
    run.early_position = U"00";
    bool graded = false;
    const RunSlot slot = run_slot_from_block(run, graded);
    EXPECT_EQ(slot.race_time(), U"\\\\\\\\");
    EXPECT_EQ(slot.finish_position(), U"11");
    EXPECT_EQ(slot.early_position(), U"09");  // the alternative corner when the first reads 0

    // A time delivered for a horse that did not finish is kept.
    run.race_time = U"2301";
    EXPECT_EQ(run_slot_from_block(run, graded).race_time(), U"2301");
    // An abnormality of 30 or less is a normal finish.
    run.abnormality = U"30";
    EXPECT_EQ(run_slot_from_block(run, graded).finish_position(), U"00");
}

struct ClassCase {
    const char32_t* kind;
    const char32_t* grade;
    const char32_t* jump;
    const char32_t* race_class;
    const char32_t* surface;
    bool graded;
};

void PrintTo(const ClassCase& c, std::ostream* out) {
    test_support::describe(out, c.kind, c.grade, c.jump, c.race_class, c.surface);
}

class SlotClassTest : public ::testing::TestWithParam<ClassCase> {};

TEST_P(SlotClassTest, ClassLetterSurfaceAndGradedFlag) {
    const ClassCase c = GetParam();
    HorseDataRun run = japan_cup();
    run.race_kind = c.kind;
    run.grade = c.grade;
    run.jump_flag = c.jump;
    bool graded = false;
    const RunSlot slot = run_slot_from_block(run, graded);
    EXPECT_EQ(slot.race_class(), c.race_class);
    EXPECT_EQ(slot.surface(), c.surface);
    EXPECT_EQ(graded, c.graded);
}

INSTANTIATE_TEST_SUITE_P(Classes, SlotClassTest,
                         ::testing::Values(ClassCase{U"1", U" ", U"0", U"S", U"*", false},
                                           ClassCase{U"2", U" ", U"0", U"S", U"*", false},
                                           ClassCase{U"3", U" ", U"0", U"G", U"*", false},
                                           ClassCase{U"0", U" ", U"0", U"0", U"*", false},
                                           ClassCase{U"4", U" ", U"1", U"4", U"\\", false},
                                           ClassCase{U"3", U"0", U"0", U"A", U"*", true},
                                           ClassCase{U"1", U"1", U"0", U"B", U"*", true},
                                           ClassCase{U"0", U"2", U"1", U"C", U"\\", true}));

TEST(RunSlotFromBlockTest, GradedFlagOfALineIsAnyDeliveredGradedRun) {
    HorseDataLine line;
    line.runs.push_back(japan_cup());
    line.runs.back().grade = U" ";
    EXPECT_FALSE(delivered_runs(line).graded);
    line.runs.push_back(japan_cup());
    line.runs.back().grade = U"2";
    const DeliveredRuns runs = delivered_runs(line);
    EXPECT_TRUE(runs.graded);
    EXPECT_EQ(runs.slots.size(), 2u);
}

// A slot of the date, otherwise question marks past the date.
RunSlot dated(const char32_t* date) {
    RunSlot slot = RunSlot::empty();
    slot.set_course(U"NA");
    slot.set_race_date(date);
    return slot;
}

HorseRecord record_of(const std::vector<RunSlot>& slots) {
    Text text = Text(80, U'-');
    for (int i = 0; i < horsedb::kSlotCount; ++i) {
        text += i < static_cast<int>(slots.size()) ? slots[static_cast<std::size_t>(i)].text
                                                   : RunSlot::empty().text;
    }
    return HorseRecord{text};
}

std::vector<Text> dates_of(const horsedb::RunSlots& slots) {
    std::vector<Text> dates;
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        dates.push_back(slots.slot(i).dated() ? slots.slot(i).race_date() : U"-");
    }
    return dates;
}

std::vector<RunSlot> slots_dated(std::initializer_list<const char32_t*> dates) {
    std::vector<RunSlot> slots;
    for (const char32_t* d : dates) {
        slots.push_back(d == nullptr ? RunSlot::removed() : dated(d));
    }
    return slots;
}

struct MergeCase {
    const char* name;
    std::vector<const char32_t*> existing;  // nullptr: a removed run (asterisks)
    std::vector<const char32_t*> delivered;
    bool known;
    std::vector<const char32_t*> expected;  // nullptr: an undated slot
};

void PrintTo(const MergeCase& c, std::ostream* out) {
    test_support::describe(out, c.name);
}

class MergeTest : public ::testing::TestWithParam<MergeCase> {};

TEST_P(MergeTest, DeliveredRunsThenOlderExistingOnes) {
    const MergeCase& c = GetParam();
    std::vector<RunSlot> existing, delivered;
    for (const char32_t* d : c.existing) {
        existing.push_back(d == nullptr ? RunSlot::removed() : dated(d));
    }
    for (const char32_t* d : c.delivered) {
        delivered.push_back(dated(d));
    }
    const HorseRecord found = record_of(existing);
    const horsedb::RunSlots slots = rebuilt_slots(delivered, c.known ? &found : nullptr);
    std::vector<Text> expected;
    for (std::size_t i = 0; i < 10; ++i) {
        expected.push_back(i < c.expected.size() && c.expected[i] != nullptr ? c.expected[i]
                                                                             : U"-");
    }
    EXPECT_EQ(dates_of(slots), expected);
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        EXPECT_EQ(slots.slot(i).text.size(), 80u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Merges, MergeTest,
    ::testing::Values(
        // The delivered runs reach back to 0911.20; of the horse's own runs only the older
        // 0910.10 follows them.
        MergeCase{"OlderRunKept",
                  {U"0912.05", U"0911.20", U"0910.10"},
                  {U"0912.13", U"0911.20"},
                  true,
                  {U"0912.13", U"0911.20", U"0910.10"}},
        // Ten existing runs, the two newest not older than the oldest delivered one: five
        // delivered and the five newest of the eight older.
        MergeCase{"TenSlotsAndFiveDelivered",
                  {U"0912.19", U"0912.05", U"0911.21", U"0911.07", U"0910.24", U"0910.10",
                   U"0909.26", U"0909.12", U"0908.29", U"0908.15"},
                  {U"0912.27", U"0912.20", U"0912.13", U"0912.12", U"0912.05"},
                  true,
                  {U"0912.27", U"0912.20", U"0912.13", U"0912.12", U"0912.05", U"0911.21",
                   U"0911.07", U"0910.24", U"0910.10", U"0909.26"}},
        // A run removed by hand leaves no gap, and the runs behind it stay.
        MergeCase{"RunBehindARemovedOneKept",
                  {U"0911.01", nullptr, U"0909.01"},
                  {U"0912.01"},
                  true,
                  {U"0912.01", U"0911.01", U"0909.01"}},
        MergeCase{"NewHorse", {}, {U"0912.01", U"0911.01"}, false, {U"0912.01", U"0911.01"}},
        MergeCase{"NewHorseWithoutRuns", {}, {}, false, {}},
        // A known horse delivered without a run keeps every slot it had, the removed run too.
        MergeCase{"KnownHorseWithoutRuns",
                  {U"0911.01", nullptr, U"0909.01"},
                  {},
                  true,
                  {U"0911.01", nullptr, U"0909.01"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MergeTest, KnownHorseWithoutRunsKeepsItsSlotsCharacterForCharacter) {
    const HorseRecord found = record_of(slots_dated({U"0911.01", nullptr, U"0909.01"}));
    const horsedb::RunSlots slots = rebuilt_slots({}, &found);
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        EXPECT_EQ(slots.slot(i), found.slot(i));
    }
}

HorseDataLine blue_line() {
    HorseDataLine line;
    line.name_window = U"ブエナビスタ      ";
    line.horse_name = U"ブエナビスタ";
    line.birth_yy = U"06";
    line.coat_code = U"04";
    line.sex = U"1";
    line.sire = U"スペシャルウィーク   ";
    line.dam = U"ビワハイジ       ";
    line.dam_sire = U"カーリアン       ";
    line.trainer_short = U"マツダ";
    return line;
}

TEST(ProvisionalRecordTest, HeaderRecordAndIdRecordLayouts) {
    const HorseDataLine line = blue_line();
    const Text header = provisional_header_text(line);
    EXPECT_EQ(header,
              U"--------ブエナビスタ      スペシャルウィーク   ビワハイジ       カーリアン       "
              U"1.0406");
    horsedb::RunSlots slots = rebuilt_slots({}, nullptr);
    const HorseRecord record = provisional_record(header, line.birth_yy, slots);
    EXPECT_EQ(record.text().size(), 880u);
    EXPECT_EQ(record.text().substr(62, 18), U"***************Y06");
    EXPECT_TRUE(record.provisional());

    EXPECT_EQ(id_record(header, line.trainer_short, true).text(),
              U"ブエナビスタ      スペシャルウィーク   ビワハイジ       カーリアン       1.0406"
              U"マツダ1**********************");
    EXPECT_EQ(id_record(header, U"", false).text().substr(54, 4), U"   0");
}

TEST(ProvisionalRecordTest, ShortFieldsKeepTheLayout) {
    HorseDataLine line;
    line.horse_name = U"ミジカイ";
    line.name_window = U"ミジカイ";
    const Text header = provisional_header_text(line);
    EXPECT_EQ(header.size(), 62u);
    EXPECT_EQ(id_record(header, U"", false).text().size(), 80u);
}

struct ReductionCase {
    const char32_t* birth_yy;
    const char32_t* graded;
    double year;
    bool kept;
};

void PrintTo(const ReductionCase& c, std::ostream* out) {
    test_support::describe(out, c.birth_yy, c.graded, c.year, c.kept);
}

class ReductionTest : public ::testing::TestWithParam<ReductionCase> {};

TEST_P(ReductionTest, KeepsYoungHorsesAndGradedOnesLonger) {
    const ReductionCase c = GetParam();
    horsedb::IdRecord record{Text(80, U'*')};
    record.set_birth_yy(c.birth_yy);
    record.set_graded_flag(c.graded);
    EXPECT_EQ(kept_by_reduction(record, c.year), c.kept);
}

INSTANTIATE_TEST_SUITE_P(
    Ages, ReductionTest,
    ::testing::Values(ReductionCase{U"93", U"1", 10, false}, ReductionCase{U"93", U"1", 94, false},
                      ReductionCase{U"90", U"0", 95, true}, ReductionCase{U"01", U"0", 10, false},
                      ReductionCase{U"01", U"0", 9, true}, ReductionCase{U"01", U"1", 10, true},
                      ReductionCase{U"01", U"1", 13, true}, ReductionCase{U"01", U"1", 14, false},
                      ReductionCase{U"06", U"0", 10, true}));

TEST(NameKeyTest, WholeNamesOnly) {
    EXPECT_EQ(name_key(U"アレ          "), U"アレ");
    EXPECT_EQ(name_key(U"アレ　　　"), U"アレ");
    EXPECT_NE(name_key(U"アレナリア       "), name_key(U"アレ          "));
    EXPECT_EQ(name_key(U"アイウエオカキクケコサシ"), U"アイウエオカキクケコサシ");
}

}  // namespace
}  // namespace turvane::import
