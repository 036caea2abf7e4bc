// The fields of one run slot that the ability recomputation reads, cut from the slot's characters
// as the decoder cuts them (course and going mapped), and the numeric value of such a short field.
//
// The recomputation reads a dozen fields of every run of every horse, so the fields are views into
// the slot's characters rather than copies, and their numbers are read without the general
// reader's string building; the values are the same as base::numeric_value gives.
#pragma once

#include <array>
#include <cstddef>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// The numeric value of a field, equal to base::numeric_value for every text: blanks ignored, an
// optional sign, digits and one decimal point read from the start, 0 when no digit comes first.
double field_value(base::TextView text);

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

// The fields of one slot the recomputation reads. The views point into the slot's characters,
// which must outlive the fields. A short slot gives short or empty fields.
struct RunFields {
    CourseCodeText course;  // a two-digit provider code mapped as the decoder maps it
    base::TextView race_date;
    base::TextView surface;
    base::TextView distance;
    base::TextView race_time;
    base::TextView weight_carried;
    base::TextView early_position;
    base::TextView finish_position;
    base::TextView field_size;
    base::TextView horse_number;
    base::TextView last3f;
    char32_t going = 0;  // "!", "+", "#", "$", the stored character, or 0 when the slot is short
    base::TextView margin;
    base::TextView race_class;

    // Cuts the fields from the characters of one slot (80 for a whole slot).
    static RunFields from_slot(base::TextView slot);

    bool turf() const { return surface == U"*"; }
    bool dirt() const { return surface == U"/"; }
};

}  // namespace turvane::horsedb
