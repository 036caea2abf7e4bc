#include "import/provider_line.hpp"

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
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
                    const unsigned key = (lead - 0x80) << 8 | trail;
                    pair_[key] = decoded.front();
                    is_pair_[key >> 6] |= std::uint64_t{1} << (key & 63);
                    if (!in_lead_range(lead)) {
                        lead_range_holds_ = false;
                    }
                }
            }
        }
        // For each lead byte, the longest run of second bytes that all pair with it (0x7F, which
        // never does, aside): a pair inside the run needs no look-up.
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            unsigned best_low = 0xFF;
            unsigned best_high = 0;
            unsigned best_length = 0;
            for (unsigned low = 0x40; low < 0x100; ++low) {
                unsigned high = low;
                while (high < 0x100 && (high == 0x7F || is_pair(lead, high))) {
                    ++high;
                }
                if (high - low > best_length) {
                    best_low = low;
                    best_high = high - 1;
                    best_length = high - low;
                }
            }
            if (in_lead_range(lead)) {
                trail_low_[lead & 0x3F] = static_cast<unsigned char>(best_low);
                trail_high_[lead & 0x3F] = static_cast<unsigned char>(best_high);
            }
        }
    }
    // The character of a lead byte and the byte after it by (lead - 0x80) << 8 | trail, 0 when
    // they are not one character.
    char32_t pair_at(unsigned key) const { return pair_[key]; }
    char32_t single(unsigned b) const { return single_[b]; }
    // Whether a byte from 0x80 up and the byte after it are one character.
    bool is_pair(unsigned lead, unsigned trail) const {
        const unsigned key = (lead - 0x80) << 8 | trail;
        return (is_pair_[key >> 6] >> (key & 63)) & 1;
    }
    // Whether every byte that begins a double-byte character lies in 0x81-0x9F or 0xE0-0xFC, as
    // the chunk scans take for granted; when not, lines are mapped a character at a time.
    bool lead_range_holds() const { return lead_range_holds_; }
    // The run of second bytes that surely pair with a lead-range byte, by its low six bits.
    const unsigned char* trail_low() const { return trail_low_.data(); }
    const unsigned char* trail_high() const { return trail_high_.data(); }

    static bool in_lead_range(unsigned b) {
        return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    }

  private:
    std::vector<char32_t> pair_;
    std::array<std::uint64_t, 128 * 256 / 64> is_pair_{};
    std::array<char32_t, 256> single_{};
    std::array<unsigned char, 64> trail_low_{};
    std::array<unsigned char, 64> trail_high_{};
    bool lead_range_holds_ = true;
};

[[gnu::always_inline]] inline const CodeTables& code_tables() {
    static const CodeTables tables;
    return tables;
}

constexpr std::uint64_t kEven = 0x5555555555555555ULL;

// In a run of lead-range bytes that begins a character, the characters alternate lead and
// trail from its first byte (as long as each lead and the byte after it are one character).
// Given the lead-range bytes of a chunk whose first byte begins a character, the bytes that
// lead a pair under that rule.
inline std::uint64_t alternate_leads(std::uint64_t lead) {
    const std::uint64_t starts = lead & ~(lead << 1);
    // Adding a run's first bit carries through the run: the runs that start on an even byte
    // are the lead bits the sum clears.
    const std::uint64_t even_runs = lead & ~(lead + (starts & kEven));
    return (even_runs & kEven) | (lead & ~even_runs & ~kEven);
}

// The same for a chunk whose first byte ends the character before it (carry 1) or not.
inline std::uint64_t alternate_leads(std::uint64_t lead, unsigned carry) {
    return alternate_leads(lead & ~std::uint64_t{carry});
}

inline long swar_count(std::uint64_t x) {
    x = x - ((x >> 1) & 0x5555555555555555ULL);
    x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
    x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
    return static_cast<long>((x * 0x0101010101010101ULL) >> 56);
}

// The bits of x and y but those at the set bits of `gone`, the ones above each moved down into
// its place: a chunk's bits by byte made bits by character, when `gone` are the bytes that end a
// pair. (One instruction each, pext, where the processor has it.)
inline void squeeze(std::uint64_t& x, std::uint64_t& y, std::uint64_t gone) {
    while (gone != 0) {
        const std::uint64_t low = (std::uint64_t{1} << (63 - __builtin_clzll(gone))) - 1;
        x = (x & low) | ((x >> 1) & ~low);
        y = (y & low) | ((y >> 1) & ~low);
        gone &= low;
    }
}

// A line's map, built chunk after chunk of 64 bytes: the double-byte characters by character
// (mask, with before: the double-byte characters before each word of it), the blanks by
// character, and the bytes that lead a pair (leads). before[0] comes as 0; finish() writes the
// last words. The words still being filled are held here, not in memory, so that one chunk does
// not wait for the last one's stores.
struct MapBuilder {
    std::uint64_t* mask;
    std::uint32_t* before;
    std::uint64_t* leads;
    std::uint64_t* blanks;
    const CodeTables& tables;
    long chars = 0;                // characters before the chunk
    std::uint32_t doubles = 0;     // double-byte characters before the chunk
    unsigned carry = 0;            // 1 when the chunk's first byte ends the character before it
    std::uint64_t mask_word = 0;   // mask's word of character `chars`, as far as it is known
    std::uint64_t blank_word = 0;  // the same of blanks

    // A chunk of len single-byte characters, its blanks at the bits of `blank`.
    void plain(std::size_t c, std::size_t len, std::uint64_t blank) {
        leads[c] = 0;
        add<false>(static_cast<long>(len), 0, blank, 0);
    }

    // A chunk whose pairs lead at the bits of `chunk` (count of them); `placed` and `blank` are
    // its characters with a bit for each double-byte one and for each blank.
    template <bool kPopcount>
    void pairs(std::size_t c, std::size_t len, std::uint64_t chunk, std::uint64_t placed,
               std::uint64_t blank, long count) {
        leads[c] = chunk;
        add<kPopcount>(static_cast<long>(len) - count + static_cast<long>(chunk >> 63) -
                           static_cast<long>(carry),
                       placed, blank, count);
        carry = static_cast<unsigned>(chunk >> 63);
    }

    // The same from the bits by byte: a chunk's characters start at the bytes that do not end a
    // pair.
    void pairs(std::size_t c, std::size_t len, std::uint64_t chunk, std::uint64_t blank) {
        std::uint64_t placed = chunk;
        squeeze(placed, blank, chunk << 1 | carry);
        pairs<false>(c, len, chunk, placed, blank, swar_count(chunk));
    }

    // The last words of the maps, and a zero word after each.
    void finish() const {
        const auto w = static_cast<std::size_t>(chars) >> 6;
        mask[w] = mask_word;
        blanks[w] = blank_word;
        mask[w + 1] = 0;
        blanks[w + 1] = 0;
    }

  private:
    // A chunk's n characters, with those bits; count of them double-byte.
    template <bool kPopcount>
    void add(long n, std::uint64_t placed, std::uint64_t blank, long count) {
        const auto shift = static_cast<unsigned>(chars & 63);
        mask_word |= placed << shift;
        blank_word |= blank << shift;
        const long next = chars + n;
        if ((next >> 6) != (chars >> 6)) {
            // The word is full: the chunk's characters below 64 - shift went into it.
            const auto w = static_cast<std::size_t>(chars) >> 6;
            mask[w] = mask_word;
            blanks[w] = blank_word;
            mask_word = shift == 0 ? 0 : placed >> (64 - shift);
            blank_word = shift == 0 ? 0 : blank >> (64 - shift);
            const std::uint64_t in_word =
                shift == 0 ? placed : placed & ((std::uint64_t{1} << (64 - shift)) - 1);
            if constexpr (kPopcount) {
                before[w + 1] = doubles + static_cast<std::uint32_t>(__builtin_popcountll(in_word));
            } else {
                before[w + 1] = doubles + static_cast<std::uint32_t>(swar_count(in_word));
            }
        }
        doubles += static_cast<std::uint32_t>(count);
        chars = next;
    }

  public:
    // The pairs of a chunk as they alternate, when each candidate pairs: `sure` are the bytes
    // known to pair with the next without a look-up. Otherwise the pairs found one character at
    // a time. The chunk is bytes [base, base + len) of the n at p.
    std::uint64_t checked(const unsigned char* p, std::size_t n, std::size_t base, std::size_t len,
                          std::uint64_t candidates, std::uint64_t sure) const {
        bool pairs = tables.lead_range_holds();
        for (std::uint64_t m = candidates & ~sure; m != 0 && pairs; m &= m - 1) {
            const std::size_t at = base + static_cast<std::size_t>(__builtin_ctzll(m));
            pairs = tables.is_pair(p[at], at + 1 < n ? p[at + 1] : 0);
        }
        if (pairs) {
            return candidates;
        }
        std::uint64_t found = 0;
        for (std::size_t j = carry; j < len;) {
            const std::size_t at = base + j;
            if (p[at] >= 0x80 && at + 1 < n && tables.is_pair(p[at], p[at + 1])) {
                found |= std::uint64_t{1} << j;
                j += 2;
            } else {
                j += 1;
            }
        }
        return found;
    }
};

// Whether any of the 64 bytes at q is 0x80 or above.
inline bool any_high64(const unsigned char* q) {
#if defined(__SSE2__)
    const auto* v = reinterpret_cast<const __m128i*>(q);
    const __m128i all = _mm_or_si128(_mm_or_si128(_mm_loadu_si128(v), _mm_loadu_si128(v + 1)),
                                     _mm_or_si128(_mm_loadu_si128(v + 2), _mm_loadu_si128(v + 3)));
    return _mm_movemask_epi8(all) != 0;
#else
    std::uint64_t w[8];
    std::memcpy(w, q, 64);
    return ((w[0] | w[1] | w[2] | w[3] | w[4] | w[5] | w[6] | w[7]) & 0x8080808080808080ULL) != 0;
#endif
}

#if defined(__SSE2__)
// Lead-range bytes among sixteen: 0x81-0x9F and 0xE0-0xFC, as unsigned ranges.
inline unsigned lead_bits16(__m128i v) {
    const __m128i a = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(0x81)));
    const __m128i b = _mm_sub_epi8(v, _mm_set1_epi8(static_cast<char>(0xE0)));
    const __m128i in_a = _mm_cmpeq_epi8(_mm_min_epu8(a, _mm_set1_epi8(0x1E)), a);
    const __m128i in_b = _mm_cmpeq_epi8(_mm_min_epu8(b, _mm_set1_epi8(0x1C)), b);
    return static_cast<unsigned>(_mm_movemask_epi8(_mm_or_si128(in_a, in_b)));
}
#endif

// Blanks among the 64 bytes at q.
inline std::uint64_t blank_bits64(const unsigned char* q) {
#if defined(__SSE2__)
    const auto* v = reinterpret_cast<const __m128i*>(q);
    const __m128i blank = _mm_set1_epi8(' ');
    auto bits = [&](int k) {
        return std::uint64_t{static_cast<std::uint16_t>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_loadu_si128(v + k), blank)))};
    };
    return bits(0) | bits(1) << 16 | bits(2) << 32 | bits(3) << 48;
#else
    std::uint64_t bits = 0;
    for (unsigned j = 0; j < 64; ++j) {
        bits |= std::uint64_t{q[j] == ' '} << j;
    }
    return bits;
#endif
}

inline std::uint64_t lead_bits64(const unsigned char* q) {
#if defined(__SSE2__)
    const auto* v = reinterpret_cast<const __m128i*>(q);
    return std::uint64_t{lead_bits16(_mm_loadu_si128(v))} |
           std::uint64_t{lead_bits16(_mm_loadu_si128(v + 1))} << 16 |
           std::uint64_t{lead_bits16(_mm_loadu_si128(v + 2))} << 32 |
           std::uint64_t{lead_bits16(_mm_loadu_si128(v + 3))} << 48;
#else
    std::uint64_t bits = 0;
    for (unsigned j = 0; j < 64; ++j) {
        bits |= std::uint64_t{CodeTables::in_lead_range(q[j])} << j;
    }
    return bits;
#endif
}

// Maps the n bytes at p; returns the characters. The bytes go by in chunks of 64. A chunk
// without a byte from 0x80 up is one character a byte; in the others the lead-range runs are
// taken to alternate lead and trail, and checked against the codec.
long scan_portable(const unsigned char* p, std::size_t n, const MapBuilder& start) {
    MapBuilder map = start;
    for (std::size_t base = 0, c = 0; base < n; base += 64, ++c) {
        const std::size_t len = std::min<std::size_t>(64, n - base);
        const unsigned char* q = p + base;
        unsigned char padded[64];
        if (len < 64) {
            std::memcpy(padded, q, len);
            std::memset(padded + len, 0, 64 - len);
            q = padded;
        }
        const std::uint64_t blank = blank_bits64(q);
        if (map.carry == 0 && !any_high64(q)) {
            map.plain(c, len, blank);
            continue;
        }
        const std::uint64_t candidates = alternate_leads(lead_bits64(q), map.carry);
        map.pairs(c, len, map.checked(p, n, base, len, candidates, 0), blank);
    }
    map.finish();
    return map.chars;
}

#if defined(__x86_64__) && defined(__GNUC__)
#define TURVANE_VECTOR_SCANS 1

__attribute__((target("avx2,bmi,bmi2,popcnt"))) inline __m256i lead_bytes32(__m256i v) {
    const __m256i a = _mm256_sub_epi8(v, _mm256_set1_epi8(static_cast<char>(0x81)));
    const __m256i b = _mm256_sub_epi8(v, _mm256_set1_epi8(static_cast<char>(0xE0)));
    const __m256i in_a = _mm256_cmpeq_epi8(_mm256_min_epu8(a, _mm256_set1_epi8(0x1E)), a);
    const __m256i in_b = _mm256_cmpeq_epi8(_mm256_min_epu8(b, _mm256_set1_epi8(0x1C)), b);
    return _mm256_or_si256(in_a, in_b);
}

// The sixteen-entry pieces of a table by a lead byte's low six bits.
struct LeadTable {
    __m256i part[4];
};

__attribute__((target("avx2,bmi,bmi2,popcnt"))) inline LeadTable lead_table(
    const unsigned char* t) {
    LeadTable out;
    for (int k = 0; k < 4; ++k) {
        out.part[k] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(t + 16 * k)));
    }
    return out;
}

// The entry of each byte's lead: bits 0-3 pick within a piece, bits 4 and 5 the piece.
__attribute__((target("avx2,bmi,bmi2,popcnt"))) inline __m256i look_up(const LeadTable& t,
                                                                       __m256i index, __m256i by4,
                                                                       __m256i by5) {
    const __m256i lo = _mm256_blendv_epi8(_mm256_shuffle_epi8(t.part[0], index),
                                          _mm256_shuffle_epi8(t.part[1], index), by4);
    const __m256i hi = _mm256_blendv_epi8(_mm256_shuffle_epi8(t.part[2], index),
                                          _mm256_shuffle_epi8(t.part[3], index), by4);
    return _mm256_blendv_epi8(lo, hi, by5);
}

// Bytes whose next byte lies in the run that surely pairs with them.
__attribute__((target("avx2,bmi,bmi2,popcnt"))) inline __m256i sure_pairs32(__m256i lead,
                                                                            __m256i trail,
                                                                            const LeadTable& low,
                                                                            const LeadTable& high) {
    const __m256i index = _mm256_and_si256(lead, _mm256_set1_epi8(0x0F));
    const __m256i by4 = _mm256_slli_epi16(lead, 3);
    const __m256i by5 = _mm256_slli_epi16(lead, 2);
    const __m256i from = look_up(low, index, by4, by5);
    const __m256i to = look_up(high, index, by4, by5);
    const __m256i above = _mm256_cmpeq_epi8(_mm256_max_epu8(trail, from), trail);
    const __m256i below = _mm256_cmpeq_epi8(_mm256_min_epu8(trail, to), trail);
    const __m256i del = _mm256_cmpeq_epi8(trail, _mm256_set1_epi8(0x7F));
    return _mm256_andnot_si256(del, _mm256_and_si256(above, below));
}

__attribute__((target("avx2,bmi,bmi2,popcnt"))) inline std::uint64_t bits64(__m256i a, __m256i b) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(a)) |
           std::uint64_t{static_cast<std::uint32_t>(_mm256_movemask_epi8(b))} << 32;
}

// The same as scan_portable, 32 bytes to a step, the pairs checked by table all at once and the
// characters of a chunk taken out of its bits in one extraction.
__attribute__((target("avx2,bmi,bmi2,popcnt"))) long scan_avx2(const unsigned char* p,
                                                               std::size_t n,
                                                               const MapBuilder& start) {
    MapBuilder map = start;
    // The first AMD processors with the instruction take it a bit at a time.
    static const bool fast_pext = !__builtin_cpu_is("amdfam15h") && !__builtin_cpu_is("znver1") &&
                                  !__builtin_cpu_is("znver2");
    const LeadTable low = lead_table(map.tables.trail_low());
    const LeadTable high = lead_table(map.tables.trail_high());
    const bool alternate = map.tables.lead_range_holds();
    for (std::size_t base = 0, c = 0; base < n; base += 64, ++c) {
        const std::size_t len = std::min<std::size_t>(64, n - base);
        const unsigned char* q = p + base;
        // The chunk and the byte after it; zeros past the line's end, which pair with nothing.
        alignas(32) unsigned char padded[96];
        if (base + 65 > n) {
            std::memcpy(padded, q, len);
            std::memset(padded + len, 0, sizeof padded - len);
            q = padded;
        }
        const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q));
        const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 32));
        const __m256i blank = _mm256_set1_epi8(' ');
        const std::uint64_t blanks =
            bits64(_mm256_cmpeq_epi8(v0, blank), _mm256_cmpeq_epi8(v1, blank));
        if (map.carry == 0 && _mm256_movemask_epi8(_mm256_or_si256(v0, v1)) == 0) {
            map.plain(c, len, blanks);
            continue;
        }
        const std::uint64_t candidates =
            alternate_leads(bits64(lead_bytes32(v0), lead_bytes32(v1)), map.carry);
        const __m256i t0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 1));
        const __m256i t1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(q + 33));
        const std::uint64_t sure =
            bits64(sure_pairs32(v0, t0, low, high), sure_pairs32(v1, t1, low, high));
        std::uint64_t chunk = candidates;
        if ((candidates & ~sure) != 0 || !alternate) {
            chunk = map.checked(p, n, base, len, candidates, sure);
        }
        if (fast_pext) {
            const std::uint64_t starts = ~(chunk << 1 | map.carry);
            map.pairs<true>(c, len, chunk, _pext_u64(chunk, starts), _pext_u64(blanks, starts),
                            __builtin_popcountll(chunk));
        } else {
            map.pairs(c, len, chunk, blanks);
        }
    }
    map.finish();
    return map.chars;
}

// The same again, a whole chunk to a step: the tables by the lead bytes' low six bits are one
// permutation each, and the characters of a chunk come out of its bits in one extraction.
__attribute__((target("avx512f,avx512bw,avx512vbmi,bmi2,popcnt"))) long scan_avx512(
    const unsigned char* p, std::size_t n, const MapBuilder& start) {
    MapBuilder map = start;
    const __m512i low = _mm512_loadu_si512(map.tables.trail_low());
    const __m512i high = _mm512_loadu_si512(map.tables.trail_high());
    const bool alternate = map.tables.lead_range_holds();
    const __mmask64 all = ~__mmask64{0};
    for (std::size_t base = 0, c = 0; base < n; base += 64, ++c) {
        const std::size_t len = std::min<std::size_t>(64, n - base);
        const unsigned char* q = p + base;
        // Bytes past the line's end read as zeros, which pair with nothing.
        const __mmask64 in_line = len == 64 ? all : (__mmask64{1} << len) - 1;
        const __m512i v = _mm512_maskz_loadu_epi8(in_line, q);
        const std::uint64_t blanks = _mm512_cmpeq_epi8_mask(v, _mm512_set1_epi8(' '));
        if ((_mm512_movepi8_mask(v) | map.carry) == 0) {
            map.plain(c, len, blanks);
            continue;
        }
        const __mmask64 lead_range =
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8(static_cast<char>(0x81))),
                                   _mm512_set1_epi8(0x1E)) |
            _mm512_cmple_epu8_mask(_mm512_sub_epi8(v, _mm512_set1_epi8(static_cast<char>(0xE0))),
                                   _mm512_set1_epi8(0x1C));
        const std::uint64_t candidates = alternate_leads(lead_range, map.carry);
        const std::size_t after = n - base - 1;
        const __m512i t =
            _mm512_maskz_loadu_epi8(after >= 64 ? all : (__mmask64{1} << after) - 1, q + 1);
        const std::uint64_t sure =
            _mm512_cmpge_epu8_mask(t, _mm512_maskz_permutexvar_epi8(all, v, low)) &
            _mm512_cmple_epu8_mask(t, _mm512_maskz_permutexvar_epi8(all, v, high)) &
            _mm512_cmpneq_epi8_mask(t, _mm512_set1_epi8(0x7F));
        std::uint64_t chunk = candidates;
        if ((candidates & ~sure) != 0 || !alternate) {
            chunk = map.checked(p, n, base, len, candidates, sure);
        }
        // A chunk's characters start at the bytes that are not a pair's second.
        const std::uint64_t starts = ~(chunk << 1 | map.carry);
        map.pairs<true>(c, len, chunk, _pext_u64(chunk, starts), _pext_u64(blanks, starts),
                        __builtin_popcountll(chunk));
    }
    map.finish();
    return map.chars;
}
#endif

using ScanFunction = long (*)(const unsigned char*, std::size_t, const MapBuilder&);

ScanFunction scan_function(LineScan scan) {
#if defined(TURVANE_VECTOR_SCANS)
    static const bool avx2 = __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
                             __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    static const bool avx512 = __builtin_cpu_supports("avx512bw") &&
                               __builtin_cpu_supports("avx512vbmi") &&
                               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    switch (scan) {
        case LineScan::fastest:
            return avx512 ? scan_avx512 : avx2 ? scan_avx2 : scan_portable;
        case LineScan::avx2:
            return avx2 ? scan_avx2 : nullptr;
        case LineScan::avx512:
            return avx512 ? scan_avx512 : nullptr;
        case LineScan::plain:
            break;
    }
#else
    if (scan == LineScan::avx2 || scan == LineScan::avx512) {
        return nullptr;
    }
#endif
    return scan_portable;
}

}  // namespace

bool line_scan_available(LineScan scan) {
    return scan_function(scan) != nullptr;
}

void ProviderLine::assign(std::string_view bytes, LineScan scan) {
#if defined(__x86_64__) && defined(__GNUC__)
    static const bool popcnt = (__builtin_cpu_init(), __builtin_cpu_supports("popcnt"));
    popcnt_ = popcnt && scan != LineScan::plain;
#endif
    shortcuts_ = scan != LineScan::plain;
    bytes_ = bytes;
    const std::size_t n = bytes.size();
    const std::size_t words = n / 64 + 2;
    if (mask_.size() < words) {
        mask_.resize(words);
        before_.resize(words);
        leads_.resize(words);
        blanks_.resize(words);
    }
    before_[0] = 0;
    const ScanFunction chosen = scan_function(scan);
    const MapBuilder map{mask_.data(), before_.data(), leads_.data(), blanks_.data(),
                         code_tables()};
    chars_ = (chosen != nullptr ? chosen : scan_portable)(
        reinterpret_cast<const unsigned char*>(bytes.data()), n, map);
}

std::size_t ProviderLine::decode_from(Stretch s, std::size_t b, char32_t* out,
                                      std::size_t room) const {
    const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
    const std::size_t n = std::min(static_cast<std::size_t>(s.size()), room);
    const CodeTables& tables = code_tables();
    // A field's text is mostly a run of double-byte characters and a run of single-byte ones
    // (a name and the blanks after it): each run goes by without a test per character.
    long i = s.from;
    std::size_t k = 0;
    while (k < n) {
        const std::uint64_t doubles = bits_from(mask_, i);
        const std::size_t pairs = std::min(
            static_cast<std::size_t>(doubles == ~std::uint64_t{0} ? 64 : __builtin_ctzll(~doubles)),
            n - k);
        for (const std::size_t end = k + pairs; k < end; ++k, b += 2) {
            out[k] = tables.pair_at((p[b] - 0x80u) << 8 | p[b + 1]);
        }
        const std::uint64_t after = pairs == 64 ? 0 : doubles >> pairs;
        const std::size_t singles = std::min(
            static_cast<std::size_t>(after == 0 ? 64 - pairs : __builtin_ctzll(after)), n - k);
        for (const std::size_t end = k + singles; k < end; ++k, ++b) {
            out[k] = tables.single(p[b]);
        }
        i += static_cast<long>(pairs + singles);
    }
    return n;
}

std::size_t ProviderLine::decode_into(Stretch s, char32_t* out, std::size_t room) const {
    return s.empty() ? 0 : decode_from(s, byte_of(s.from), out, room);
}

Stretch ProviderLine::trim_blanks(Stretch s) const {
    Stretch out = skip_blanks(s);
    // Its first character is not a blank, so the blanks at its end stop before that.
    while (out.to > out.from) {
        // The 64 characters before out.to, the last in the top bit.
        const long from = out.to - 64;
        const std::uint64_t blanks =
            from >= 0 ? bits_from(blanks_, from) : bits_from(blanks_, 0) << -from;
        const std::uint64_t others = ~blanks;
        if (others != 0) {
            out.to -= __builtin_clzll(others);
            break;
        }
        out.to -= 64;
    }
    return out;
}

long ProviderLine::find_any(Stretch s, char c) const {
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

long ProviderLine::first_double_byte(Stretch s) const {
    if (s.empty()) {
        return 0;
    }
    for (long w = s.from >> 6; w <= (s.to - 1) >> 6; ++w) {
        std::uint64_t bits = mask_[static_cast<std::size_t>(w)];
        if (w == s.from >> 6) {
            bits &= ~std::uint64_t{0} << (s.from & 63);
        }
        if (bits != 0) {
            const long i = w * 64 + __builtin_ctzll(bits);
            return i < s.to ? i - s.from + 1 : 0;
        }
    }
    return 0;
}

Text ProviderLine::text(Stretch s) const {
    Text out(static_cast<std::size_t>(s.empty() ? 0 : s.size()), U' ');
    out.resize(decode_into(s, out.data(), out.size()));
    return out;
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
