#include "import/provider_line.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/cp932.hpp"

namespace turvane::import {

namespace {

// The codec's characters by their bytes, taken from base::decode_cp932 once: two bytes make one
// character exactly when the codec decodes them as one, so a line's characters here are the
// codec's own, whatever the bytes.
class CodeTables {
  public:
    CodeTables() : pair_(128 * 256, 0) {
        for (unsigned b = 0; b < 0x100; ++b) {
            const char one = static_cast<char>(b);
            single_[b] = base::decode_cp932(std::string_view(&one, 1)).front();
        }
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const Text decoded = base::decode_cp932(std::string_view(two, 2));
                if (decoded.size() == 1) {
                    pair_[(lead - 0x80) << 8 | trail] = decoded.front();
                }
            }
        }
    }
    // The character of a lead byte and the byte after it, 0 when they are not one character.
    char32_t pair(unsigned lead, unsigned trail) const { return pair_[(lead - 0x80) << 8 | trail]; }
    char32_t single(unsigned b) const { return single_[b]; }

  private:
    std::vector<char32_t> pair_;
    std::array<char32_t, 256> single_{};
};

const CodeTables& code_tables() {
    static const CodeTables tables;
    return tables;
}

// Number of leading bytes below 0x80 among the 16 (or fewer) bytes at p.
inline unsigned single_byte_run(const unsigned char* p, std::size_t left) {
#if defined(__SSE2__)
    if (left >= 16) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
        return high == 0 ? 16 : static_cast<unsigned>(__builtin_ctz(high));
    }
#endif
    unsigned k = 0;
    while (k < left && k < 16 && p[k] < 0x80) {
        ++k;
    }
    return k;
}

}  // namespace

void ProviderLine::assign(std::string_view bytes) {
    const CodeTables& tables = code_tables();
    bytes_ = bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const std::size_t words = n / 64 + 2;
    mask_.assign(words, 0);
    before_.resize(words);

    std::size_t i = 0;
    long chars = 0;
    while (i < n) {
        // Most of a record is digits and blanks: pass them sixteen at a time.
        const unsigned run = single_byte_run(p + i, n - i);
        i += run;
        chars += run;
        if (run == 16 || i >= n) {
            continue;
        }
        // Then the full-width characters, one after the other.
        while (i < n && p[i] >= 0x80) {
            if (i + 1 < n && tables.pair(p[i], p[i + 1]) != 0) {
                mask_[static_cast<std::size_t>(chars) >> 6] |= std::uint64_t{1} << (chars & 63);
                i += 2;
            } else {
                i += 1;
            }
            ++chars;
        }
    }
    chars_ = chars;
    std::uint32_t count = 0;
    const std::size_t used = static_cast<std::size_t>(chars) / 64 + 1;
    for (std::size_t w = 0; w < used; ++w) {
        before_[w] = count;
        count += static_cast<std::uint32_t>(bit_count(mask_[w]));
    }
}

std::size_t ProviderLine::decode_into(Stretch s, char32_t* out, std::size_t room) const {
    if (s.empty()) {
        return 0;
    }
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    std::size_t b = byte_of(s.from);
    if (double_bytes(s) == 0) {
        // No full-width character: digits and blanks mostly, each byte its own character.
        const std::size_t n = std::min(static_cast<std::size_t>(s.size()), room);
        std::size_t k = 0;
        for (; k < n && p[b + k] < 0x80; ++k) {
            out[k] = static_cast<char32_t>(p[b + k]);
        }
        if (k == n) {
            return n;
        }
    }
    const CodeTables& tables = code_tables();
    std::size_t k = 0;
    for (long i = s.from; i < s.to && k < room; ++i, ++k) {
        const unsigned c = p[b];
        if (c < 0x80) {
            out[k] = static_cast<char32_t>(c);
            b += 1;
        } else if (is_double_byte(i)) {
            out[k] = tables.pair(c, p[b + 1]);
            b += 2;
        } else {
            out[k] = tables.single(c);
            b += 1;
        }
    }
    return k;
}

Stretch ProviderLine::part(Stretch s, long pos, long width) {
    const long start = s.from + pos - 1;
    const long stop = width > 0 ? start + width : start;
    Stretch out{std::max(start, s.from), std::min(stop, s.to)};
    if (out.to < out.from) {
        out.to = out.from = std::clamp(start, s.from, s.to);
    }
    return out;
}

Stretch ProviderLine::rest(Stretch s, long pos) {
    const long start = std::clamp(s.from + pos - 1, s.from, s.to);
    return {start, s.to};
}

long ProviderLine::leading_blanks(Stretch s) const {
    long i = s.from;
    std::size_t b = byte_of(i);
    while (i < s.to && !is_double_byte(i) && bytes_[b] == ' ') {
        ++i;
        ++b;
    }
    return i - s.from;
}

Stretch ProviderLine::skip_blanks(Stretch s) const {
    if (s.empty()) {
        return s;
    }
    return {s.from + leading_blanks(s), s.to};
}

Stretch ProviderLine::trim_blanks(Stretch s) const {
    Stretch out = skip_blanks(s);
    std::size_t b = byte_of(out.to);
    while (out.to > out.from && !is_double_byte(out.to - 1) && bytes_[b - 1] == ' ') {
        --out.to;
        --b;
    }
    return out;
}

long ProviderLine::find(Stretch s, char c) const {
    std::size_t b = s.empty() ? 0 : byte_of(s.from);
    for (long i = s.from; i < s.to; ++i) {
        if (is_double_byte(i)) {
            b += 2;
            continue;
        }
        if (bytes_[b] == c) {
            return i - s.from + 1;
        }
        ++b;
    }
    return 0;
}

long ProviderLine::first_blank(Stretch s) const {
    return find(s, ' ');
}

long ProviderLine::first_double_byte(Stretch s) const {
    for (long i = s.from; i < s.to; ++i) {
        if (is_double_byte(i)) {
            return i - s.from + 1;
        }
    }
    return 0;
}

bool ProviderLine::begins_with(Stretch s, char c) const {
    return !s.empty() && !is_double_byte(s.from) && bytes_[byte_of(s.from)] == c;
}

Text ProviderLine::text(Stretch s) const {
    Text out(static_cast<std::size_t>(s.empty() ? 0 : s.size()), U' ');
    out.resize(decode_into(s, out.data(), out.size()));
    return out;
}

Stretch ProviderLine::before_blank(Stretch s) const {
    const long b = first_blank(s);
    return b == 0 ? s : part(s, 1, b - 1);
}

bool LineCursor::next(std::string_view& line) {
    if (rest_.empty()) {
        return false;
    }
    const std::size_t lf = rest_.find('\n');
    if (lf == std::string_view::npos) {
        line = rest_;
        rest_ = {};
    } else {
        line = rest_.substr(0, lf);
        rest_.remove_prefix(lf + 1);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
    }
    return true;
}

std::size_t count_lines(std::string_view file) {
    if (file.empty()) {
        return 0;
    }
    std::size_t n = 0;
    const char* p = file.data();
    const char* const end = p + file.size();
    while (
        (p = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p))))) {
        ++n;
        ++p;
    }
    return file.back() == '\n' ? n : n + 1;
}

bool is_blank_line(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; });
}

}  // namespace turvane::import
