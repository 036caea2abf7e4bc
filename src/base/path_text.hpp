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

}  // namespace turvane::base
