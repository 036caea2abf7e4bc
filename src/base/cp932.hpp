// The Shift-JIS (code page 932) codec of every file the program reads and writes: one table of
// characters by their bytes and one of bytes by their characters, both unpacked once from the
// compiled-in table (base/cp932_table.hpp).
//
// Decoding is lossless: a byte sequence that is not valid CP932, or whose character would encode
// back to other bytes (the duplicated NEC/IBM extensions), decodes to a private-use code point
// that encodes back to the very same bytes. So a file read and written again changes nowhere it
// was not edited.
#pragma once

#include <string>
#include <string_view>

namespace turvane::base {

std::u32string decode_cp932(std::string_view bytes);
std::string encode_cp932(std::u32string_view text);

// Walks up to count characters of CP932 bytes from byte offset from, cutting them as
// decode_cp932 does; returns the byte offset reached (the end when fewer characters remain) and
// adds the characters walked to *walked when given.
std::size_t skip_cp932(std::string_view bytes, std::size_t from, std::size_t count,
                       std::size_t* walked = nullptr);

// Width of a character on a text surface or a printed line: its CP932 byte length (kanji, kana and
// full-width signs 2, ASCII and half-width katakana 1).
int cp932_width(char32_t c);
int cp932_width(std::u32string_view text);

// UTF-8 for the edges that speak it (command line, transcripts, Qt).
std::u32string from_utf8(std::string_view utf8);
std::string to_utf8(std::u32string_view text);

}  // namespace turvane::base
