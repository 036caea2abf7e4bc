// File paths to and from UTF-8 text, the same on every system: a path is native (wide on
// Windows), the program's texts are UTF-8, and a narrow std::string would pass through the
// system's code page there and lose Japanese names.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace turvane::base {

std::filesystem::path path_from_utf8(std::string_view text);
std::string utf8_of(const std::filesystem::path& path);

// A bare file name, as the commit record and the history name the files of the data folder: no
// folder separator, drive or "..", so that a name read from a file can reach nothing outside.
bool is_plain_file_name(std::string_view name);

}  // namespace turvane::base
