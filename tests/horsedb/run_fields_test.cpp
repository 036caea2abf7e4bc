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
