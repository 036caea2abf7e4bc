// One line of a provider file, cut the way the program reads it.
//
// The provider writes fixed-width records in bytes; the program reads a line as decoded
// characters, in which a double-byte (full-width) character counts as one, and keeps running
// offsets that count the double-byte characters passed. ProviderLine keeps the undecoded bytes
// and a map of where the double-byte characters are, so a position in characters finds its byte
// at once and only the fields that are taken get decoded. The characters are those of
// base::decode_cp932, so a field taken here is exactly the same text as the same characters of
// the whole decoded line.
//
// Positions are 1-based characters, as the reading steps give them. A Stretch is a run of a
// line's characters (the text from a position, a window of some width); steps that say "the text
// from character p of R" work inside R. A position before the first or past the last character
// of a stretch is simply not there: a field that lies partly or wholly outside yields the
// characters that exist, possibly none.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/text_number.hpp"
#include "import/field_text.hpp"

namespace turvane::import {

using base::Text;

// Characters [from, to) of a line, as 0-based indices.
struct Stretch {
    long from = 0;
    long to = 0;

    long size() const { return to - from; }
    bool empty() const { return to <= from; }
};

class ProviderLine {
  public:
    ProviderLine() = default;
    explicit ProviderLine(std::string_view bytes) { assign(bytes); }

    // Takes a new line (the bytes without their line ending); the bytes must outlive the use.
    // The map's buffers are kept, so one ProviderLine can read a whole file without allocating.
    void assign(std::string_view bytes);

    // Number of characters.
    long size() const { return chars_; }
    std::string_view bytes() const { return bytes_; }
    Stretch whole() const { return {0, chars_}; }

    // The width characters from 1-based position pos of s, as far as they lie inside s.
    static Stretch part(Stretch s, long pos, long width);
    // The characters from 1-based position pos of s to its end.
    static Stretch rest(Stretch s, long pos);
    Stretch part(long pos, long width) const { return part(whole(), pos, width); }
    Stretch rest(long pos) const { return rest(whole(), pos); }

    // Leading half-width blanks removed ("blanks skipped").
    Stretch skip_blanks(Stretch s) const;
    // Half-width blanks removed at both ends.
    Stretch trim_blanks(Stretch s) const;
    // Number of leading half-width blanks.
    long leading_blanks(Stretch s) const;

    // 1-based place in s of the first half-width blank, 0 when there is none.
    long first_blank(Stretch s) const;
    // 1-based place in s of the first double-byte character, 0 when there is none.
    long first_double_byte(Stretch s) const;
    // 1-based place in s of the first single-byte character c, 0 when there is none.
    long find(Stretch s, char c) const;
    // Whether s begins with the single-byte character c.
    bool begins_with(Stretch s, char c) const;
    // Number of double-byte characters in s.
    long double_bytes(Stretch s) const {
        return s.empty() ? 0 : doubles_before(s.to) - doubles_before(s.from);
    }

    // The characters of s, decoded.
    Text text(Stretch s) const;
    // The characters of s (as many as the field holds) into a field.
    template <std::size_t N>
    void take(Stretch s, FieldText<N>& into) const {
        into.set_size(decode_into(s, into.buffer(), N));
    }
    // Decodes at most `room` characters of s into out; returns how many.
    std::size_t decode_into(Stretch s, char32_t* out, std::size_t room) const;
    // The characters of s before its first half-width blank (all of them when it holds none).
    Stretch before_blank(Stretch s) const;

    // Byte offset of the character with 0-based index i (i may be size(): the end).
    std::size_t byte_of(long i) const { return static_cast<std::size_t>(i + doubles_before(i)); }
    bool is_double_byte(long i) const { return (mask_[i >> 6] >> (i & 63)) & 1; }

  private:
    long doubles_before(long i) const {
        const std::size_t w = static_cast<std::size_t>(i) >> 6;
        const std::uint64_t below = mask_[w] & ((std::uint64_t{1} << (i & 63)) - 1);
        return static_cast<long>(before_[w]) + bit_count(below);
    }
    // Inline: without a popcnt target, std::popcount is a library call.
    static long bit_count(std::uint64_t x) {
        x = x - ((x >> 1) & 0x5555555555555555ULL);
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<long>((x * 0x0101010101010101ULL) >> 56);
    }

    std::string_view bytes_;
    long chars_ = 0;
    // Bit i of mask_[w] is set when character 64 w + i is double-byte; before_[w] counts the
    // double-byte characters before character 64 w. One word more than the characters need, so
    // the end position has its word too.
    std::vector<std::uint64_t> mask_{0};
    std::vector<std::uint32_t> before_{0};
};

// The lines of a provider file: CR LF or LF ends a line, a last line without an ending counts,
// and a file that ends with a line ending has no empty line after it.
class LineCursor {
  public:
    explicit LineCursor(std::string_view file) : rest_(file) {}
    // The next line without its ending; false at the end of the file.
    bool next(std::string_view& line);

  private:
    std::string_view rest_;
};

// Number of lines LineCursor finds in a file.
std::size_t count_lines(std::string_view file);

// Whether a line holds nothing but half-width blanks (or nothing at all).
bool is_blank_line(std::string_view bytes);

// Every non-blank line of a provider file, read with `read_line` (a ProviderLine to a record);
// a reader that gives an optional record leaves the lines it refuses out.
template <class Record, class Reader>
std::vector<Record> read_each_line(std::string_view file, Reader read_line) {
    std::vector<Record> out;
    out.reserve(count_lines(file));
    ProviderLine line;
    LineCursor cursor(file);
    std::string_view bytes;
    while (cursor.next(bytes)) {
        if (is_blank_line(bytes)) {
            continue;
        }
        line.assign(bytes);
        if constexpr (std::is_same_v<decltype(read_line(line)), std::optional<Record>>) {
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
