#include "import/provider_line.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#include "base/cp932.hpp"

namespace turvane::import {

namespace {

// Which two bytes make one character: exactly the pairs the codec decodes as one character, so a
// line's characters here and in base::decode_cp932 are the same ones.
class PairTable {
  public:
    PairTable() {
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const char two[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                if (base::decode_cp932(std::string_view(two, 2)).size() == 1) {
                    const unsigned key = (lead - 0x80) << 8 | trail;
                    bits_[key >> 6] |= std::uint64_t{1} << (key & 63);
                }
            }
        }
    }
    bool is_pair(unsigned lead, unsigned trail) const {
        const unsigned key = (lead - 0x80) << 8 | trail;
        return (bits_[key >> 6] >> (key & 63)) & 1;
    }

  private:
    std::array<std::uint64_t, 128 * 256 / 64> bits_{};
};

const PairTable& pair_table() {
    static const PairTable table;
    return table;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;

}  // namespace

void ProviderLine::assign(std::string_view bytes) {
    const PairTable& pairs = pair_table();
    bytes_ = bytes;
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    const std::size_t words = n / 64 + 2;
    mask_.assign(words, 0);
    before_.resize(words);

    std::size_t i = 0;
    long chars = 0;
    while (i < n) {
        // Most of a record is digits and blanks: pass eight single-byte characters at a time.
        while (i + 8 <= n) {
            std::uint64_t w;
            std::memcpy(&w, p + i, 8);
            if (w & kHighBits) {
                break;
            }
            i += 8;
            chars += 8;
        }
        if (i >= n) {
            break;
        }
        const unsigned b = p[i];
        if (b >= 0x80 && i + 1 < n && pairs.is_pair(b, p[i + 1])) {
            mask_[static_cast<std::size_t>(chars) >> 6] |= std::uint64_t{1} << (chars & 63);
            i += 2;
        } else {
            i += 1;
        }
        ++chars;
    }
    chars_ = chars;
    std::uint32_t count = 0;
    const std::size_t used = static_cast<std::size_t>(chars) / 64 + 1;
    for (std::size_t w = 0; w < used; ++w) {
        before_[w] = count;
        count += static_cast<std::uint32_t>(std::popcount(mask_[w]));
    }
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
    while (out.to > out.from && !is_double_byte(out.to - 1) && bytes_[byte_of(out.to - 1)] == ' ') {
        --out.to;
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
    if (s.empty()) {
        return Text();
    }
    const std::size_t first = byte_of(s.from);
    const std::size_t last = byte_of(s.to);
    const char* p = bytes_.data() + first;
    const std::size_t n = last - first;
    // Digits and blanks need no table: a single-byte character below 0x80 is its own code.
    Text out(n, U' ');
    for (std::size_t k = 0; k < n; ++k) {
        const auto b = static_cast<unsigned char>(p[k]);
        if (b >= 0x80) {
            return base::decode_cp932(std::string_view(p, n));
        }
        out[k] = static_cast<char32_t>(b);
    }
    return out;
}

Text ProviderLine::text_before_blank(Stretch s) const {
    const long b = first_blank(s);
    return text(b == 0 ? s : part(s, 1, b - 1));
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

bool is_blank_line(std::string_view bytes) {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return c == ' '; });
}

}  // namespace turvane::import
