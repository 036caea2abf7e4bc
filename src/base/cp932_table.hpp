// The CP932 table compiled into the codec, generated once from iconv on a build host
// (scripts/make_cp932_table.cpp), so that no platform needs a converter at run time.
#pragma once

namespace turvane::base {

// The character of each single byte; above 0x7F, 0 where the byte is a lead byte or stands for no
// character of its own.
extern const char16_t kCp932Single[256];

// The two-byte sequences, one row of trail bytes 0x40..0xFC for each lead byte (0x81..0x9F, then
// 0xE0..0xFC): the character, 0 where the sequence is no character, kCp932KeptBytes where its
// character belongs to another sequence and it is kept as its own bytes.
inline constexpr unsigned kCp932FirstTrail = 0x40;
inline constexpr unsigned kCp932RowLength = 0xFC - 0x40 + 1;
inline constexpr unsigned kCp932Rows = (0x9F - 0x81 + 1) + (0xFC - 0xE0 + 1);
inline constexpr char16_t kCp932KeptBytes = 0xFFFF;
extern const char16_t kCp932Pairs[kCp932Rows * kCp932RowLength];

}  // namespace turvane::base
