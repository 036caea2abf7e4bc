#include "support/iconv_floor.hpp"

#include <iconv.h>

#include <stdexcept>

namespace turvane::bench {

namespace {

// Runs bytes through glibc iconv in one direction into an output string sized in advance: decoding
// allows four bytes per input byte, encoding two per character, each plus 16 spare bytes.
std::string convert(const char* to, const char* from, std::string_view in, std::size_t room) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) {
        throw std::runtime_error("iconv_open");
    }
    std::string out(room, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t left = in.size();
    char* dst = out.data();
    std::size_t free = out.size();
    while (left > 0) {
        if (iconv(cd, &src, &left, &dst, &free) == static_cast<std::size_t>(-1)) {
            // Skip a byte the converter refuses, as a lenient reader would.
            ++src;
            --left;
        }
    }
    iconv_close(cd);
    // Shrinks the string to the bytes actually written.
    out.resize(out.size() - free);
    return out;
}

}  // namespace

std::u32string iconv_decode(std::string_view cp932) {
    const std::string bytes = convert("UTF-32LE", "CP932", cp932, cp932.size() * 4 + 16);
    return std::u32string(reinterpret_cast<const char32_t*>(bytes.data()), bytes.size() / 4);
}

std::string iconv_encode(std::u32string_view text) {
    const std::string_view bytes(reinterpret_cast<const char*>(text.data()), text.size() * 4);
    return convert("CP932", "UTF-32LE", bytes, text.size() * 2 + 16);
}

}  // namespace turvane::bench
