/*
 * Converts typed field text to numbers and numbers to the program's text, and cuts, pads and folds
 * record text. A number leaves through number_digits, which formats it to 7 or 15 significant
 * digits with %G and drops the zero before the point. It then passes through with_sign_position,
 * which puts a blank where a minus would stand; the plain and print forms only remove or add a
 * blank. Fields use 1-based character positions, so mid and put_field subtract one before
 * indexing.
 */
#include "base/text_number.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace turvane::base {

namespace {

bool is_ignored_blank(char32_t c) {
    // Only half-width blank, tab and LF are skipped; a full-width blank stops the number.
    return c == U' ' || c == U'\t' || c == U'\n';
}

// The shortest text of a number with the given significant digits, as the program writes it:
// no trailing zeros, no zero before the point of a value between -1 and 1, and an upper-case
// exponent of at least two digits where the value needs one.
std::string number_digits(double value, int significant) {
    // Negative zero compares equal here too, so it is written "0" rather than %G's "-0".
    if (value == 0.0) {
        return "0";
    }
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*G", significant, value);
    std::string text = buffer;
    // %G keeps no trailing zeros except in the exponent form's mantissa: none to strip there
    // either, so only the zero before the point needs care.
    if (text.rfind("0.", 0) == 0) {
        // "0.5" becomes ".5", and "-0.25" becomes "-.25".
        text.erase(0, 1);
    } else if (text.rfind("-0.", 0) == 0) {
        text.erase(1, 1);
    }
    return text;
}

Text with_sign_position(const std::string& digits) {
    Text out;
    if (digits.empty() || digits[0] != '-') {
        out.push_back(U' ');
    }
    for (char c : digits) {
        out.push_back(static_cast<char32_t>(c));
    }
    return out;
}

}  // namespace

// The accepted characters collected into a number text for from_chars, which rounds correctly
// whatever the number of digits.
double numeric_value(TextView text) {
    std::string number;
    std::size_t i = 0;
    while (i < text.size() && is_ignored_blank(text[i])) {
        ++i;
    }
    // A sign counts only right after the leading blanks; a plus adds nothing to the text.
    if (i < text.size() && (text[i] == U'-' || text[i] == U'+')) {
        if (text[i] == U'-') {
            number.push_back('-');
        }
        ++i;
    }
    bool seen_point = false;
    bool seen_digit = false;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (is_ignored_blank(c)) {
            continue;
        }
        if (c >= U'0' && c <= U'9') {
            number.push_back(static_cast<char>(c));
            seen_digit = true;
        } else if (c == U'.' && !seen_point) {
            number.push_back('.');
            seen_point = true;
        } else {
            break;
        }
    }
    if (!seen_digit) {
        // A sign or point without any digit, such as "-.", gives 0.
        return 0.0;
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    // On a range error from_chars leaves value untouched, so strtod supplies the out-of-range
    // result.
    if (error == std::errc::result_out_of_range) {
        value = std::strtod(number.c_str(), nullptr);  // the infinity of a number beyond range
    }
    return value == 0.0 ? 0.0 : value;  // never a negative zero
}

Text signed_text(float value) {
    // A float widens to double exactly, and 7 digits trim its tail: 1.0f/3 prints " .3333333".
    return with_sign_position(number_digits(value, 7));
}
Text signed_text_double(double value) {
    return with_sign_position(number_digits(value, 15));
}

Text plain_text(float value) {
    Text t = signed_text(value);
    return t[0] == U' ' ? t.substr(1) : t;
}
Text plain_text_double(double value) {
    Text t = signed_text_double(value);
    return t[0] == U' ' ? t.substr(1) : t;
}

Text print_text(float value) {
    return signed_text(value) + U" ";
}
Text print_text_double(double value) {
    return signed_text_double(value) + U" ";
}

long long round_half_even(double value) {
    // llrint follows the current rounding mode, which by default rounds to nearest with halves to
    // even.
    return std::llrint(value);
}
long long whole_part(double value) {
    // The value is floored before the cast so that negatives go down; a plain cast would turn -2.5
    // into -2.
    return static_cast<long long>(std::floor(value));
}

std::optional<long long> rounded_in_range(double value, long long low, long long high) {
    // The one-unit margin lets values near the edges reach rounding, while NaN (which fails both
    // comparisons) and huge values stop here. With low 1 and high 12, 12.5 rounds to 12 and is
    // kept, while 12.6 rounds to 13 and is refused below.
    if (!(value >= static_cast<double>(low) - 1 && value <= static_cast<double>(high) + 1))
        return std::nullopt;
    const long long n = round_half_even(value);
    if (n < low || n > high)
        return std::nullopt;
    return n;
}

int compare_text(TextView a, TextView b) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

Text mid(TextView text, std::size_t pos, std::size_t len) {
    // Position 0 or a position past the end gives an empty text; otherwise substr clips the
    // length, so mid("ABCDE", 4, 5) gives "DE".
    if (pos < 1 || pos > text.size()) {
        return Text();
    }
    return Text(text.substr(pos - 1, len));
}
Text mid(TextView text, std::size_t pos) {
    return mid(text, pos, TextView::npos);
}
Text left(TextView text, std::size_t len) {
    return Text(text.substr(0, len));
}
Text right(TextView text, std::size_t len) {
    return len >= text.size() ? Text(text) : Text(text.substr(text.size() - len));
}

void put_field(Text& record, std::size_t pos, std::size_t len, TextView value) {
    if (pos < 1 || len == 0) {
        return;
    }
    const std::size_t start = pos - 1;
    const std::size_t n = std::min(len, value.size());
    // Blanks are added only up to the written characters, and a value shorter than len replaces
    // just its own characters. "AB" at 5 with len 3 and value "XY" gives "AB  XY", while "ABCDEF"
    // at 1 with len 4 and "XY" gives "XYCDEF".
    if (record.size() < start + n) {
        record.resize(start + n, U' ');
    }
    record.replace(start, n, value.substr(0, n));
}

namespace {
bool is_blank(char32_t c) {
    return c == U' ' || c == U'\u3000';
}
}  // namespace

Text trim_left(TextView text) {
    std::size_t i = 0;
    while (i < text.size() && is_blank(text[i])) {
        ++i;
    }
    return Text(text.substr(i));
}
Text trim_right(TextView text) {
    std::size_t n = text.size();
    while (n > 0 && is_blank(text[n - 1])) {
        --n;
    }
    return Text(text.substr(0, n));
}
Text trim(TextView text) {
    return trim_left(trim_right(text));
}

Text upper_case(TextView text) {
    Text out(text);
    for (char32_t& c : out) {
        if (c >= U'a' && c <= U'z') {
            // ASCII and full-width lower-case letters both sit 0x20 above their upper-case forms.
            c -= 0x20;
        } else if (c >= U'\uFF41' && c <= U'\uFF5A') {  // full-width a-z
            c -= 0x20;
        }
    }
    return out;
}

Text hiragana_to_katakana(TextView text) {
    Text out(text);
    for (char32_t& c : out) {
        if ((c >= U'\u3041' && c <= U'\u3096') || c == U'\u309D' || c == U'\u309E') {
            // These hiragana and the two iteration marks sit 0x60 below their katakana: U+3042
            // becomes U+30A2.
            c += 0x60;
        }
    }
    return out;
}

Text to_half_width(TextView text) {
    Text out(text);
    for (char32_t& c : out) {
        const bool digit = c >= U'\uFF10' && c <= U'\uFF19';
        const bool upper = c >= U'\uFF21' && c <= U'\uFF3A';
        const bool lower = c >= U'\uFF41' && c <= U'\uFF5A';
        if (digit || upper || lower) {
            // Full-width forms sit 0xFEE0 above ASCII: U+FF11 becomes U+0031, the digit 1.
            c -= 0xFEE0;
        }
    }
    return out;
}

Text blanks(std::size_t n) {
    return Text(n, U' ');
}

Text pad_right(TextView text, std::size_t n, char32_t fill) {
    Text out(text.substr(0, n));
    out.resize(n, fill);
    return out;
}

Text pad_left(TextView text, std::size_t n, char32_t fill) {
    if (text.size() >= n) {
        // A text longer than n keeps its last n characters: pad_left("12345", 3) gives "345",
        // where pad_right keeps "123".
        return Text(text.substr(text.size() - n));
    }
    return Text(n - text.size(), fill) + Text(text);
}

}  // namespace turvane::base
