/*
 * Checks that standard_chart_data takes one course's rows, orders them by date into turf and dirt
 * series and drops zero values, and that its before series hold only days whose value differs from
 * a second table.
 */
#include "course/standard_chart_data.hpp"

#include <gtest/gtest.h>

namespace turvane::course {
namespace {

CourseDataTable table_of(std::initializer_list<const char32_t*> rows) {
    CourseDataTable table;
    for (const char32_t* row : rows) {
        EXPECT_TRUE(table.append(CourseDataRow{row}));
    }
    return table;
}

TEST(StandardChartData, TheCoursesDaysByDateEachSurfaceWithoutItsEmptyDays) {
    // The NA row is another course; 0911.28 has no dirt value and 1001.05 no turf value, so each
    // surface keeps two days, oldest first.
    const CourseDataTable table = table_of({U"0912.05TO 58.20 60.10", U"0912.05NA 57.00 59.00",
                                            U"0911.28TO 58.00 00.00", U"1001.05TO 00.00 61.00"});
    const StandardChartData data = standard_chart_data(table, CourseDataTable(), U"TO");
    ASSERT_EQ(data.turf.size(), 2u);
    EXPECT_EQ(data.turf[0].date, (base::CalendarDate{2009, 11, 28}));
    EXPECT_EQ(data.turf[1].value, 58.2);
    ASSERT_EQ(data.dirt.size(), 2u);
    EXPECT_EQ(data.dirt[1].date, (base::CalendarDate{2010, 1, 5}));
    EXPECT_TRUE(data.turf_before.empty());
    EXPECT_TRUE(data.dirt_before.empty());
}

TEST(StandardChartData, TheDaysTheAdjustmentChangedKeepTheirValueBefore) {
    const CourseDataTable now =
        table_of({U"0911.28TO 58.52 60.00", U"0912.05TO 58.20 59.64", U"0912.05NA 57.51 59.00"});
    // Only 0911.28 turf (58.52 now, 58.00 before) and 0912.05 dirt (59.64 now, 60.10 before)
    // changed; 0910.01 exists only before and adds nothing.
    const CourseDataTable before = table_of({U"0911.28TO 58.00 60.00", U"0912.05TO 58.20 60.10",
                                             U"0912.05NA 57.00 59.00", U"0910.01TO 55.00 55.00"});
    const StandardChartData data = standard_chart_data(now, before, U"TO");
    ASSERT_EQ(data.turf_before.size(), 1u);
    EXPECT_EQ(data.turf_before[0].date, (base::CalendarDate{2009, 11, 28}));
    EXPECT_EQ(data.turf_before[0].value, 58.0);
    ASSERT_EQ(data.dirt_before.size(), 1u);
    EXPECT_EQ(data.dirt_before[0].value, 60.1);
}

}  // namespace
}  // namespace turvane::course
