// The course standards of a run's day and course, looked up in the course data table: the first
// row whose date (positions 1-7) and course (8-9) equal the run's, as a linear search from the top
// finds it, but through an index built once for the whole recomputation.
#pragma once

#include <cstddef>
#include <unordered_map>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// The turf and dirt standards of one row, as numeric values in single precision.
struct CourseStandards {
    float turf = 0.0f;
    float dirt = 0.0f;
};

class CourseStandardIndex {
  public:
    CourseStandardIndex() = default;
    // An index with room for this many rows; they are given by add().
    explicit CourseStandardIndex(std::size_t row_count);

    // The standards of a row; a later row of the same date and course does not replace them.
    void add(base::TextView date, base::TextView course, CourseStandards standards);

    // The standards of the first row of the run's date and course; nothing when no row has them.
    const CourseStandards* find(base::TextView race_date, base::TextView course) const;

  private:
    std::unordered_map<base::Text, CourseStandards> rows_;
};

}  // namespace turvane::horsedb
