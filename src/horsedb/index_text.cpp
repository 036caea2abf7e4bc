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

// A value from 0 to 2^52 rounded to a whole number, halves to the even neighbour: adding 2^52
// leaves no room for a fraction, so the sum is rounded as the processor rounds (to the nearest,
// halves to even), as the decimal text is.
long long round_to_even(double value) {
    constexpr double kNoFraction = 4503599627370496.0;  // 2^52
    return static_cast<long long>((value + kNoFraction) - kNoFraction);
}

}  // namespace

FieldText4 field_text4(TextView text) {
    FieldText4 out;
    for (std::size_t i = 0; i < out.chars.size() && i < text.size(); ++i)
        out.chars[i] = text[i];
    return out;
}

FieldText4 run_index_text(float x) {
    return run_index(x).text;
}

RunIndexText run_index(float x) {
    const double value = x;
    if (value >= 0.0 && value < 2000.0) {
        // Not negative: the whole part is the value cut towards zero.
        const auto tenth = static_cast<long long>(x / 10.0f);
        RunIndexText out;
        write_last_of_decimal_text(tenth, out.text.chars);
        out.value = static_cast<float>(tenth);
        return out;
    }
    // Indices lie between 2000 and 1000000, where the signed text has four to six whole digits
    // and seven significant ones in all. Its leading digits follow from the value scaled to seven
    // whole digits and rounded as the text is rounded (halves to even); the scaling is exact for
    // a single-precision value. Any other value goes through the text itself.
    if (!(value >= 2000.0 && value < 1000000.0)) {
        const FieldText4 text = cut_of_signed_text(base::signed_text(x));
        return {text, static_cast<float>(base::numeric_value(text.view()))};
    }
    const double scale = value < 10000.0 ? 1000.0 : (value < 100000.0 ? 100.0 : 10.0);
    const long long seven_digits = round_to_even(value * scale);
    if (seven_digits >= 10000000)
        return {field_text4(U"1000"), 1000.0f};  // rounded up to the next power of ten
    const auto first_four = static_cast<int>(seven_digits / 1000);
    // "1" and three digits, or a blank and the first three; chosen without a branch, as indices
    // lie on both sides of 10000.
    const bool from_one = first_four / 1000 == 1;
    const int shown = from_one ? first_four : first_four / 10;
    RunIndexText out;
    out.text.chars[0] = from_one ? U'1' : U' ';
    out.text.chars[1] = U'0' + static_cast<char32_t>(shown / 100 % 10);
    out.text.chars[2] = U'0' + static_cast<char32_t>(shown / 10 % 10);
    out.text.chars[3] = U'0' + static_cast<char32_t>(shown % 10);
    out.value = static_cast<float>(shown);
    return out;
}

}  // namespace turvane::horsedb
