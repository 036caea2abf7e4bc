// The computation of one course data row from the horse database: which horses and runs count
// (the ability index windows, the distance and time limits), the runs collected for a meeting day
// and course, the pace value of a run and the turf and dirt averages that make the row.
//
// The runs of every day and course are collected in one pass over the horses (MeetingRunIndex),
// giving for each entry exactly the runs, in horse order, that scanning every horse for that
// entry would give: for each horse, the first usable slot of the entry's date and course that is
// reached before an undated slot or one older than the entry's date.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_number.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::course {

// A horse counts when its overall index, rounded, lies in this window.
inline constexpr long long kOverallIndexLow = 950;
inline constexpr long long kOverallIndexHigh = 1100;
// A run is collected when the horse's index for the run's surface lies in this window.
inline constexpr double kSurfaceIndexLow = 930;
inline constexpr double kSurfaceIndexHigh = 1020;
// An entry with fewer runs than this gives no row.
inline constexpr std::size_t kMinimumRunsForRow = 10;
// A progress mark for every this many runs collected.
inline constexpr std::size_t kRunsPerMark = 10;

// The length of a collected run: the slot's first 19 characters and the 4-character index.
inline constexpr std::size_t kSlotHeadLength = 19;
inline constexpr std::size_t kCollectedRunLength = kSlotHeadLength + 4;

// Val of the overall index field, rounded halves to even, lies in 950..1100.
bool overall_index_counts(base::TextView overall_index);
// Val of the surface index field lies in 930..1020.
bool surface_index_counts(base::TextView surface_index);

// A slot's first 19 characters pass the distance and time limits: a distance of 12 to 24 on turf,
// 12 to 20 on dirt, at least 12 on any other surface; the first two characters of the time read 5
// to 40.
bool run_within_limits(base::TextView slot_head);

// The distance in hundreds of metres as the pace compares it: L / 1.02 below 14, else
// 14 + (L − 14) × 1.04^(L / 10).
float adjusted_distance(float distance);

// One run collected for a day and course: the slot's first 19 characters and the horse's index
// for the run's surface.
struct CollectedRun {
    base::Text text;  // 23 characters

    bool turf() const { return base::mid(text, 10, 1) == U"*"; }
    bool dirt() const { return base::mid(text, 10, 1) == U"/"; }
};

// The pace value of a run, tenths / adjusted distance × index / 1000 in single precision; nothing
// when the distance or the time reads 0.
std::optional<float> pace_value(const CollectedRun& run);

// The averages of the collected runs' pace values by surface (0 for a surface without runs).
struct SurfaceStandards {
    float turf = 0.0f;
    float dirt = 0.0f;
    std::size_t turf_runs = 0;
    std::size_t dirt_runs = 0;
};
SurfaceStandards average_standards(const std::vector<CollectedRun>& runs);

// The row of a day and course: the date, the course and the two standards as value fields.
CourseDataRow standard_row(base::TextView date, base::TextView course,
                           const SurfaceStandards& standards);

// Whether an entry is left out of the computation: dated today or later, without a course, or on
// a day number above 31.
bool entry_skipped(base::TextView entry, double today_value);

// The collected runs of the meeting days and courses in the horse table, built in one pass.
class MeetingRunIndex {
  public:
    // Every day and course.
    explicit MeetingRunIndex(const horsedb::HorseTable& horses);
    // Only the days and courses of these entries (their first nine characters); any other entry
    // has no runs.
    MeetingRunIndex(const horsedb::HorseTable& horses, const std::vector<base::Text>& entries);

    // The runs of the entry's day and course (its nine characters), in horse order.
    const std::vector<CollectedRun>& runs(base::TextView entry) const;

    // The number of days and courses that have runs.
    std::size_t key_count() const;

  private:
    void collect(const horsedb::HorseTable& horses, bool every_key);

    // The runs by day and course: the nine characters of an entry.
    std::unordered_map<base::Text, std::vector<CollectedRun>> runs_;
};

}  // namespace turvane::course
