/*
 * Checks that RunFields::from_slot, the field reader the recomputation uses, cuts a run slot's
 * text into the same fields as JOCODE2, the full slot decoder, and maps course and going codes the
 * same way. One test compares the text fields over a table of course and going codes. Another
 * compares every numeric value against base::numeric_value applied to the decoded field, first for
 * three fixed slots and then for 5000 randomly altered ones. A last test checks that a slot
 * shorter than the layout gives short or empty fields. SlotFields from the recompute fixtures
 * builds each slot text.
 */
#include "horsedb/run_fields.hpp"

#include "base/cp932.hpp"

#include <gtest/gtest.h>

#include <random>

#include "horsedb/horse_record.hpp"
#include "recompute_fixtures.hpp"

namespace turvane::horsedb {
namespace {

using base::Text;
using test_fixtures::SlotFields;

// The recomputation cuts its fields where the decoder does and maps course and going alike.
TEST(RunFields, CutAndMapLikeTheDecoder) {
    // Each case sets only the course and going code, so every other field keeps its SlotFields
    // default and its comparison checks only the cut at fixed positions.
    struct Case {
        Text course;
        Text going_code;
    };
    // The codes mix letter pairs, digit pairs, pairs with a leading wide character, pairs with a
    // blank, and going codes outside "0"-"3", so known and unknown codes alike must map as the
    // decoder maps them.
    const std::vector<Case> cases{
        {U"TO", U"0"},  {U"04", U"1"}, {U"08", U"2"}, {U"12", U"3"}, {U"45", U"?"},
        {U"61", U"2"},  {U"70", U"1"}, {U"95", U"0"}, {U"85", U"1"}, {U"地B", U"3"},
        {U"外A", U"#"}, {U"LO", U"$"}, {U"AB", U"0"}, {U"5 ", U"1"}, {U" 9", U"1"},
    };
    for (const Case& c : cases) {
        SlotFields fields;
        fields.course = c.course;
        fields.going_code = c.going_code;
        const Text slot = fields.text();
        SCOPED_TRACE(base::to_utf8(slot));
        const DecodedRun decoded = JOCODE2(RunSlot{slot});
        const RunFields run = RunFields::from_slot(slot);
        // Course is compared through its view and going as a one-character text, because that is
        // the form the decoder gives both in.
        EXPECT_EQ(run.course.view(), decoded.course);
        EXPECT_EQ(Text(1, run.going), decoded.going);
        EXPECT_EQ(run.race_date, decoded.race_date);
        EXPECT_EQ(run.surface, decoded.surface);
        EXPECT_EQ(run.distance, decoded.distance);
        EXPECT_EQ(run.race_time, decoded.race_time);
        EXPECT_EQ(run.weight_carried, decoded.weight_carried);
        EXPECT_EQ(run.early_position, decoded.early_position);
        EXPECT_EQ(run.finish_position, decoded.finish_position);
        EXPECT_EQ(run.field_size, decoded.field_size);
        EXPECT_EQ(run.horse_number, decoded.horse_number);
        EXPECT_EQ(run.last3f, decoded.last3f);
        EXPECT_EQ(run.margin, decoded.margin);
        EXPECT_EQ(run.race_class, decoded.race_class);
    }
}

// The values as the general reader gives them, field by field of the decoded slot.
void expect_values_read_as_the_reader_reads(const Text& slot) {
    SCOPED_TRACE(base::to_utf8(slot));
    const DecodedRun decoded = JOCODE2(RunSlot{slot});
    const RunFields::Values v = RunFields::from_slot(slot).values;
    // value is the general reader; single narrows its result to float, so each expectation is the
    // float that the reader's value becomes.
    const auto value = [](base::TextView t) { return base::numeric_value(t); };
    const auto single = [&value](base::TextView t) { return static_cast<float>(value(t)); };
    // Date-derived values are compared only for dated runs; for undated ones this test expects
    // nothing of them.
    EXPECT_EQ(v.dated, decoded.dated());
    if (decoded.dated()) {
        // The month number is year × 12 + month, read from characters 1-2 and 3-4 of the date:
        // "2410.05" gives 24 × 12 + 10 = 298, and month_and_day reads "10.0" as 10.
        EXPECT_EQ(v.month_number,
                  base::round_half_even(value(base::mid(decoded.race_date, 1, 2)) * 12 +
                                        value(base::mid(decoded.race_date, 3, 2))));
        EXPECT_EQ(v.month, value(base::mid(decoded.race_date, 3, 2)));
        EXPECT_EQ(v.month_and_day, value(base::mid(decoded.race_date, 3, 4)));
    }
    EXPECT_EQ(v.distance, single(decoded.distance));
    EXPECT_EQ(v.time, single(decoded.race_time));
    // The race time is minutes, seconds and tenths: "1345" gives 1 × 600 + 34 × 10 + 5 = 945
    // tenths.
    EXPECT_EQ(v.time_tenths, single(base::mid(decoded.race_time, 1, 1)) * 600.0f +
                                 single(base::mid(decoded.race_time, 2, 2)) * 10.0f +
                                 single(base::mid(decoded.race_time, 4, 1)));
    EXPECT_EQ(v.weight_carried, single(decoded.weight_carried));
    EXPECT_EQ(v.early_position, single(decoded.early_position));
    EXPECT_EQ(v.finish_position, single(decoded.finish_position));
    EXPECT_EQ(v.field_size, single(decoded.field_size));
    EXPECT_EQ(v.horse_number, single(decoded.horse_number));
    EXPECT_EQ(v.last3f, single(decoded.last3f));
    EXPECT_EQ(v.margin, single(decoded.margin));
}

// Slots as the imports write them and slots with odd characters in their numbers: every value is
// what the general reader gives for the decoded field.
TEST(RunFields, ValuesAsTheReaderReadsThem) {
    // The default fixture slot, the empty slot and the removed slot are checked before the random
    // ones.
    expect_values_read_as_the_reader_reads(SlotFields{}.text());
    expect_values_read_as_the_reader_reads(RunSlot::empty().text);
    expect_values_read_as_the_reader_reads(RunSlot::removed().text);
    // A fixed seed makes every failing slot repeat on the next run.
    std::mt19937 random(5);
    // The alphabet leans towards '0' and adds blanks, signs, a point, '*', a backslash and a wide
    // character, so numbers come out partly blank, signed or unreadable.
    const std::u32string alphabet = U"0123456789000000000  .-+*\\中";
    for (int n = 0; n < 5000; ++n) {
        Text slot = SlotFields{}.text();
        // Change a few characters of the date and the numeric fields.
        const int changes = static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) {
            // Changes fall at 0-based indices 2-29 or 44-47, each range with even odds, and zero
            // to three changes are made per slot.
            const std::size_t at = random() % 2 == 0 ? 2 + random() % 28 : 44 + random() % 4;
            slot[at] = alphabet[random() % alphabet.size()];
        }
        expect_values_read_as_the_reader_reads(slot);
        // The loop stops at the first failing slot, so one fault does not repeat across thousands
        // of slots.
        if (::testing::Test::HasFailure())
            break;
    }
}

// The slot ends inside the race time: "TO", "2410.05", "*", "16", then only "134". Fields past the
// end come back empty, and the missing going code reads as 0 rather than a character.
TEST(RunFields, ShortSlotGivesShortFields) {
    const Text slot = U"TO2410.05*16134";
    const RunFields run = RunFields::from_slot(slot);
    EXPECT_EQ(run.distance, U"16");
    EXPECT_EQ(run.race_time, U"134");
    EXPECT_TRUE(run.weight_carried.empty());
    EXPECT_TRUE(run.margin.empty());
    EXPECT_EQ(run.going, 0u);
}

}  // namespace
}  // namespace turvane::horsedb
