// Parameter cases described in a few words, so a parameterised test's name and its report say
// which case it is (instead of the bytes of the case): texts quoted, the rest as written.
#pragma once

#include <cstdio>
#include <optional>
#include <ostream>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/clock.hpp"
#include "base/cp932.hpp"

namespace turvane::test_support {

inline void describe_field(std::ostream& out, std::u32string_view text) {
    out << '"' << base::to_utf8(text) << '"';
}
inline void describe_field(std::ostream& out, const char32_t* text) {
    describe_field(out, std::u32string_view(text));
}
inline void describe_field(std::ostream& out, const char* name) {
    out << name;
}
inline void describe_field(std::ostream& out, bool flag) {
    out << (flag ? "yes" : "no");
}
inline void describe_field(std::ostream& out, base::CalendarDate date) {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", date.year, date.month, date.day);
    out << text;
}
template <class Number>
requires std::is_arithmetic_v<Number>
void describe_field(std::ostream& out, Number number) {
    out << number;
}
template <class T>
void describe_field(std::ostream& out, const std::optional<T>& value) {
    if (value) {
        describe_field(out, *value);
    } else {
        out << "none";
    }
}
template <class Range>
requires(requires(const Range& r) { r.begin(); } &&
         !std::is_convertible_v<const Range&,
                                std::u32string_view>) void describe_field(std::ostream& out,
                                                                          const Range& values) {
    out << '[';
    bool first = true;
    for (const auto& value : values) {
        out << (first ? "" : " ");
        describe_field(out, value);
        first = false;
    }
    out << ']';
}

// The fields one after the other, separated by blanks.
template <class... Fields>
void describe(std::ostream* out, const Fields&... fields) {
    bool first = true;
    ((*out << (first ? "" : " "), describe_field(*out, fields), first = false), ...);
}

}  // namespace turvane::test_support
