// Writes src/base/cp932_table.cpp, the compiled-in CP932 table of the codec, from the build
// host's iconv. Run once when the table must be made again:
//   g++ -std=c++20 -O2 -o /tmp/make_cp932_table scripts/make_cp932_table.cpp
//   /tmp/make_cp932_table > src/base/cp932_table.cpp
//
// A byte or two-byte sequence gets its character only when that character encodes back to the
// very same bytes; a sequence that decodes to a character another sequence owns (the duplicated
// NEC/IBM extensions) is marked to be kept as its own bytes.
#include <iconv.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr std::uint32_t kNone = 0xFFFFFFFF;

bool is_lead_byte(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool is_trail_byte(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

bool convert(iconv_t cd, const char* in, std::size_t in_len, char* out, std::size_t out_cap,
             std::size_t& out_len) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* src = const_cast<char*>(in);
    char* dst = out;
    std::size_t left = in_len;
    std::size_t room = out_cap;
    if (iconv(cd, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0) {
        return false;
    }
    out_len = out_cap - room;
    return true;
}

iconv_t to_ucs;
iconv_t to_cp;

std::uint32_t decode_one(const char* bytes, std::size_t n) {
    char out[8];
    std::size_t out_len = 0;
    if (!convert(to_ucs, bytes, n, out, sizeof out, out_len) || out_len != 4) {
        return kNone;
    }
    const auto* u = reinterpret_cast<const unsigned char*>(out);
    return static_cast<std::uint32_t>(u[0] | u[1] << 8 | u[2] << 16 | u[3] << 24);
}

bool encodes_back_to(std::uint32_t cp, const char* bytes, std::size_t n) {
    const unsigned char in[4] = {static_cast<unsigned char>(cp & 0xFF),
                                 static_cast<unsigned char>((cp >> 8) & 0xFF),
                                 static_cast<unsigned char>((cp >> 16) & 0xFF),
                                 static_cast<unsigned char>((cp >> 24) & 0xFF)};
    char out[8];
    std::size_t out_len = 0;
    if (!convert(to_cp, reinterpret_cast<const char*>(in), 4, out, sizeof out, out_len)) {
        return false;
    }
    return out_len == n && std::equal(out, out + n, bytes);
}

void print_table(const char* type, const char* name, const std::vector<unsigned>& values,
                 const char* format) {
    std::printf("\nextern const %s %s[%zu] = {", type, name, values.size());
    for (std::size_t i = 0; i < values.size(); ++i) {
        std::printf(i % 12 == 0 ? "\n   " : "");
        std::printf(format, values[i]);
    }
    std::printf("\n};\n");
}

}  // namespace

int main() {
    to_ucs = iconv_open("UCS-4LE", "CP932");
    to_cp = iconv_open("CP932", "UCS-4LE");
    if (to_ucs == reinterpret_cast<iconv_t>(-1) || to_cp == reinterpret_cast<iconv_t>(-1)) {
        std::fprintf(stderr, "make_cp932_table: iconv has no CP932\n");
        return 1;
    }
    // The character of each single byte below 0x80 is the byte; above, 0 where the byte is a
    // lead byte or gives no character of its own.
    std::vector<unsigned> single(256, 0);
    for (unsigned b = 0; b < 256; ++b) {
        if (b < 0x80) {
            single[b] = b;
            continue;
        }
        const char byte = static_cast<char>(b);
        const std::uint32_t cp = is_lead_byte(b) ? kNone : decode_one(&byte, 1);
        if (cp != kNone && cp < 0x10000 && encodes_back_to(cp, &byte, 1)) {
            single[b] = cp;
        }
    }
    // Each lead byte's row of trail bytes 0x40..0xFC: the character, 0 for none, 0xFFFF for a
    // sequence kept as its own bytes.
    std::vector<unsigned> pairs;
    for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
        if (!is_lead_byte(lead)) {
            continue;
        }
        for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
            unsigned value = 0;
            const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            const std::uint32_t cp = is_trail_byte(trail) ? decode_one(bytes, 2) : kNone;
            if (cp != kNone && cp < 0x10000 && encodes_back_to(cp, bytes, 2)) {
                value = cp;
            } else if (cp != kNone) {
                value = 0xFFFF;
            }
            pairs.push_back(value);
        }
    }
    std::printf(
        "// The CP932 table of the codec (base/cp932.cpp), made by scripts/make_cp932_table.cpp "
        "from\n"
        "// glibc's iconv; do not edit. The command that made it:\n"
        "//   g++ -std=c++20 -O2 -o /tmp/make_cp932_table scripts/make_cp932_table.cpp\n"
        "//   /tmp/make_cp932_table > src/base/cp932_table.cpp\n"
        "#include \"base/cp932_table.hpp\"\n\n"
        "namespace turvane::base {\n\n"
        "// clang-format off\n");
    print_table("char16_t", "kCp932Single", single, " 0x%04X,");
    print_table("char16_t", "kCp932Pairs", pairs, " 0x%04X,");
    std::printf("// clang-format on\n\n}  // namespace turvane::base\n");
    iconv_close(to_ucs);
    iconv_close(to_cp);
    return 0;
}
