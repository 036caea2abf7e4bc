/*
 * Cuts fields out of a decoded provider line by 1-based positions, and clamps every position into
 * the view, so a field lying outside comes back short or empty rather than failing. The searches
 * give 1-based places with 0 for none, so a caller can add them to positions as they stand.
 */
#include "import/provider_line.hpp"

#include <algorithm>

#include "base/cp932.hpp"

namespace turvane::import {

TextView part(TextView w, long pos, long width) {
    const long size = static_cast<long>(w.size());
    const long from = std::clamp(pos - 1, 0L, size);
    // part("ABCDE", 0, 3) clamps from to 0 and to to 2, giving "AB"; a negative width leaves to at
    // from, giving nothing.
    const long to = std::clamp(pos - 1 + std::max(width, 0L), from, size);
    return w.substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
}

TextView rest(TextView w, long pos) {
    return w.substr(static_cast<std::size_t>(std::clamp(pos - 1, 0L, static_cast<long>(w.size()))));
}

TextView skip_blanks(TextView w) {
    return w.substr(static_cast<std::size_t>(leading_blanks(w)));
}

TextView trim_blanks(TextView w) {
    TextView out = skip_blanks(w);
    while (!out.empty() && out.back() == U' ') {
        out.remove_suffix(1);
    }
    return out;
}

long leading_blanks(TextView w) {
    const std::size_t first = w.find_first_not_of(U' ');
    return static_cast<long>(first == TextView::npos ? w.size() : first);
}

TextView before_blank(TextView w) {
    return w.substr(0, w.find(U' '));
}

long find(TextView w, char32_t c) {
    const std::size_t at = w.find(c);
    return at == TextView::npos ? 0 : static_cast<long>(at) + 1;
}

long first_blank(TextView w) {
    return find(w, U' ');
}

long first_double_byte(TextView w) {
    const auto at =
        std::find_if(w.begin(), w.end(), [](char32_t c) { return base::cp932_width(c) == 2; });
    return at == w.end() ? 0 : static_cast<long>(at - w.begin()) + 1;
}

long double_bytes(TextView w) {
    return static_cast<long>(
        std::count_if(w.begin(), w.end(), [](char32_t c) { return base::cp932_width(c) == 2; }));
}

bool begins_with(TextView w, char32_t c) {
    return !w.empty() && w.front() == c;
}

// Checked on the bytes before decoding, so only half-width blanks count.
bool is_blank_line(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; });
}

}  // namespace turvane::import
