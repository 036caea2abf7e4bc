/*
 * Checks the fixed-width layout of horse records. A record is an 80-character header followed by
 * kSlotCount run slots of 80 characters each, as the substring checks in the split test show.
 * Fixture builders put the texts together field by field, and the tests read each field back
 * through the accessors of HorseRecord, RunSlot and IdRecord. They also write fields and confirm
 * that only those characters change, split a record into slots and join it back, and pass slots
 * through JOCODE2 to check how course and going codes are mapped. Short records, undated slots and
 * both header forms, computed and provisional, are covered.
 */
#include "horsedb/horse_record.hpp"

#include <gtest/gtest.h>

#include <vector>
#include "support/case_text.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;

// A run as the results import writes it: Tokyo, 2400 m turf, won by a neck.
Text derby_slot() {
    // Each piece is one field at its own width, in slot order. The widths sum to 80
    // (2+7+1+2+4+3+2+2+2+2+3+1+3+10+4+4+3+1+1+3+4+2+1+2+11), so the going digit sits at position
    // 31 and the run index at 49 to 52, which the cut-short and write tests depend on.
    return Text(U"TO") + U"2605.31" + U"*" + U"24" + U"2235" + U"570" + U"05" + U"01" + U"18" +
           U"07" + U"339" + U"2" + U"486" + U"サトノアレス　　　　" + U"005 " + U"1012" +
           U"ルメー" + U"A" + U"M" + U"000" + U"東京優駿" + U"03" + U"1" + U"01" + U"$$$$$$$$$$$";
}

// The header holds the counts, a 12-character name, seven four-character aptitude values, fourteen
// asterisks, the three indices at positions 63 to 77, the mark and the birth year: 80 characters
// in all.
Text computed_header() {
    return Text(U" 8* 5/ 3") + U"ドウデュース　　　　　　" + U" 998 987   0 9951012 990 975" +
           U"**************" + U" 998  991  985 " + U"Y" + U"23";
}

// Dashes in the count positions mark this form. In place of aptitudes and indices it holds the
// sire, dam and dam sire names, then sex, a dot, coat and birth year at positions 57 to 62, which
// still makes 80 characters.
Text provisional_header() {
    return Text(U"--------") + U"ドウデュース　　　　　　" + U"ハーツクライ　　　　　　" +
           U"ダストアンドダイヤモンズ" + U"ヴィンディケーション　　" + U"0" + U"." + U"03" + U"23" +
           U"***************" + U"Y" + U"23";
}

HorseRecord full_record(const Text& header) {
    Text text = header;
    for (int i = 1; i <= kSlotCount; ++i) {
        Text slot = derby_slot();
        // The second course character takes the slot number, so the slots read T1 to T9. Slot 10
        // takes X because U'0' + 10 would give a colon, not a digit.
        slot[1] = i == 10 ? U'X' : static_cast<char32_t>(U'0' + i);  // tells the slots apart
        text += slot;
    }
    return HorseRecord(text);
}

TEST(RecordLayout, FixtureRecordsHaveTheirFullLength) {
    ASSERT_EQ(derby_slot().size(), kSlotLength);
    ASSERT_EQ(computed_header().size(), kHeaderLength);
    ASSERT_EQ(provisional_header().size(), kHeaderLength);
    // The whole record is the header plus kSlotCount slots, with nothing in between.
    ASSERT_EQ(full_record(computed_header()).text().size(), kHorseRecordLength);
}

TEST(RecordLayout, RunSlotFieldsAreCutAtTheirPositions) {
    const RunSlot slot{derby_slot()};
    const std::vector<std::pair<Text, Text>> cases = {
        {slot.course(), U"TO"},
        {slot.race_date(), U"2605.31"},
        {slot.surface(), U"*"},
        {slot.distance(), U"24"},
        {slot.race_time(), U"2235"},
        {slot.weight_carried(), U"570"},
        {slot.early_position(), U"05"},
        {slot.finish_position(), U"01"},
        {slot.field_size(), U"18"},
        {slot.horse_number(), U"07"},
        {slot.last3f(), U"339"},
        {slot.going_code(), U"2"},
        {slot.body_weight(), U"486"},
        {slot.rival_name(), U"サトノアレス　　　　"},
        {slot.margin(), U"005 "},
        {slot.run_index(), U"1012"},
        {slot.jockey_short(), U"ルメー"},
        {slot.race_class(), U"A"},
        {slot.pace(), U"M"},
        {slot.extra_code3(), U"000"},
        {slot.race_short_name(), U"東京優駿"},
        {slot.late_position(), U"03"},
        {slot.path_code(), U"1"},
        {slot.popularity(), U"01"},
        {slot.field(slot_field::filler), U"$$$$$$$$$$$"},
    };
    // The index in the message names the failing row, since both sides are plain texts.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(cases[i].first, cases[i].second) << "field " << i;
    }
}

TEST(RecordLayout, HeaderFieldsOfBothForms) {
    const HorseRecord computed = full_record(computed_header());
    EXPECT_FALSE(computed.provisional());
    EXPECT_EQ(computed.run_count(), U" 8");
    EXPECT_EQ(computed.turf_run_count(), U" 5");
    EXPECT_EQ(computed.dirt_run_count(), U" 3");
    EXPECT_EQ(computed.horse_name(), U"ドウデュース　　　　　　");
    EXPECT_EQ(computed.apt_turf_short(), U" 998");
    EXPECT_EQ(computed.apt_turf_heavy(), U"   0");
    EXPECT_EQ(computed.apt_dirt_heavy(), U" 995");
    EXPECT_EQ(computed.apt_left_turn(), U"1012");
    EXPECT_EQ(computed.apt_winter(), U" 975");
    EXPECT_EQ(computed.overall_index(), U" 998");
    EXPECT_EQ(computed.turf_index(), U" 991");
    EXPECT_EQ(computed.dirt_index(), U" 985");
    // Readers take the indices as four or five characters; both read the same value.
    EXPECT_EQ(base::numeric_value(computed.field({63, 5})),
              base::numeric_value(computed.overall_index()));
    EXPECT_EQ(computed.record_mark(), U"Y");
    EXPECT_EQ(computed.birth_yy(), U"23");

    const HorseRecord provisional = full_record(provisional_header());
    EXPECT_TRUE(provisional.provisional());
    // The count positions hold dashes here, and they read as the number 0.
    EXPECT_EQ(base::numeric_value(provisional.run_count()), 0);
    EXPECT_EQ(provisional.sire_name(), U"ハーツクライ　　　　　　");
    EXPECT_EQ(provisional.dam_name(), U"ダストアンドダイヤモンズ");
    EXPECT_EQ(provisional.dam_sire_name(), U"ヴィンディケーション　　");
    EXPECT_EQ(provisional.sex_code(), U"0");
    EXPECT_EQ(provisional.coat_code(), U"03");
    EXPECT_EQ(provisional.provisional_birth_yy(), U"23");
}

TEST(RecordLayout, IdRecordFields) {
    const IdRecord id{Text(U"ドウデュース　　　　　　ハーツクライ　　　　　　") +
                      U"ダストアンドダイヤモンズヴィンディケーション　　" + U"0.0323友道　0" +
                      Text(22, U'*')};
    // Name, sire, dam and dam sire take 12 characters each. Then come sex, a dot, coat, birth
    // year, a three-character trainer, the graded flag and 22 asterisks, which makes the 80
    // characters of kIdRecordLength.
    ASSERT_EQ(id.text().size(), kIdRecordLength);
    EXPECT_EQ(id.horse_name(), U"ドウデュース　　　　　　");
    EXPECT_EQ(id.sire_name(), U"ハーツクライ　　　　　　");
    EXPECT_EQ(id.dam_name(), U"ダストアンドダイヤモンズ");
    EXPECT_EQ(id.dam_sire_name(), U"ヴィンディケーション　　");
    EXPECT_EQ(id.sex_code(), U"0");
    EXPECT_EQ(id.coat_code(), U"03");
    EXPECT_EQ(id.birth_yy(), U"23");
    EXPECT_EQ(id.trainer_short(), U"友道　");
    EXPECT_EQ(id.graded_flag(), U"0");
}

TEST(RecordLayout, SettingAFieldChangesThoseCharactersOnly) {
    HorseRecord record = full_record(computed_header());
    const Text before = record.text();

    // slot is a RunSlot held by value, so the edit reaches the record only through set_slot.
    RunSlot slot = record.slot(3);
    slot.set_run_index(U"中止  ");
    record.set_slot(3, slot);
    record.set_overall_index(U"1003");

    ASSERT_EQ(record.text().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i) {
        // Positions are 1-based to match the layout. The overall index is at 63 to 66. Slot 3
        // starts after the 80-character header and two 80-character slots, so its run index at 49
        // to 52 lands at 289 to 292.
        const std::size_t pos = i + 1;
        const bool in_index = pos >= 63 && pos <= 66;
        const bool in_run_index = pos >= 80 + 160 + 49 && pos <= 80 + 160 + 52;
        if (!in_index && !in_run_index) {
            EXPECT_EQ(record.text()[i], before[i]) << "position " << pos;
        }
    }
    EXPECT_EQ(record.slot(3).run_index(), U"中止  ");
    EXPECT_EQ(record.overall_index(), U"1003");

    // A shorter value writes only its own characters; the rest of the field keeps its text.
    IdRecord id{Text(80, U'*')};
    id.set_trainer_short(U"友道");
    EXPECT_EQ(id.trainer_short(), U"友道*");
}

TEST(RecordLayout, SplitAndJoinGiveTheRecordBack) {
    const HorseRecord record = full_record(computed_header());
    // Slot i must equal the 80 characters starting at 80 × i, so slot 1 starts at 80 and slot 10
    // at 800. join_record must rebuild the exact text from the header and these slots.
    const RunSlots slots = UMASPLIT(record);
    for (int i = 1; i <= kSlotCount; ++i) {
        EXPECT_EQ(slots.slot(i).text, record.text().substr(80 * i, 80)) << "slot " << i;
    }
    EXPECT_EQ(slots.slot(1).course(), U"T1");
    EXPECT_EQ(slots.slot(10).course(), U"TX");
    EXPECT_EQ(join_record(record.header(), slots), record);
}

TEST(RecordLayout, AShortRecordGivesEmptyUndatedSlots) {
    // Header, two whole runs and no more.
    HorseRecord record{computed_header() + derby_slot() + derby_slot()};
    // Slots past the end of the text come back with empty text. An empty slot counts as undated
    // both on its own and after JOCODE2.
    const RunSlots slots = UMASPLIT(record);
    EXPECT_TRUE(slots.slot(1).dated());
    EXPECT_TRUE(slots.slot(2).dated());
    for (int i = 3; i <= kSlotCount; ++i) {
        EXPECT_TRUE(slots.slot(i).text.empty()) << "slot " << i;
        EXPECT_FALSE(slots.slot(i).dated()) << "slot " << i;
        EXPECT_FALSE(JOCODE2(slots.slot(i)).dated()) << "slot " << i;
    }
    // A record that ends inside a slot gives that slot's characters only.
    HorseRecord cut_short{computed_header() + derby_slot().substr(0, 30)};
    // Thirty characters reach through the date at positions 3 to 9 but stop before the going digit
    // at 31, so that field reads as empty text.
    EXPECT_EQ(cut_short.slot(1).text.size(), 30u);
    EXPECT_EQ(cut_short.slot(1).race_date(), U"2605.31");
    EXPECT_EQ(cut_short.slot(1).going_code(), U"");
    EXPECT_EQ(JOCODE2(cut_short.slot(1)).going, U"");
}

struct DateCase {
    const char32_t* race_date;
    bool dated;
};

// gtest calls this overload to print a parameter in failure messages instead of its raw bytes.
void PrintTo(const DateCase& c, std::ostream* out) {
    test_support::describe(out, c.race_date, c.dated);
}

class SlotDate : public ::testing::TestWithParam<DateCase> {};

TEST_P(SlotDate, OnlyANonZeroDateMakesARun) {
    RunSlot slot{derby_slot()};
    slot.set_race_date(GetParam().race_date);
    // By the table below, 0001.05 and a date with a blank first digit count as dated. All zeros,
    // all blanks, all question marks and all asterisks do not, and the slot and its decoded form
    // must agree.
    EXPECT_EQ(slot.dated(), GetParam().dated);
    EXPECT_EQ(JOCODE2(slot).dated(), GetParam().dated);
}

INSTANTIATE_TEST_SUITE_P(RecordLayout, SlotDate,
                         ::testing::Values(DateCase{U"2605.31", true}, DateCase{U"0001.05", true},
                                           DateCase{U" 912.27", true}, DateCase{U"0000.00", false},
                                           DateCase{U"       ", false}, DateCase{U"???????", false},
                                           DateCase{U"*******", false}));

TEST(RecordLayout, EmptyAndRemovedSlotsAreUndated) {
    EXPECT_EQ(RunSlot::empty().text, Text(80, U'?'));
    EXPECT_EQ(RunSlot::removed().text, Text(80, U'*'));
    EXPECT_FALSE(RunSlot::empty().dated());
    EXPECT_FALSE(RunSlot::removed().dated());
    EXPECT_FALSE(RunSlot{}.dated());
}

TEST(SlotDecoder, CutsTheFieldsAndMapsCourseAndGoing) {
    RunSlot slot{derby_slot()};
    slot.set_course(U"08");
    // Course 08 decodes to SP with a course name, and going 2 decodes to #. The rival name is cut
    // to its first eight characters and the jockey to two.
    const DecodedRun run = JOCODE2(slot);
    EXPECT_EQ(run.course, U"SP");
    EXPECT_EQ(run.course_name, Text(U"札幌"));
    EXPECT_EQ(run.race_date, U"2605.31");
    EXPECT_EQ(run.surface, U"*");
    EXPECT_EQ(run.distance, U"24");
    EXPECT_EQ(run.race_time, U"2235");
    EXPECT_EQ(run.weight_carried, U"570");
    EXPECT_EQ(run.early_position, U"05");
    EXPECT_EQ(run.finish_position, U"01");
    EXPECT_EQ(run.field_size, U"18");
    EXPECT_EQ(run.horse_number, U"07");
    EXPECT_EQ(run.last3f, U"339");
    EXPECT_EQ(run.going, U"#");
    EXPECT_EQ(run.body_weight, U"486");
    EXPECT_EQ(run.rival_name, U"サトノアレス　　");  // eight characters
    EXPECT_EQ(run.margin, U"005 ");
    EXPECT_EQ(run.run_index, U"1012");
    EXPECT_EQ(run.jockey_short, U"ルメ");  // two characters
    EXPECT_EQ(run.race_class, U"A");
    EXPECT_EQ(run.pace, U"M");
    EXPECT_EQ(run.race_short_name, U"東京優駿");
    EXPECT_EQ(run.late_position, U"03");
    EXPECT_EQ(run.path_code, U"1");
    EXPECT_EQ(run.popularity, U"01");
}

struct DecodeCase {
    const char32_t* course;
    const char32_t* going_code;
    const char32_t* decoded_course;
    // Left empty where the decoder gives no course name.
    std::optional<Text> course_name;
    const char32_t* going;
};

void PrintTo(const DecodeCase& c, std::ostream* out) {
    test_support::describe(out, c.course, c.going_code);
}

class SlotDecoderMaps : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(SlotDecoderMaps, CourseAndGoing) {
    const DecodeCase& c = GetParam();
    RunSlot slot{derby_slot()};
    slot.set_course(c.course);
    slot.set_going_code(c.going_code);
    const DecodedRun run = JOCODE2(slot);
    // From the table: 08 and 00 gain a two-letter code and a name. TO, 85 and codes already in the
    // 地 or 外 form pass through with no name, and 13 and 75 become 地A and 外B without one. Going
    // digits 0 to 3 map to !, +, # and $, and any other character passes through unchanged.
    EXPECT_EQ(run.course, c.decoded_course);
    EXPECT_EQ(run.course_name, c.course_name);
    EXPECT_EQ(run.going, c.going);
    // Decoding never changes the slot itself: the going digit stays as delivered.
    EXPECT_EQ(slot.going_code(), c.going_code);
}

INSTANTIATE_TEST_SUITE_P(SlotDecoder, SlotDecoderMaps,
                         ::testing::Values(DecodeCase{U"08", U"0", U"SP", Text(U"札幌"), U"!"},
                                           DecodeCase{U"00", U"1", U"KY", Text(U"京都"), U"+"},
                                           DecodeCase{U"TO", U"2", U"TO", std::nullopt, U"#"},
                                           DecodeCase{U"13", U"3", U"地A", std::nullopt, U"$"},
                                           DecodeCase{U"75", U"?", U"外B", std::nullopt, U"?"},
                                           DecodeCase{U"地A", U"4", U"地A", std::nullopt, U"4"},
                                           DecodeCase{U"外2", U" ", U"外2", std::nullopt, U" "},
                                           DecodeCase{U"85", U"0", U"85", std::nullopt, U"!"}));

}  // namespace
}  // namespace turvane::horsedb
