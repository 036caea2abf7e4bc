// Whole-file reading into lines and atomic whole-file writing, in Shift-JIS with CR LF.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/folder_commit.hpp"
#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::base {

// The raw bytes of a file, or nothing when it cannot be read.
std::optional<std::string> read_bytes(const std::filesystem::path& path);

// Splits bytes into lines: CR LF and LF end a line; a last line without an ending counts; a file
// that ends with a line ending has no empty line after it.
std::vector<std::string> split_lines(std::string_view bytes);
// The number of lines split_lines finds, without making them.
std::size_t count_lines(std::string_view bytes);

// Every line of a CP932 file, decoded; nothing when the file cannot be read.
std::optional<std::vector<Text>> read_lines(const std::filesystem::path& path);

// Replaces the file with the bytes, atomically: a commit of this one file (base/folder_commit),
// so a failure or a crash leaves the old file intact, and a link is written through.
Outcome write_bytes_atomic(const std::filesystem::path& path, std::string_view bytes);

// The file text of the lines: each encoded to CP932 and followed by CR LF.
std::string encode_lines(const std::vector<Text>& lines);

// The lines' file text, written atomically.
Outcome write_lines(const std::filesystem::path& path, const std::vector<Text>& lines);

}  // namespace turvane::base
