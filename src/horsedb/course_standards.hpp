// The course standards of a run's day and course, looked up in the course data table: the first
// row whose date (positions 1-7) and course (8-9) equal the run's, as a linear search from the top
// finds it, but through an index built once for the whole recomputation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// The turf and dirt standards of one row, as numeric values in single precision.
struct CourseStandards {
    float turf = 0.0f;
    float dirt = 0.0f;
};

// A run's date and course packed into one number for the lookup: seven ASCII date characters and
// two ASCII course characters, 0 when they are not such characters. Equal keys are equal texts.
std::uint64_t standards_key_of(base::TextView race_date, base::TextView course);

// The same for a date given as its bytes: each ASCII byte is the character of the same code.
inline std::uint64_t standards_key_of(std::string_view race_date, base::TextView course) {
    if (race_date.size() != 7 || course.size() != 2)
        return 0;
    std::uint64_t key = 1;
    char32_t any = 0;
    for (const char c : race_date) {
        key = key << 7 | (static_cast<unsigned char>(c) & 0x7Fu);
        any |= static_cast<unsigned char>(c);
    }
    for (const char32_t c : course) {
        key = key << 7 | (c & 0x7Fu);
        any |= c;
    }
    return any < 0x80 ? key : 0;
}

class CourseStandardIndex {
  public:
    CourseStandardIndex() = default;
    // An index with room for this many rows; they are given by add().
    explicit CourseStandardIndex(std::size_t row_count);

    // The standards of a row; a later row of the same date and course does not replace them.
    void add(base::TextView date, base::TextView course, CourseStandards standards);

    // The standards of the first row of the run's date and course; nothing when no row has them.
    const CourseStandards* find(base::TextView race_date, base::TextView course) const;
    // The same for a key that is not 0.
    const CourseStandards* find(std::uint64_t key) const { return find_packed(key); }

  private:
    struct Slot {
        std::uint64_t key = 0;  // 0: free
        CourseStandards standards;
    };
    const CourseStandards* find_packed(std::uint64_t key) const;

    // Keys of seven ASCII date characters and two ASCII course characters are packed into one
    // number; every other key is kept as its text.
    std::vector<Slot> packed_;
    std::uint64_t mask_ = 0;
    int shift_ = 64;
    std::unordered_map<base::Text, CourseStandards> other_;
};

}  // namespace turvane::horsedb
