#include "horsedb/index_text.hpp"

#include <cmath>

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

// The cut of the rule applied to a signed text.
FieldText4 cut_of_signed_text(TextView signed_text) {
    const Text four = base::mid(signed_text, 2, 4);
    if (!four.empty() && four[0] == U'1')
        return field_text4(four);
    return field_text4(U" " + base::left(four, 3));
}

}  // namespace

FieldText4 field_text4(TextView text) {
    FieldText4 out;
    for (std::size_t i = 0; i < out.chars.size() && i < text.size(); ++i)
        out.chars[i] = text[i];
    return out;
}

FieldText4 run_index_text(float x) {
    const double value = x;
    if (value >= 0.0 && value < 2000.0) {
        FieldText4 out;
        write_last_of_decimal_text(base::whole_part(x / 10.0f), out.chars);
        return out;
    }
    // Indices lie between 2000 and 1000000, where the signed text has four to six whole digits
    // and seven significant ones in all. Its leading digits follow from the value scaled to seven
    // whole digits and rounded as the text is rounded (halves to even); the scaling is exact for
    // a single-precision value. Any other value goes through the text itself.
    if (!(value >= 2000.0 && value < 1000000.0))
        return cut_of_signed_text(base::signed_text(x));
    const double scale = value < 10000.0 ? 1000.0 : (value < 100000.0 ? 100.0 : 10.0);
    const auto seven_digits = static_cast<long long>(std::nearbyint(value * scale));
    if (seven_digits >= 10000000)
        return field_text4(U"1000");  // rounded up to the next power of ten
    const auto first_four = static_cast<int>(seven_digits / 1000);
    FieldText4 out;
    if (first_four / 1000 == 1) {
        for (int i = 3, v = first_four; i >= 0; --i, v /= 10)
            out.chars[static_cast<std::size_t>(i)] = U'0' + static_cast<char32_t>(v % 10);
    } else {
        for (int i = 3, v = first_four / 10; i >= 1; --i, v /= 10)
            out.chars[static_cast<std::size_t>(i)] = U'0' + static_cast<char32_t>(v % 10);
    }
    return out;
}

void write_last_of_decimal_text(long long value, std::span<char32_t> out) {
    // The text is a blank or "-" and the digits; only its last characters are wanted.
    const bool negative = value < 0;
    unsigned long long digits = negative ? 0ull - static_cast<unsigned long long>(value)
                                         : static_cast<unsigned long long>(value);
    std::size_t i = out.size();
    do {
        if (i == 0)
            return;
        out[--i] = U'0' + static_cast<char32_t>(digits % 10);
        digits /= 10;
    } while (digits != 0);
    if (i == 0)
        return;
    out[--i] = negative ? U'-' : U' ';
    while (i > 0)
        out[--i] = U' ';
}

}  // namespace turvane::horsedb
