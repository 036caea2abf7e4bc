#include "course/time_series_adjustment.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace turvane::course {
namespace {

using base::Text;

TEST(TimeSeries, ThresholdRisesWithTheHorseCount) {
    const std::pair<std::size_t, int> cases[] = {
        {4000, 960}, {5000, 960}, {5001, 962}, {8000, 970}, {12000, 980},
    };
    for (const auto& [horses, threshold] : cases) {
        EXPECT_EQ(overall_index_threshold(horses), threshold) << horses;
    }
}

// n entries of the race: course, date and surface make its key.
void add_race(std::vector<DeviationEntry>& entries, const Text& course_date_surface, int n) {
    for (int i = 0; i < n; ++i) {
        entries.push_back({Text(12, U'ア') + course_date_surface + Text(29, U' ')});
    }
}

std::vector<Text> keys(const std::vector<DeviationEntry>& recorded) {
    std::vector<Text> out;
    for (const DeviationEntry& entry : recorded) {
        out.push_back(entry.key());
    }
    return out;
}

TEST(TimeSeries, EveryTenthEqualPairRecordsItsRaceAndTheCountRunsOnAcrossRaces) {
    std::vector<DeviationEntry> entries;
    add_race(entries, U"TO0911.01*", 6);   // five pairs, after NA's five: the count reaches ten
    add_race(entries, U"KY0811.01*", 11);  // ten pairs, a year back
    add_race(entries, U"NA0911.02/", 6);   // five pairs
    add_race(entries, U"HA0911.03*", 21);  // twenty pairs, recorded once
    add_race(entries, U"TO0611.01*", 11);  // three years back: dropped
    add_race(entries, U"TO1001.01*", 11);  // after the newest year: dropped
    std::vector<DeviationEntry> recorded;
    record_deviating_races(entries, U"09", recorded);
    // Sorted by key within the year: HA, NA, TO; the newest year first.
    EXPECT_EQ(keys(recorded), (std::vector<Text>{U"HA0911.03*", U"TO0911.01*", U"KY0811.01*"}));
}

TEST(TimeSeries, RecordedRacesCorrectTheirDaysStandard) {
    CourseDataTable table;
    for (const char32_t* row :
         {U"0911.01TO 58.00 60.00", U"0911.01KY 57.00 61.00", U"0911.02TO 58.00 60.00"}) {
        table.rows().push_back(CourseDataRow{row});
    }
    std::vector<DeviationEntry> recorded;
    add_race(recorded, U"TO0911.01*", 1);
    add_race(recorded, U"KY0911.01/", 1);
    correct_recorded_days(table, recorded, kUpwardLimit);
    EXPECT_EQ(table.row(1).text, U"0911.01TO 57.47 60.00");
    EXPECT_EQ(table.row(2).text, U"0911.01KY 57.00 60.45");
    EXPECT_EQ(table.row(3).text, U"0911.02TO 58.00 60.00");
    correct_recorded_days(table, recorded, kDownwardLimit);
    EXPECT_EQ(table.row(1).text, U"0911.01TO 57.81 60.00");
}

}  // namespace
}  // namespace turvane::course
