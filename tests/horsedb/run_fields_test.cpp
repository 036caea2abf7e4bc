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

TEST(FieldValue, ReadsAsTheGeneralReaderDoes) {
    const std::vector<Text> texts{
        U"",
        U" ",
        U"987",
        U" 987 ",
        U"0912.27",
        U"03.1",
        U"----",
        U"****",
        U"中止  ",
        U"\\\\\\\\",
        U"-12",
        U"+5",
        U"- 5",
        U"1 2",
        U".5",
        U"5.",
        U"1.2.3",
        U"-0",
        U"-",
        U"+-5",
        U"00.00",
        U" 58.27",
        U"60",
        U"\t7\n",
        U"9.9e3",
        U"１２",
        U"0000.00",
        U"???????",
        U"2410.05",
        U"0000001",
        U"12345678901234567",
        U"0.00000000000000001",
    };
    for (const Text& text : texts) {
        SCOPED_TRACE(base::to_utf8(text));
        const double expected = base::numeric_value(text);
        const double got = field_value(text);
        EXPECT_EQ(got, expected);
        EXPECT_EQ(std::signbit(got), std::signbit(expected));
    }
}

TEST(FieldValue, AgreesWithTheGeneralReaderOnRandomFields) {
    std::mt19937 random(7);
    const std::u32string alphabet = U"0123456789.  -+*?$中";
    for (int n = 0; n < 20000; ++n) {
        Text text;
        const int length = static_cast<int>(random() % 8);
        for (int i = 0; i < length; ++i)
            text += alphabet[random() % alphabet.size()];
        ASSERT_EQ(field_value(text), base::numeric_value(text)) << base::to_utf8(text);
    }
}

// The recomputation cuts its fields where the decoder does and maps course and going alike.
TEST(RunFields, CutAndMapLikeTheDecoder) {
    struct Case {
        Text course;
        Text going_code;
    };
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
    const auto value = [](base::TextView t) { return base::numeric_value(t); };
    const auto single = [&value](base::TextView t) { return static_cast<float>(value(t)); };
    EXPECT_EQ(v.dated, decoded.dated());
    if (decoded.dated()) {
        EXPECT_EQ(v.month_number,
                  base::round_half_even(value(base::mid(decoded.race_date, 1, 2)) * 12 +
                                        value(base::mid(decoded.race_date, 3, 2))));
        EXPECT_EQ(v.month, value(base::mid(decoded.race_date, 3, 2)));
        EXPECT_EQ(v.month_and_day, value(base::mid(decoded.race_date, 3, 4)));
    }
    EXPECT_EQ(v.distance, single(decoded.distance));
    EXPECT_EQ(v.time, single(decoded.race_time));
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

// Slots as the imports write them are read digit by digit at their places; any other slot field
// by field. Both give what the general reader gives.
TEST(RunFields, ValuesAsTheReaderReadsThem) {
    expect_values_read_as_the_reader_reads(SlotFields{}.text());
    expect_values_read_as_the_reader_reads(RunSlot::empty().text);
    expect_values_read_as_the_reader_reads(RunSlot::removed().text);
    std::mt19937 random(5);
    const std::u32string alphabet = U"0123456789000000000  .-+*\\中";
    for (int n = 0; n < 5000; ++n) {
        Text slot = SlotFields{}.text();
        // Change a few characters of the date and the numeric fields.
        const int changes = static_cast<int>(random() % 4);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % 2 == 0 ? 2 + random() % 28 : 44 + random() % 4;
            slot[at] = alphabet[random() % alphabet.size()];
        }
        expect_values_read_as_the_reader_reads(slot);
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST(RunFields, ShortSlotGivesShortFields) {
    const Text slot = U"TO2410.05*16134";
    const RunFields run = RunFields::from_slot(slot);
    EXPECT_EQ(run.distance, U"16");
    EXPECT_EQ(run.race_time, U"134");
    EXPECT_TRUE(run.weight_carried.empty());
    EXPECT_TRUE(run.margin.empty());
    EXPECT_EQ(run.going, 0u);
}

// A slot in the form the imports write is read from its bytes to the facts its characters give;
// any other slot is refused, to be read from its characters. Slots of that form with random
// changes in the fields read: other digits, blanks, signs, backslashes, double-byte and
// half-width characters, courses of every kind.
TEST(RunFacts, ImportBytesGiveTheFactsOfTheCharacters) {
    std::mt19937 random(23);
    const std::u32string alphabet = U"0123456789000000 .-+*/\\\\中ｱ";
    const std::vector<Text> courses{U"TO",  U"NI", U"CH", U"05",   U"61", U"地A",
                                    U"外B", U"LO", U"AB", U"中山", U"5 ", U"ｱB"};
    const std::vector<Text> classes{U"A", U"B", U"C", U"0", U"S", U"中", U"ｱ", U" "};
    const std::vector<Text> dates{U"2410.05", U"0000.05", U"0000.00", U"2400.05",
                                  U"0003.14", U"0003.15", U"9912.31", U"2407.01"};
    int read_from_bytes = 0;
    for (int n = 0; n < 20000; ++n) {
        SlotFields fields;
        fields.course = courses[random() % courses.size()];
        fields.race_class = classes[random() % classes.size()];
        fields.race_date = dates[random() % dates.size()];
        if (random() % 4 == 0)
            fields.race_time = U"\\\\";
        Text slot = fields.text();
        const int changes = static_cast<int>(random() % 3);
        for (int k = 0; k < changes; ++k) {
            const std::size_t at = random() % 2 == 0 ? 2 + random() % 32 : 44 + random() % 4;
            slot[at] = alphabet[random() % alphabet.size()];
        }
        if (random() % 20 == 0)
            slot.resize(48 + random() % 8);  // ends before the class
        SCOPED_TRACE(base::to_utf8(slot));

        const std::string fields_bytes = base::encode_cp932(base::mid(slot, 3, 32));
        const std::string margin_bytes = base::encode_cp932(base::mid(slot, 45, 4));
        const Text race_class = base::mid(slot, 56, 1);
        if (!race_class.empty() && race_class[0] >= 0x80)
            continue;  // the record's reader decodes such a slot
        RunFacts from_bytes;
        if (!RunFacts::from_import_bytes(base::left(slot, 2), fields_bytes, margin_bytes,
                                         race_class.empty() ? 0 : race_class[0], from_bytes))
            continue;
        ++read_from_bytes;
        const RunFields run = RunFields::from_slot(slot);
        EXPECT_EQ(from_bytes.course.view(), run.course.view());
        EXPECT_EQ(from_bytes.going, run.going);
        const RunFacts::Values& a = from_bytes.values;
        const RunFacts::Values& b = run.values;
        EXPECT_EQ(a.dated, b.dated);
        if (b.dated) {
            EXPECT_EQ(a.month_number, b.month_number);
            EXPECT_EQ(a.month, b.month);
            EXPECT_EQ(a.month_and_day, b.month_and_day);
        }
        EXPECT_EQ(a.distance, b.distance);
        EXPECT_EQ(a.time, b.time);
        EXPECT_EQ(a.time_tenths, b.time_tenths);
        EXPECT_EQ(a.weight_carried, b.weight_carried);
        EXPECT_EQ(a.early_position, b.early_position);
        EXPECT_EQ(a.finish_position, b.finish_position);
        EXPECT_EQ(a.field_size, b.field_size);
        EXPECT_EQ(a.horse_number, b.horse_number);
        EXPECT_EQ(a.last3f, b.last3f);
        EXPECT_EQ(a.margin, b.margin);
        EXPECT_EQ(from_bytes.turf, run.turf);
        EXPECT_EQ(from_bytes.dirt, run.dirt);
        EXPECT_EQ(from_bytes.not_finished, run.not_finished);
        EXPECT_EQ(from_bytes.rated_by_class, run.rated_by_class);
        EXPECT_EQ(from_bytes.left_handed, run.left_handed);
        EXPECT_EQ(from_bytes.class_letter, run.class_letter);
        if (!run.rated_by_class) {
            EXPECT_EQ(from_bytes.standards_key, run.standards_key);
        }
        if (::testing::Test::HasFailure())
            break;
    }
    // Most slots keep the form; the test is not passed by refusing them all.
    EXPECT_GT(read_from_bytes, 5000);
}

}  // namespace
}  // namespace turvane::horsedb
