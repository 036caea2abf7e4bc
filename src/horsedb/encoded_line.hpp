// The characters of one encoded (CP932) line, found without decoding it: where each character's
// bytes lie, split exactly as the codec's decoder splits them, so that a character position
// counted here is the position of the decoded record. The recomputation reads and writes fields
// of 11500 records of 880 characters; walking their bytes costs far less than decoding them to
// characters and encoding them back, and leaves every byte it does not rewrite as it was.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace turvane::horsedb {

// For every two bytes (first << 8 | second): whether the decoder takes them as one character.
// Asked of the decoder itself once, so the two can never disagree.
const bool* cp932_pair_table();

// The byte length of the character that starts at `at` in the line: 2 for a lead byte and a trail
// byte that decode as one character, else 1.
std::size_t encoded_char_length(std::string_view line, std::size_t at);

// True when every byte is ASCII (each byte then is one character of the same code).
inline bool all_ascii(std::string_view bytes) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word & kHighBits) != 0)
            return false;
    }
    for (; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

// Walks the characters of a line from its start.
class CharCursor {
  public:
    explicit CharCursor(std::string_view line) : line_(line), pairs_(cp932_pair_table()) {}

    // The byte offset of the current character (the line's size at its end).
    std::size_t offset() const { return at_; }
    // The 1-based position of the current character.
    std::size_t position() const { return position_; }
    bool at_end() const { return at_ >= line_.size(); }

    // Moves n characters on, fewer at the end of the line; returns how many it moved.
    std::size_t advance(std::size_t n) {
        // A field is nearly always all ASCII (n bytes) or all two-byte characters (2n bytes).
        if (at_ + n <= line_.size() && all_ascii(line_.substr(at_, n))) {
            at_ += n;
            position_ += n;
            return n;
        }
        // Checking each pair where it would start, rather than stepping by a length worked out
        // from the pair before, lets the processor look ahead along a name.
        const auto* bytes = reinterpret_cast<const unsigned char*>(line_.data());
        std::size_t pairs = 0;
        while (pairs < n && at_ + 2 * pairs + 1 < line_.size() && bytes[at_ + 2 * pairs] >= 0x80 &&
               pairs_[bytes[at_ + 2 * pairs] << 8 | bytes[at_ + 2 * pairs + 1]])
            ++pairs;
        at_ += 2 * pairs;
        position_ += pairs;
        return pairs + advance_by_character(n - pairs);
    }
    // Moves on to the byte offset that `chars` characters on were found to end at.
    void move_past(std::size_t offset, std::size_t chars) {
        at_ = offset;
        position_ += chars;
    }
    // The number of characters from the current one, up to n, that are pairs (a lead byte and a
    // trail byte the decoder takes as one character), without moving.
    std::size_t leading_pairs(std::size_t n) const { return leading_pairs_at(at_, n); }
    std::size_t leading_pairs_at(std::size_t offset, std::size_t n) const {
        const auto* bytes = reinterpret_cast<const unsigned char*>(line_.data());
        std::size_t pairs = 0;
        while (pairs < n && offset + 2 * pairs + 1 < line_.size() &&
               pairs_[bytes[offset + 2 * pairs] << 8 | bytes[offset + 2 * pairs + 1]])
            ++pairs;
        return pairs;
    }
    // Moves on to the character at the 1-based position (or the end of the line).
    void move_to(std::size_t position) {
        if (position > position_)
            advance(position - position_);
    }

  private:
    std::size_t advance_by_character(std::size_t n) {
        const auto* bytes = reinterpret_cast<const unsigned char*>(line_.data());
        const std::size_t size = line_.size();
        std::size_t at = at_;
        std::size_t moved = 0;
        while (moved < n && at < size) {
            const unsigned b = bytes[at];
            if (b < 0x80) {
                ++at;
            } else {
                at += (at + 1 < size && pairs_[b << 8 | bytes[at + 1]]) ? 2 : 1;
            }
            ++moved;
        }
        at_ = at;
        position_ += moved;
        return moved;
    }

    std::string_view line_;
    const bool* pairs_;
    std::size_t at_ = 0;
    std::size_t position_ = 1;
};

}  // namespace turvane::horsedb
