// The fields of one run slot that the ability recomputation reads, cut from the slot's characters
// as the decoder cuts them (course and going mapped), and the numeric value of such a short field.
//
// The recomputation reads a dozen fields of every run of every horse, so the fields are views into
// the slot's characters rather than copies, and their numbers are read without the general
// reader's string building; the values are the same as base::numeric_value gives. A slot in the
// form the imports write is read straight from its bytes into the facts the rating needs
// (RunFacts), without its characters.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// The numeric value of a field, equal to base::numeric_value for every text: blanks ignored, an
// optional sign, digits and one decimal point read from the start, 0 when no digit comes first.
double field_value_of_any_text(base::TextView text);

namespace detail {
inline constexpr double kTenths[8] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7};
}

// The same, read at once when the field is blanks, digits, at most one point with digits after
// it and blanks, as nearly every field is: a whole number divided by an exact power of ten is the
// correctly rounded value the general reader gives.
inline double field_value(base::TextView text) {
    const std::size_t n = text.size();
    if (n > 8)
        return field_value_of_any_text(text);
    std::size_t i = 0;
    while (i < n && text[i] == U' ')
        ++i;
    if (i < n && text[i] - U'0' >= 10u && text[i] != U'.' && text[i] != U'-' && text[i] != U'+' &&
        text[i] != U'\t' && text[i] != U'\n')
        return 0.0;  // a field that begins with some other character: "----", "****", "中止"
    unsigned digits = 0;
    int decimals = -1;
    for (; i < n; ++i) {
        const char32_t c = text[i];
        if (c - U'0' < 10u) {
            digits = digits * 10 + (c - U'0');
            decimals += decimals >= 0 ? 1 : 0;
        } else if (c == U'.' && decimals < 0) {
            decimals = 0;
        } else if (c != U' ') {
            break;
        }
    }
    if (i < n)
        return field_value_of_any_text(text);  // a sign, a second point, or a letter after digits
    return decimals <= 0 ? static_cast<double>(digits)
                         : static_cast<double>(digits) / detail::kTenths[decimals];
}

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

    bool turf = false;                // surface "*"
    bool dirt = false;                // surface "/"
    bool not_finished = false;        // time of four backslashes
    bool rated_by_class = false;      // a local ("地", "LO") or overseas ("外", "AB") course
    bool left_handed = false;         // "TO", "NI", "CH"
    char32_t class_letter = 0;        // the one-character class, or 0
    std::uint64_t standards_key = 0;  // the date and course for the course data, or 0
    base::TextView race_date;         // the date's characters, where the key is 0

    // Reads a slot in the form the imports write, from its bytes: `course` the characters 1-2,
    // `fields` the 32 bytes of characters 3-34 (date to body weight), `margin` the 4 bytes of
    // characters 45-48, `race_class` the class character (0 when the slot ends before it). The
    // form: those bytes ASCII, the date "YYMM.DD" and the numbers from the distance to the last
    // 600 m in digits (the time may be four backslashes), the margin three digits and a blank, the
    // course one of two characters, of two ASCII characters where it is looked up in the course
    // data. Gives the facts RunFields::from_slot gives for the slot's characters; false for a slot
    // in any other form, which is then read by from_slot.
    static bool from_import_bytes(base::TextView course, std::string_view fields,
                                  std::string_view margin, char32_t race_class, RunFacts& run);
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
