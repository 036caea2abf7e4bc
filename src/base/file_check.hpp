// Checks a database file's bytes before its lines are trusted: byte-order marks, UTF-8 text,
// bytes the code page does not hold, lines ended by CR alone and lines far longer than the
// file's layout. The checks of each file's own fields sit next to its reader; the refusal names
// the file, the first bad line and what is wrong there, so the user knows what to repair.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::base {

// The first bad line of a file (1-based) and what is wrong with it.
struct LineFault {
    std::size_t line = 0;
    Text what;
};

// The fault of the bytes read as CP932 lines ended by CR LF (or LF), or nothing. A line longer than
// max_line_bytes is refused without being read further; the last line may lack its line end.
std::optional<LineFault> check_text_bytes(std::string_view bytes, std::size_t max_line_bytes);

// The status-line text refusing a file for its fault.
Failure refused_file(std::string_view file_name, const LineFault& fault);

// The whole file, or the refusal: `missing` when there is none, its own message when a folder
// stands in its place or it cannot be read.
Result<std::string> read_data_file(const std::filesystem::path& path, const Failure& missing);

// The lines of a data file whose bytes are checked before they are read (the fields of its lines
// are the reader's), or the refusal naming the file: `missing` when there is none.
Result<std::vector<Text>> read_checked_lines(const std::filesystem::path& path,
                                             std::string_view file_name, std::size_t max_line_bytes,
                                             const Failure& missing);

// The message for a folder found where a data file should be, when one is there.
std::optional<Failure> folder_in_place_of_file(const std::filesystem::path& path);

// Field checks of the layouts: every character a digit; a date "YYMM.DD" of digits.
bool all_digits(TextView text);
bool is_date_text(TextView text);

}  // namespace turvane::base
