/*
 * Unpacks the compiled-in CP932 arrays once, on first use, into lookup tables. The byte-to-text
 * conversion, the character walk by byte offset, display widths and UTF-8 conversion all run on
 * those tables. decode_cp932 and skip_cp932 cut bytes into characters by the same test, so byte
 * offsets found by walking agree with positions in decoded text. encode_cp932 maps both
 * private-use planes back to their bytes.
 */
#include "base/cp932.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <vector>

#include "base/cp932_table.hpp"

namespace turvane::base {

namespace {

// Private-use planes that carry bytes the code page cannot give back unchanged: a lone byte as
// kLoneByteBase + byte, a two-byte sequence as kPairBase + (lead << 8 | trail).
constexpr char32_t kLoneByteBase = 0xF0000;
constexpr char32_t kPairBase = 0x100000;
// kNone lies above every code point, so it marks lead bytes and pairs with no character.
constexpr char32_t kNone = 0xFFFFFFFF;

bool is_lead_byte(unsigned b) {
    // These ranges are also the lead bytes that own rows in kCp932Pairs.
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}

struct Tables {
    std::array<char32_t, 256> single{};     // kNone for a lead byte
    std::vector<char32_t> pair;             // [lead << 8 | trail]
    // A 0 entry can mean "none" because code points below 0x80 are encoded before this table is
    // consulted.
    std::vector<std::uint16_t> encode_bmp;  // bytes for a BMP code point; 0 = none

    // Unpacked from the compiled-in table into the forms the codec's loops index directly.
    Tables() : pair(65536, kNone), encode_bmp(65536, 0) {
        for (unsigned b = 0; b < 256; ++b) {
            const char32_t cp = b < 0x80 ? static_cast<char32_t>(b) : kCp932Single[b];
            if (is_lead_byte(b)) {
                single[b] = kNone;
            } else if (b < 0x80 || cp != 0) {
                single[b] = cp;
                encode_bmp[cp] = static_cast<std::uint16_t>(b);
            } else {
                // A byte with no character of its own decodes into the lone-byte plane, so
                // encoding gives the byte back.
                single[b] = kLoneByteBase + b;
            }
        }
        // Rows count lead bytes only; 0xA0..0xDF have no row, so lead 0xE0 uses row 31.
        unsigned row = 0;
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!is_lead_byte(lead)) {
                continue;
            }
            for (unsigned i = 0; i < kCp932RowLength; ++i) {
                const char16_t cp = kCp932Pairs[row * kCp932RowLength + i];
                // Example: lead 0x81 and i = 0 give key 0x8140.
                const unsigned key = lead << 8 | (kCp932FirstTrail + i);
                if (cp == kCp932KeptBytes) {
                    // A duplicate of another sequence's character: kept as its own bytes.
                    pair[key] = kPairBase + key;
                } else if (cp != 0) {
                    pair[key] = cp;
                    encode_bmp[cp] = static_cast<std::uint16_t>(key);
                }
            }
            ++row;
        }
    }
};

const Tables& tables() {
    // A function-local static is built once, and the language guarantees a single initialization
    // even under concurrent first calls.
    static const Tables instance;
    return instance;
}

}  // namespace

std::u32string decode_cp932(std::string_view bytes) {
    const Tables& t = tables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::u32string out;
    out.reserve(n);
    for (std::size_t i = 0; i < n;) {
        const unsigned b = p[i];
        // Lead bytes are kNone in single, so they fall through to the pair test.
        if (t.single[b] != kNone) {
            out.push_back(t.single[b]);
            i += 1;
        } else if (i + 1 < n && t.pair[b << 8 | p[i + 1]] != kNone) {
            out.push_back(t.pair[b << 8 | p[i + 1]]);
            i += 2;
        } else {
            // A lead byte that begins no character here stands for itself.
            out.push_back(kLoneByteBase + b);
            i += 1;
        }
    }
    return out;
}

std::size_t skip_cp932(std::string_view bytes, std::size_t from, std::size_t count,
                       std::size_t* walked) {
    const Tables& t = tables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    std::size_t i = from;
    std::size_t k = 0;
    for (; k < count && i < n; ++k) {
        const unsigned b = p[i];
        // ASCII is one character whatever follows: the walk over a record's digits and dates
        // reads no table.
        if (b < 0x80) {
            ++i;
            continue;
        }
        // Same cut as in decode_cp932: two bytes only when the byte is a lead byte and the pair
        // has a character.
        if (t.single[b] == kNone && i + 1 < n && t.pair[b << 8 | p[i + 1]] != kNone)
            i += 2;
        else
            i += 1;
    }
    if (walked != nullptr)
        *walked += k;
    return i;
}

std::string encode_cp932(std::u32string_view text) {
    const Tables& t = tables();
    std::string out;
    out.reserve(text.size());
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x10000) {
            const std::uint16_t code = t.encode_bmp[c];
            // A code point the code page cannot hold is written as '?', so that character does not
            // survive a round trip.
            if (code == 0) {
                out.push_back('?');  // no such character in the code page
            } else if (code < 0x100) {
                out.push_back(static_cast<char>(code));
            } else {
                out.push_back(static_cast<char>(code >> 8));
                out.push_back(static_cast<char>(code & 0xFF));
            }
        } else if (c >= kLoneByteBase && c < kLoneByteBase + 0x100) {
            out.push_back(static_cast<char>(c - kLoneByteBase));
        } else if (c >= kPairBase && c < kPairBase + 0x10000) {
            out.push_back(static_cast<char>((c - kPairBase) >> 8));
            out.push_back(static_cast<char>((c - kPairBase) & 0xFF));
        } else {
            out.push_back('?');
        }
    }
    return out;
}

int cp932_width(char32_t c) {
    if (c < 0x80) {
        return 1;
    }
    if (c < 0x10000) {
        const std::uint16_t code = tables().encode_bmp[c];
        // Unmapped code points count as 1, matching the single '?' that encode_cp932 writes.
        return code >= 0x100 ? 2 : 1;
    }
    if (c >= kPairBase && c < kPairBase + 0x10000) {
        return 2;
    }
    return 1;
}

int cp932_width(std::u32string_view text) {
    int width = 0;
    for (const char32_t c : text) {
        width += cp932_width(c);
    }
    return width;
}

std::u32string from_utf8(std::string_view utf8) {
    std::u32string out;
    out.reserve(utf8.size());
    const auto* p = reinterpret_cast<const unsigned char*>(utf8.data());
    const std::size_t n = utf8.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned b = p[i];
        int extra = 0;
        char32_t cp = 0;
        if (b < 0x80) {
            cp = b;
        } else if ((b & 0xE0) == 0xC0) {
            cp = b & 0x1F;
            extra = 1;
        } else if ((b & 0xF0) == 0xE0) {
            cp = b & 0x0F;
            extra = 2;
        } else if ((b & 0xF8) == 0xF0) {
            cp = b & 0x07;
            extra = 3;
        } else {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            // A truncated sequence or a bad continuation byte gives one U+FFFD, and decoding
            // resumes at the next byte.
            if (i + k >= n || (p[i + k] & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = cp << 6 | (p[i + k] & 0x3F);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(cp);
        i += extra + 1;
    }
    return out;
}

std::string to_utf8(std::u32string_view text) {
    std::string out;
    // The reserve is only an estimate; four-byte characters grow the string further.
    out.reserve(text.size() * 3);
    for (const char32_t c : text) {
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
        } else if (c < 0x800) {
            out.push_back(static_cast<char>(0xC0 | c >> 6));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | c >> 12));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | c >> 18));
            out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
        }
    }
    return out;
}

}  // namespace turvane::base
