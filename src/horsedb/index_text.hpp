// The texts the recomputation writes: the four-character text of a run index value, and the
// cut decimal texts of the counts and indices of the header.
#pragma once

#include <array>
#include <cstddef>
#include <span>

#include "base/text_number.hpp"

namespace turvane::horsedb {

// A four-character field text held in place.
struct FieldText4 {
    std::array<char32_t, 4> chars{U' ', U' ', U' ', U' '};
    base::TextView view() const { return {chars.data(), chars.size()}; }
    friend bool operator==(const FieldText4&, const FieldText4&) = default;
};

FieldText4 field_text4(base::TextView text);

// The output text of a run index value: from the value's signed text (single precision) the four
// characters from its second; when the first of them is not "1", a blank and their first three.
// So 9876.5 gives " 987" and 10123 gives "1012". Below 2000 the cut would read a value of 1425 as
// "1425", an index of the top class, and one below 1000 as " 98." or a short text: there the text
// is the value ÷ 10 cut to a whole number, right-aligned (" 142", "  98").
FieldText4 run_index_text(float x);

// The same text with its numeric value, which the recomputation counts with (0 for "   0").
struct RunIndexText {
    FieldText4 text;
    float value = 0.0f;
};
RunIndexText run_index(float x);

// Writes the last out.size() characters of the decimal text of a whole number (" 8" for 8 into two
// characters, "1012" for 1012 into four); a shorter text is filled with blanks on the left. The
// characters are ASCII: written as characters or as the bytes of the file.
namespace detail {
template <class Char>
void write_last_of_decimal_text(long long value, std::span<Char> out) {
    // The text is a blank or "-" and the digits; only its last characters are wanted.
    const bool negative = value < 0;
    unsigned long long digits = negative ? 0ull - static_cast<unsigned long long>(value)
                                         : static_cast<unsigned long long>(value);
    std::size_t i = out.size();
    do {
        if (i == 0)
            return;
        out[--i] = static_cast<Char>('0' + digits % 10);
        digits /= 10;
    } while (digits != 0);
    if (i == 0)
        return;
    out[--i] = negative ? Char('-') : Char(' ');
    while (i > 0)
        out[--i] = Char(' ');
}
}  // namespace detail

inline void write_last_of_decimal_text(long long value, std::span<char32_t> out) {
    detail::write_last_of_decimal_text(value, out);
}
inline void write_last_of_decimal_text(long long value, std::span<char> out) {
    detail::write_last_of_decimal_text(value, out);
}

// The whole part of a value, rounded down, as base::whole_part gives it; the usual values, not
// negative, are cut without a call.
inline long long whole_part_of(double value) {
    if (value >= 0.0 && value < 9.0e18)
        return static_cast<long long>(value);
    return base::whole_part(value);
}

}  // namespace turvane::horsedb
