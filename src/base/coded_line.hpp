// A line of a Shift-JIS file kept as its CP932 bytes: CodedLine. Its characters are read and
// written by 1-based position, with the same rules as mid and put_field on decoded text, and
// decoded only when read. A character never written keeps its bytes, invalid ones included, and
// the line takes about the bytes of the file instead of four a character.
//
// Finding a position walks the bytes from the nearest mark: the byte offset of every Step-th
// character, kept for the first Marks of them (none for a line short enough to walk whole).
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "base/cp932.hpp"
#include "base/text_number.hpp"

namespace turvane::base {

template <std::size_t Step, std::size_t Marks>
class CodedLine {
  public:
    CodedLine() = default;
    // The bytes of a line as the file holds them.
    static CodedLine from_bytes(std::string bytes) {
        CodedLine line;
        line.bytes_ = std::move(bytes);
        line.index();
        return line;
    }
    explicit CodedLine(TextView text) : bytes_(encode_cp932(text)) { index(); }

    const std::string& bytes() const { return bytes_; }
    // The number of characters.
    std::size_t size() const { return length_; }
    bool empty() const { return bytes_.empty(); }

    Text text() const { return decode_cp932(bytes_); }

    // The characters from pos for len (fewer, or none, past the end), as mid.
    Text mid(std::size_t pos, std::size_t len) const { return decode_cp932(mid_bytes(pos, len)); }

    // The bytes of those characters, undecoded: for a pass that only compares or counts them.
    std::string_view mid_bytes(std::size_t pos, std::size_t len) const {
        if (pos < 1 || pos > length_)
            return {};
        const std::size_t begin = offset(pos - 1);
        const std::size_t end = skip_cp932(bytes_, begin, len);
        return std::string_view(bytes_).substr(begin, end - begin);
    }

    // Writes the first len characters of value at pos, as put_field: the line keeps its length,
    // a field past the end is reached through blanks first.
    void put(std::size_t pos, std::size_t len, TextView value) {
        if (pos < 1 || len == 0)
            return;
        const std::size_t start = pos - 1;
        const std::size_t n = std::min(len, value.size());
        if (length_ < start + n) {
            bytes_.append(start + n - length_, ' ');
            index();
        }
        const std::size_t begin = offset(start);
        const std::size_t end = skip_cp932(bytes_, begin, n);
        const std::string written = encode_cp932(value.substr(0, n));
        // Half-width over half-width of the same length, after a byte that cannot lead a
        // character, moves no character: the marks stand (the common case of a number rewritten).
        const bool same_cut = written.size() == end - begin && ascii(written) &&
                              ascii(std::string_view(bytes_).substr(begin, end - begin)) &&
                              (begin == 0 || static_cast<unsigned char>(bytes_[begin - 1]) < 0x80);
        bytes_.replace(begin, end - begin, written);
        if (!same_cut)
            index();
    }

    friend bool operator==(const CodedLine& a, const CodedLine& b) { return a.bytes_ == b.bytes_; }

  private:
    static bool ascii(std::string_view bytes) {
        return std::all_of(bytes.begin(), bytes.end(),
                           [](char b) { return static_cast<unsigned char>(b) < 0x80; });
    }

    void index() {
        std::size_t at = 0;
        std::size_t walked = 0;
        for (std::size_t k = 0; k < Marks; ++k) {
            at = skip_cp932(bytes_, at, Step, &walked);
            marks_[k] = static_cast<std::uint32_t>(at);
        }
        skip_cp932(bytes_, at, bytes_.size(), &walked);
        length_ = static_cast<std::uint32_t>(walked);
    }

    // The byte offset of the character at 0-based index i (the end when there is none).
    std::size_t offset(std::size_t i) const {
        const std::size_t mark = std::min(i / Step, Marks);
        const std::size_t from = mark == 0 ? 0 : marks_[mark - 1];
        return skip_cp932(bytes_, from, i - mark * Step);
    }

    std::string bytes_;
    std::array<std::uint32_t, Marks> marks_{};
    std::uint32_t length_ = 0;
};

}  // namespace turvane::base
