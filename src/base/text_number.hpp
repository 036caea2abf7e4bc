// Text and numbers as the program converts them: the numeric value of a field, the signed and
// plain text of a number, rounding, whole part, comparison and the character foldings of typed
// answers. Records are std::u32string, one element per character, so 1-based character positions
// are plain indices.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace turvane::base {

using Text = std::u32string;
using TextView = std::u32string_view;

// Numeric value of a text: leading blanks skipped, blanks inside ignored, an optional sign, digits
// and one decimal point read from the start, reading stops at the first other character; 0 when
// no digit comes first (" 985" -> 985, "0912.12" -> 912.12, "----" -> 0, "1 2" -> 12).
double numeric_value(TextView text);

// Signed text: a blank or "-" before the digits. Single precision keeps at most 7 significant
// digits, double 15; no trailing zeros; a value between 0 and 1 has no zero before the point
// (0.5 -> " .5"); very large or small values take the exponent form (" 1.234568E+07").
Text signed_text(float value);
Text signed_text_double(double value);
// Plain text: the signed text without its leading blank ("5"; "-3" keeps its sign).
Text plain_text(float value);
Text plain_text_double(double value);
// A number printed as an item: its signed text followed by one blank.
Text print_text(float value);
Text print_text_double(double value);

// Rounding to a whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
long long round_half_even(double value);
// Largest integer not above the value (-2.5 -> -3).
long long whole_part(double value);
// A typed number as the whole number it rounds to (halves to even) when that lies from low to
// high; nothing otherwise. The range is checked before the conversion, so no answer, however
// large, reaches a conversion it does not fit.
std::optional<long long> rounded_in_range(double value, long long low, long long high);

// A step computed in double precision, stored in single precision as the ratings hold their
// values (inline: every step of every runner's rating calls it).
inline float single(double value) {
    return static_cast<float>(value);
}
// Rounded halves to even, as the int a rating holds an index or a count in.
inline int rounded(double value) {
    return static_cast<int>(round_half_even(value));
}

// Text comparison by character code: negative, 0 or positive like strcmp. Half-width characters
// come before full-width ones because their code points are lower, as in the code page.
int compare_text(TextView a, TextView b);

// Cut a field: the characters from 1-based position pos for len characters; a field that lies
// partly or wholly past the end yields only the characters that exist.
Text mid(TextView text, std::size_t pos, std::size_t len);
Text mid(TextView text, std::size_t pos);  // to the end
Text left(TextView text, std::size_t len);
Text right(TextView text, std::size_t len);
// Replace the field at 1-based pos with the first len characters of value (the record keeps its
// length; a field past the end is padded with blanks first).
void put_field(Text& record, std::size_t pos, std::size_t len, TextView value);

// Blanks (half-width and full-width) trimmed.
Text trim(TextView text);
Text trim_right(TextView text);
Text trim_left(TextView text);

// Typed answers: lower-case letters to upper case, half- and full-width.
Text upper_case(TextView text);
// Hiragana to katakana (names are stored in katakana).
Text hiragana_to_katakana(TextView text);
// Full-width digits and letters to their half-width forms.
Text to_half_width(TextView text);

// A text of n half-width blanks, and a text padded or cut to exactly n characters.
Text blanks(std::size_t n);
Text pad_right(TextView text, std::size_t n, char32_t fill = U' ');
Text pad_left(TextView text, std::size_t n, char32_t fill = U' ');

}  // namespace turvane::base
