// The time-series adjustment: finding the races of the last three course data years in which
// many good horses ran far above (or below) their own turf or dirt index, and nudging the course
// data rows of those days by a small fixed percentage.
//
// A pass collects the deviating runs as entries, sorts each year's entries by race, records a race
// at every tenth pair of equal neighbouring entries and corrects the rows of the recorded races'
// days. The lists grow as needed; the program stops a cycle itself once it records more than 50.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text_number.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::course {

// The limits of a pass, in index points: a run deviates upward by 18 or more, downward by 12 or
// more.
inline constexpr int kUpwardLimit = 18;
inline constexpr int kDownwardLimit = -12;
// A run counts only with a run index above this.
inline constexpr long long kLowestCountedRunIndex = 969;
// A race is recorded at every this many pairs of equal neighbouring entries.
inline constexpr int kPairsPerRecord = 10;
// A cycle that records more than this many races stops the adjustment.
inline constexpr std::size_t kMostRecorded = 50;

// The overall index a horse needs to count: whole part of 950 + 0.0025 × the number of horses
// above 5000 horses, else 960 (4000 → 960, 8000 → 970, 12000 → 980).
int overall_index_threshold(std::size_t horse_count);

// A deviating run: the horse's name (1-12), the slot's characters 1-19 (course, date, surface,
// distance, time, weight: 13-31), the run index (32-35), the finishing position (36-37) and the
// slot's characters 35-48 (rival and margin: 38-51).
struct DeviationEntry {
    base::Text text;

    // The race: course, date and surface (13-22).
    base::Text key() const { return base::mid(text, 13, 10); }
};

// The runs of the horses at or above the threshold with five runs or more that deviate by the
// limit (upward for a positive one, downward for a negative one) from the horse's index on the
// run's surface: placed 10th or better within a margin of 9, with a run index above 969, in
// the newest course data year or the two before it.
std::vector<DeviationEntry> deviating_runs(const horsedb::HorseTable& horses,
                                           base::TextView newest_year, int threshold, int limit);

// Sorts the entries of each of the three years by race and appends to `recorded` the races that
// reach every tenth pair of equal neighbours (the count runs on across races of a year), newest
// year first; a race is not recorded twice in a row.
void record_deviating_races(const std::vector<DeviationEntry>& entries, base::TextView newest_year,
                            std::vector<DeviationEntry>& recorded);

// Multiplies, for each recorded race, the turf or dirt standard of the rows of its day and course
// by 1 − limit / 2000 in single precision (0.991 upward, 1.006 downward).
void correct_recorded_days(CourseDataTable& table, const std::vector<DeviationEntry>& recorded,
                           int limit);

}  // namespace turvane::course
