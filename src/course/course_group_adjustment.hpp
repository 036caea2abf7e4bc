// The adjustment by racecourse: the 16 course groups (ten courses, six of them split into two
// seasons) with the average run index each should show on turf and on dirt, the runs of good
// horses that measure a group, the factor target / average per group and surface, and the
// rescaling of the course data rows of the measured months by those factors.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <vector>

#include "base/text_number.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::course {

inline constexpr std::size_t kCourseGroupCount = 16;

// A group of runs: a course in some months, and the average run index it should show.
struct CourseGroup {
    const char32_t* label;  // as the table on Form4 shows it
    const char32_t* course;
    float turf_target;
    float dirt_target;
};

// In the order the table on Form4 lists them.
const std::array<CourseGroup, kCourseGroupCount>& course_groups();

// The group a run of the course in the month (1 to 12) counts towards; nothing for other courses
// and months.
std::optional<std::size_t> course_group(base::TextView course, int month);

// A group with fewer runs than this on a surface keeps its standards.
inline constexpr std::size_t kMinimumGroupRuns = 20;

// One run that measures its group: a top-five finish within a margin of 10 with a run index of 1
// to 1100, by a horse whose overall index rounds to 950..1100, on turf or dirt at a course of a
// group.
struct GroupRun {
    int month_number = 0;  // 12 × year + month of the run's date
    std::size_t group = 0;
    bool turf = false;
    double run_index = 0;
};

// Every such run of the table, in horse and slot order, whatever its date.
std::vector<GroupRun> group_runs(const horsedb::HorseTable& horses);

// The runs of a group on one surface in the measured months and what they make of its standard.
struct GroupMeasure {
    std::size_t runs = 0;
    float index_sum = 0;
    long long average = 0;  // 0 with fewer than 20 runs
    float factor = 1;       // target / average; 1 with fewer than 20 runs
};

struct GroupFactors {
    std::array<GroupMeasure, kCourseGroupCount> turf{};
    std::array<GroupMeasure, kCourseGroupCount> dirt{};
};

// The measures of the runs whose month number lies between first and last.
GroupFactors group_factors(const std::vector<GroupRun>& runs, int first, int last);

// Rescales the rows whose month number lies between first and last by the factors of their
// course's groups (see the .cpp for which season a row takes); a field is rewritten only when a
// factor other than 1 applies to it, in double precision and the field form.
void rescale_rows(CourseDataTable& table, int first, int last, const GroupFactors& factors);

}  // namespace turvane::course
