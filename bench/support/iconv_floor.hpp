// The reference the codec benchmark sets itself beside: the same bytes through glibc iconv.
#pragma once

#include <string>
#include <string_view>

namespace turvane::bench {

// CP932 bytes to UTF-32 and back through glibc iconv; returns the re-encoded bytes.
std::u32string iconv_decode(std::string_view cp932);
std::string iconv_encode(std::u32string_view text);

}  // namespace turvane::bench
