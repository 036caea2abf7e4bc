// The floor every file benchmark is measured against: the same bytes through glibc iconv.
#pragma once

#include <string>
#include <string_view>

namespace turvane::bench {

// CP932 bytes to UTF-32 and back through glibc iconv; returns the re-encoded bytes.
std::u32string iconv_decode(std::string_view cp932);
std::string iconv_encode(std::u32string_view text);

// Large allocations reuse the heap instead of fresh zeroed pages each time; the program's own
// main does the same, so both sides of every benchmark see the same allocator.
void keep_large_buffers_on_heap();

}  // namespace turvane::bench
