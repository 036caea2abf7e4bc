// A line of a provider file as the readers cut it: decoded by the codec, so a full-width character
// counts as one, and its fields taken by 1-based character positions, as the file layouts give
// them.
//
// The steps work on a view of the line or of a window of it (the text from a position, a window of
// some width); "the text from character p of w" works inside w. A position before the first or
// past the last character of a window is simply not there: a field that lies partly or wholly
// outside yields the characters that exist, possibly none.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_file.hpp"
#include "base/text_number.hpp"

namespace turvane::import {

using base::Text;
using base::TextView;

// The width characters from 1-based position pos of w, as far as they lie inside w.
TextView part(TextView w, long pos, long width);
// The characters from 1-based position pos of w to its end.
TextView rest(TextView w, long pos);

// Leading half-width blanks removed ("blanks skipped"); a full-width blank is not a blank here.
TextView skip_blanks(TextView w);
// Half-width blanks removed at both ends.
TextView trim_blanks(TextView w);
// Number of leading half-width blanks.
long leading_blanks(TextView w);
// The characters of w before its first half-width blank (all of them when it holds none).
TextView before_blank(TextView w);

// 1-based place in w of the first character c, 0 when there is none.
long find(TextView w, char32_t c);
// 1-based place in w of the first half-width blank, 0 when there is none.
long first_blank(TextView w);
// 1-based place in w of the first double-byte (full-width) character, 0 when there is none.
long first_double_byte(TextView w);
// Number of double-byte characters in w: each stands one character left of its byte position.
long double_bytes(TextView w);
// Whether w begins with the character c.
bool begins_with(TextView w, char32_t c);

// Whether a line holds nothing but half-width blanks (or nothing at all).
bool is_blank_line(std::string_view bytes);

// Every non-blank line of a provider file, decoded and read with `read_line`, which gives a
// record or, for a reader that may refuse a line, an optional record; refused lines are left out.
template <class Record, class Reader>
std::vector<Record> read_each_line(std::string_view file, Reader read_line) {
    std::vector<Record> out;
    for (const std::string& bytes : base::split_lines(file)) {
        if (is_blank_line(bytes)) {
            continue;
        }
        const Text line = base::decode_cp932(bytes);
        if constexpr (std::is_same_v<std::invoke_result_t<Reader, TextView>,
                                     std::optional<Record>>) {
            if (auto record = read_line(line)) {
                out.push_back(std::move(*record));
            }
        } else {
            out.push_back(read_line(line));
        }
    }
    return out;
}

}  // namespace turvane::import
