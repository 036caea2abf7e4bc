// The characters of one encoded (CP932) line, found without decoding it: where each character's
// bytes lie, split exactly as the codec's decoder splits them, so that a character position
// counted here is the position of the decoded record. The recomputation reads and writes fields
// of 11500 records of 880 characters; walking their bytes costs far less than decoding them to
// characters and encoding them back, and leaves every byte it does not rewrite as it was.
#pragma once

#include <cstddef>
#include <string_view>

namespace turvane::horsedb {

// The byte length of the character that starts at `at` in the line: 2 for a lead byte and a trail
// byte that decode as one character, else 1.
std::size_t encoded_char_length(std::string_view line, std::size_t at);

// Walks the characters of a line from its start.
class CharCursor {
  public:
    explicit CharCursor(std::string_view line) : line_(line) {}

    // The byte offset of the current character (the line's size at its end).
    std::size_t offset() const { return at_; }
    // The 1-based position of the current character.
    std::size_t position() const { return position_; }
    bool at_end() const { return at_ >= line_.size(); }

    // Moves n characters on, fewer at the end of the line; returns how many it moved.
    std::size_t advance(std::size_t n);
    // Moves on to the character at the 1-based position (or the end of the line).
    void move_to(std::size_t position) {
        if (position > position_)
            advance(position - position_);
    }

  private:
    std::string_view line_;
    std::size_t at_ = 0;
    std::size_t position_ = 1;
};

// True when every byte is ASCII (each byte then is one character of the same code).
bool all_ascii(std::string_view bytes);

}  // namespace turvane::horsedb
