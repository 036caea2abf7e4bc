// The fields of one run slot that the ability recomputation reads, cut from the slot's characters
// as the decoder cuts them (course and going mapped), and the facts the rating needs of them
// (RunFacts): their numeric values and codes, each worked out once.
#pragma once

#include <array>
#include <cstddef>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// The mapped course code of a run: at most two characters, held in place.
class CourseCodeText {
  public:
    CourseCodeText() = default;
    explicit CourseCodeText(base::TextView code);
    base::TextView view() const { return {chars_.data(), size_}; }

  private:
    std::array<char32_t, 2> chars_{};
    std::size_t size_ = 0;
};

// What the rating of one run reads: the numeric values of its fields and its codes, each worked
// out once, in single precision as the recomputation works.
struct RunFacts {
    CourseCodeText course;  // a two-digit provider code mapped as the decoder maps it
    char32_t going = 0;     // "!", "+", "#", "$", the stored character, or 0 when the slot is short

    struct Values {
        bool dated = false;        // the date's value is not 0
        int month_number = 0;      // year × 12 + month of the date
        double month = 0;          // characters 3-4 of the date
        double month_and_day = 0;  // characters 3-6: "03.1" is 3.1
        float distance = 0;
        float time = 0;         // the time field's own value: 0 without a time
        float time_tenths = 0;  // minutes × 600 + seconds × 10 + tenths
        float weight_carried = 0;
        float early_position = 0;
        float finish_position = 0;
        float field_size = 0;
        float horse_number = 0;
        float last3f = 0;
        float margin = 0;
    } values;

    bool turf = false;            // surface "*"
    bool dirt = false;            // surface "/"
    bool not_finished = false;    // time of four backslashes
    bool rated_by_class = false;  // a local ("地", "LO") or overseas ("外", "AB") course
    bool left_handed = false;     // "TO", "NI", "CH"
    char32_t class_letter = 0;    // the one-character class, or 0
    base::TextView race_date;     // the date's characters, to find the day's course data
};

// The fields of one slot the recomputation reads, cut as the decoder cuts them, and their facts.
// The views point into the slot's characters, which must outlive the fields. A short slot gives
// short or empty fields, whose values are 0.
struct RunFields : RunFacts {
    base::TextView surface;
    base::TextView distance;
    base::TextView race_time;
    base::TextView weight_carried;
    base::TextView early_position;
    base::TextView finish_position;
    base::TextView field_size;
    base::TextView horse_number;
    base::TextView last3f;
    base::TextView margin;
    base::TextView race_class;

    // Cuts the fields from the characters of one slot (80 for a whole slot) and reads them.
    static RunFields from_slot(base::TextView slot);
};

}  // namespace turvane::horsedb
