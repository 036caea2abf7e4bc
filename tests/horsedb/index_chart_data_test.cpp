/*
 * Checks index_chart_data, which takes a horse record and gives its trimmed name, its overall
 * index when the header has one, and its rated runs split into a turf list and a dirt list, oldest
 * first. The fixtures start from blank text and empty slots and set only the fields the chart
 * reads.
 */
#include "horsedb/index_chart_data.hpp"

#include <gtest/gtest.h>

namespace turvane::horsedb {
namespace {

using base::Text;

// A slot with the fields the chart reads; the rest as an import leaves them.
RunSlot run(Text course, Text date, Text surface, Text index, Text short_name) {
    // Every field not set here keeps the empty slot's question marks.
    RunSlot slot = RunSlot::empty();
    slot.set_course(course);
    slot.set_race_date(date);
    slot.set_surface(surface);
    slot.set_finish_position(U"03");
    slot.set_run_index(index);
    slot.set_race_short_name(short_name);
    return slot;
}

HorseRecord record(Text header_counts, Text indices) {
    HorseRecord r{base::blanks(kHorseRecordLength)};
    r.set_counts(header_counts);
    r.set_horse_name(U"アレナリア  ");
    r.set_indices(indices);
    for (int i = 1; i <= kSlotCount; ++i) {
        // Every slot is reset to empty, so only the slots a test sets afterwards hold runs.
        r.set_slot(i, RunSlot::empty());
    }
    return r;
}

TEST(IndexChartData, RatedRunsByDateTurfAndDirtApartTheRestLeftOut) {
    HorseRecord r = record(U" 5* 3/ 2", U"1008 1012  987 ");
    r.set_slot(1, run(U"TO", U"0911.29", U"*", U"1012", U"ジャパン"));
    r.set_slot(2, run(U"NA", U"0910.10", U"/", U" 987", U"＊＊＊＊"));
    r.set_slot(3, run(U"KY", U"0909.05", U"*", U"----", U"キョウ"));
    r.set_slot(4, run(U"NA", U"0908.01", U"\\", U"1001", U"ショウ"));
    r.set_slot(5, run(U"HA", U"0907.01", U"*", U"中止  ", U"ハンシ"));
    r.set_slot(6, run(U"地1", U"0906.01", U"/", U" 950", U"チホウ"));
    r.set_slot(7, run(U"SP", U"0905.01", U"*", U"0000", U"サッポ"));
    r.set_slot(8, run(U"FK", U"0904.01", U"*", U" 990", U"フクシ"));

    // Runs with the indices ----, 中止 and 0000 are left out, and so is slot 4, whose surface is
    // neither * nor /. FK 0904.01 and TO 0911.29 remain on turf, and 地1 0906.01 and NA 0910.10
    // remain on dirt. Each list is sorted by date, so 0904.01 reads as 2009-04-01 and comes first.
    const IndexChartData data = index_chart_data(r);
    EXPECT_EQ(data.name, U"アレナリア");
    ASSERT_EQ(data.overall_index, 1008);
    ASSERT_EQ(data.turf.size(), 2u);
    EXPECT_EQ(data.turf[0].date, (base::CalendarDate{2009, 4, 1}));  // oldest first
    EXPECT_EQ(data.turf[0].index, 990);
    EXPECT_EQ(data.turf[1].race_name, U"ジャパン");
    EXPECT_EQ(data.turf[1].course, U"TO");
    ASSERT_EQ(data.dirt.size(), 2u);
    EXPECT_EQ(data.dirt[0].course, U"地A");
    EXPECT_EQ(data.dirt[1].index, 987);
    EXPECT_EQ(data.dirt[1].race_name, U"");  // a race without a short name
}

TEST(IndexChartData, AProvisionalHeaderHasNoOverallIndex) {
    HorseRecord r = record(U"--------", U"***************");
    r.set_slot(1, run(U"TO", U"0911.29", U"*", U"****", U"ジャパン"));
    const IndexChartData data = index_chart_data(r);
    EXPECT_FALSE(data.overall_index);
    EXPECT_TRUE(data.turf.empty());
    // A computed header whose overall index is zero gives no overall index either.
    EXPECT_FALSE(index_chart_data(record(U" 0* 0/ 0", U"   0    0    0 ")).overall_index);
}

}  // namespace
}  // namespace turvane::horsedb
