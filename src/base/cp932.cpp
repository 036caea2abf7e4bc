#include "base/cp932.hpp"

#include <iconv.h>

#include <array>
#include <cstdint>
#include <cstring>
#if defined(__x86_64__) && defined(__GNUC__)
// GCC 12 takes the intrinsics' deliberately undefined start values for uninitialised reads.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#include <immintrin.h>
#pragma GCC diagnostic pop
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif
#include <memory>
#include <vector>

namespace turvane::base {

namespace {

// Private-use planes that carry bytes the code page cannot give back unchanged: a lone byte as
// kLoneByteBase + byte, a two-byte sequence as kPairBase + (lead << 8 | trail).
constexpr char32_t kLoneByteBase = 0xF0000;
constexpr char32_t kPairBase = 0x100000;
constexpr char32_t kNone = 0xFFFFFFFF;

bool is_lead_byte(unsigned b) {
    return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
}
bool is_trail_byte(unsigned b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// One conversion through glibc, used only while the tables are built.
class Converter {
  public:
    Converter(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
    ~Converter() {
        if (cd_ != reinterpret_cast<iconv_t>(-1)) {
            iconv_close(cd_);
        }
    }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    bool usable() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

    // The whole input converted, or nothing when any of it does not convert.
    bool convert(const char* in, std::size_t in_len, char* out, std::size_t out_cap,
                 std::size_t& out_len) {
        iconv(cd_, nullptr, nullptr, nullptr, nullptr);
        char* src = const_cast<char*>(in);
        char* dst = out;
        std::size_t left = in_len;
        std::size_t room = out_cap;
        if (iconv(cd_, &src, &left, &dst, &room) == static_cast<std::size_t>(-1) || left != 0) {
            return false;
        }
        out_len = out_cap - room;
        return true;
    }

  private:
    iconv_t cd_;
};

struct Tables {
    std::array<char32_t, 256> single{};     // kNone for a lead byte
    std::vector<char32_t> pair;             // [lead << 8 | trail]
    std::vector<std::uint16_t> encode_bmp;  // bytes for a BMP code point; 0 = none
    std::array<bool, 256> encode_single_set{};

    Tables() : pair(65536, kNone), encode_bmp(65536, 0) {
        Converter to_ucs("UCS-4LE", "CP932");
        Converter to_cp("CP932", "UCS-4LE");
        auto decode_one = [&](const char* bytes, std::size_t n) -> char32_t {
            char out[8];
            std::size_t out_len = 0;
            if (!to_ucs.usable() || !to_ucs.convert(bytes, n, out, sizeof out, out_len) ||
                out_len != 4) {
                return kNone;
            }
            const auto* u = reinterpret_cast<const unsigned char*>(out);
            return static_cast<char32_t>(u[0] | u[1] << 8 | u[2] << 16 | u[3] << 24);
        };
        auto encodes_back_to = [&](char32_t cp, const char* bytes, std::size_t n) {
            unsigned char in[4] = {static_cast<unsigned char>(cp & 0xFF),
                                   static_cast<unsigned char>((cp >> 8) & 0xFF),
                                   static_cast<unsigned char>((cp >> 16) & 0xFF),
                                   static_cast<unsigned char>((cp >> 24) & 0xFF)};
            char out[8];
            std::size_t out_len = 0;
            if (!to_cp.usable() ||
                !to_cp.convert(reinterpret_cast<char*>(in), 4, out, sizeof out, out_len)) {
                return false;
            }
            return out_len == n && std::equal(out, out + n, bytes);
        };

        for (unsigned b = 0; b < 256; ++b) {
            if (is_lead_byte(b)) {
                single[b] = kNone;
                continue;
            }
            const char byte = static_cast<char>(b);
            const char32_t cp = b < 0x80 ? static_cast<char32_t>(b) : decode_one(&byte, 1);
            if (cp != kNone && cp < 0x10000 && (b < 0x80 || encodes_back_to(cp, &byte, 1))) {
                single[b] = cp;
                encode_bmp[cp] = static_cast<std::uint16_t>(b);
                encode_single_set[b] = true;
            } else {
                single[b] = kLoneByteBase + b;
            }
        }
        for (unsigned lead = 0x81; lead <= 0xFC; ++lead) {
            if (!is_lead_byte(lead)) {
                continue;
            }
            for (unsigned trail = 0x40; trail <= 0xFC; ++trail) {
                if (!is_trail_byte(trail)) {
                    continue;
                }
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                const char32_t cp = decode_one(bytes, 2);
                const unsigned key = lead << 8 | trail;
                if (cp != kNone && cp < 0x10000 && encodes_back_to(cp, bytes, 2)) {
                    pair[key] = cp;
                    encode_bmp[cp] = static_cast<std::uint16_t>(key);
                } else if (cp != kNone) {
                    // A duplicate of another sequence's character: kept as its own bytes.
                    pair[key] = kPairBase + key;
                }
            }
        }
    }
};

const Tables& tables() {
    static const Tables instance;
    return instance;
}

}  // namespace

// The ASCII runs of a text move sixteen (SSE2) or sixty-four (AVX-512) characters at a time: the
// whole block is widened or narrowed, and the count of its leading ASCII characters is returned;
// the caller keeps only those. The wide forms are chosen once, by what the processor offers.
#define TURVANE_INLINE inline __attribute__((always_inline))

// The run loop of a block form, inside its struct with its kBlock and its block steps (widen,
// narrow): the ASCII characters from the start, a block at a time while whole blocks are ASCII,
// at most `avail` read and written as far as `room` and one block further. A macro, because each
// form's loop must carry its processor target for its block steps to be inlined into it.
#define TURVANE_RUN_LOOP(TARGET)                                                                 \
    template <auto Step, class In, class Out>                                                    \
    static TARGET std::size_t run(const In* in, std::size_t avail, Out* out, std::size_t room) { \
        std::size_t k = 0;                                                                       \
        while (k + kBlock <= avail && k < room) {                                                \
            /* The text is read once, far ahead: the processor alone fetches it late. */         \
            __builtin_prefetch(in + k + 1024);                                                   \
            const int block_run = Step(in + k, out + k);                                         \
            k += static_cast<std::size_t>(block_run);                                            \
            if (block_run < kBlock) {                                                            \
                break;                                                                           \
            }                                                                                    \
        }                                                                                        \
        return k;                                                                                \
    }

struct Sse2Runs {
    static constexpr int kBlock = 16;

    static TURVANE_INLINE int widen(const unsigned char* in, char32_t* out) {
#ifdef __SSE2__
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
        const __m128i zero = _mm_setzero_si128();
        const __m128i lo = _mm_unpacklo_epi8(bytes, zero);
        const __m128i hi = _mm_unpackhi_epi8(bytes, zero);
        auto* o = reinterpret_cast<__m128i*>(out);
        _mm_storeu_si128(o + 0, _mm_unpacklo_epi16(lo, zero));
        _mm_storeu_si128(o + 1, _mm_unpackhi_epi16(lo, zero));
        _mm_storeu_si128(o + 2, _mm_unpacklo_epi16(hi, zero));
        _mm_storeu_si128(o + 3, _mm_unpackhi_epi16(hi, zero));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        return high == 0 ? 16 : __builtin_ctz(high);
#else
        int k = 0;
        while (k < 16 && in[k] < 0x80) {
            out[k] = in[k];
            ++k;
        }
        return k;
#endif
    }

    static TURVANE_INLINE int narrow(const char32_t* in, char* out) {
#ifdef __SSE2__
        const auto* v = reinterpret_cast<const __m128i*>(in);
        const __m128i a = _mm_loadu_si128(v + 0);
        const __m128i b = _mm_loadu_si128(v + 1);
        const __m128i c = _mm_loadu_si128(v + 2);
        const __m128i d = _mm_loadu_si128(v + 3);
        const __m128i ascii_max = _mm_set1_epi32(0x7F);
        // Characters above 0x7F (as signed compares: code points stay below 2^31).
        const __m128i ha = _mm_cmpgt_epi32(a, ascii_max);
        const __m128i hb = _mm_cmpgt_epi32(b, ascii_max);
        const __m128i hc = _mm_cmpgt_epi32(c, ascii_max);
        const __m128i hd = _mm_cmpgt_epi32(d, ascii_max);
        const __m128i high = _mm_packs_epi16(_mm_packs_epi32(ha, hb), _mm_packs_epi32(hc, hd));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out),
                         _mm_packus_epi16(_mm_packs_epi32(a, b), _mm_packs_epi32(c, d)));
        const unsigned mask = static_cast<unsigned>(_mm_movemask_epi8(high));
        return mask == 0 ? 16 : __builtin_ctz(mask);
#else
        int k = 0;
        while (k < 16 && in[k] < 0x80) {
            out[k] = static_cast<char>(in[k]);
            ++k;
        }
        return k;
#endif
    }

    TURVANE_RUN_LOOP()
};

#if defined(__x86_64__) && defined(__GNUC__)
#define TURVANE_WIDE_RUNS 1
#define TURVANE_AVX512 __attribute__((target("avx512f,avx512bw")))

struct Avx512Runs {
    static constexpr int kBlock = 64;

    static TURVANE_INLINE TURVANE_AVX512 int widen(const unsigned char* in, char32_t* out) {
        const __m512i bytes = _mm512_loadu_si512(in);
        const std::uint64_t high = _mm512_movepi8_mask(bytes);
        _mm512_storeu_si512(out, _mm512_cvtepu8_epi32(_mm512_castsi512_si128(bytes)));
        _mm512_storeu_si512(out + 16, _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(bytes, 1)));
        _mm512_storeu_si512(out + 32, _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(bytes, 2)));
        _mm512_storeu_si512(out + 48, _mm512_cvtepu8_epi32(_mm512_extracti32x4_epi32(bytes, 3)));
        return high == 0 ? 64 : __builtin_ctzll(high);
    }

    static TURVANE_INLINE TURVANE_AVX512 int narrow(const char32_t* in, char* out) {
        const __m512i ascii_max = _mm512_set1_epi32(0x7F);
        std::uint64_t high = 0;
        for (int k = 0; k < 4; ++k) {
            const __m512i chars = _mm512_loadu_si512(in + 16 * k);
            high |= static_cast<std::uint64_t>(_mm512_cmpgt_epu32_mask(chars, ascii_max))
                    << (16 * k);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 16 * k), _mm512_cvtepi32_epi8(chars));
        }
        return high == 0 ? 64 : __builtin_ctzll(high);
    }

    TURVANE_RUN_LOOP(TURVANE_AVX512)
};
#endif

constexpr std::size_t kBlockRoom = 64;  // a last block may write this far past its room
// Encoding converts through a small buffer that stays in cache and appends it to a reserved
// string: the bytes are fewer than the characters, and their number is not known beforehand.
constexpr std::size_t kChunk = 4096;

// The characters of the bytes into out, which has room for one per byte and a block more;
// returns how many.
template <class Runs>
std::size_t decode_into(std::string_view bytes, char32_t* const out) {
    const Tables& t = tables();
    const auto* p = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t n = bytes.size();
    char32_t* dst = out;
    std::size_t i = 0;
    while (i < n) {
        // Records are mostly ASCII: take the ASCII run a whole block at a time.
        const std::size_t run = Runs::template run<Runs::widen>(p + i, n - i, dst, n - i);
        dst += run;
        i += run;
        if (i >= n) {
            break;
        }
        if (p[i] < 0x80) {
            *dst++ = static_cast<char32_t>(p[i++]);
            continue;
        }
        // The characters up to the next ASCII byte, one by one: names come in runs.
        while (i < n && p[i] >= 0x80) {
            const unsigned b = p[i];
            const char32_t one = t.single[b];
            if (one != kNone) {
                *dst++ = one;
                ++i;
                continue;
            }
            if (i + 1 < n) {
                const char32_t two = t.pair[b << 8 | p[i + 1]];
                if (two != kNone) {
                    *dst++ = two;
                    i += 2;
                    continue;
                }
            }
            *dst++ = kLoneByteBase + b;
            ++i;
        }
    }
    return static_cast<std::size_t>(dst - out);
}

template <class Runs>
std::u32string decode_with(std::string_view bytes) {
    std::u32string out;
#ifdef __cpp_lib_string_resize_and_overwrite
    // Written in place: the text is never zero-filled first nor copied from a buffer.
    out.resize_and_overwrite(bytes.size() + kBlockRoom, [bytes](char32_t* at, std::size_t) {
        return decode_into<Runs>(bytes, at);
    });
#else
    out.resize(bytes.size() + kBlockRoom);
    out.resize(decode_into<Runs>(bytes, out.data()));
#endif
    return out;
}

// The bytes of one character that is not ASCII.
TURVANE_INLINE char* encode_one(const Tables& t, char32_t c, char* dst) {
    if (c < 0x10000) {
        const std::uint16_t code = t.encode_bmp[c];
        if (code == 0) {
            *dst++ = '?';  // no such character in the code page
        } else if (code < 0x100) {
            *dst++ = static_cast<char>(code);
        } else {
            *dst++ = static_cast<char>(code >> 8);
            *dst++ = static_cast<char>(code & 0xFF);
        }
    } else if (c >= kLoneByteBase && c < kLoneByteBase + 0x100) {
        *dst++ = static_cast<char>(c - kLoneByteBase);
    } else if (c >= kPairBase && c < kPairBase + 0x10000) {
        *dst++ = static_cast<char>((c - kPairBase) >> 8);
        *dst++ = static_cast<char>((c - kPairBase) & 0xFF);
    } else {
        *dst++ = '?';
    }
    return dst;
}

template <class Runs>
std::string encode_with(std::u32string_view text) {
    const Tables& t = tables();
    std::string out;
    out.reserve(text.size() + text.size() / 4);
    char buffer[2 * kChunk + kBlockRoom];
    const std::size_t n = text.size();
    const char32_t* q = text.data();
    std::size_t i = 0;
    while (i < n) {
        char* dst = buffer;
        char* const full = buffer + 2 * kChunk;
        while (i < n && dst < full) {
            const std::size_t run = Runs::template run<Runs::narrow>(
                q + i, n - i, dst, static_cast<std::size_t>(full - dst));
            dst += run;
            i += run;
            if (i >= n || dst >= full) {
                break;
            }
            if (q[i] < 0x80) {
                *dst++ = static_cast<char>(q[i++]);
                continue;
            }
            while (i < n && q[i] >= 0x80 && dst < full) {
                dst = encode_one(t, q[i++], dst);
            }
        }
        out.append(buffer, static_cast<std::size_t>(dst - buffer));
    }
    return out;
}

#ifdef TURVANE_WIDE_RUNS
TURVANE_AVX512 std::u32string decode_avx512(std::string_view bytes) {
    return decode_with<Avx512Runs>(bytes);
}
TURVANE_AVX512 std::string encode_avx512(std::u32string_view text) {
    return encode_with<Avx512Runs>(text);
}
bool has_avx512() {
    static const bool has = __builtin_cpu_supports("avx512f") && __builtin_cpu_supports("avx512bw");
    return has;
}
#endif

std::u32string decode_cp932(std::string_view bytes) {
#ifdef TURVANE_WIDE_RUNS
    if (has_avx512()) {
        return decode_avx512(bytes);
    }
#endif
    return decode_with<Sse2Runs>(bytes);
}

std::string encode_cp932(std::u32string_view text) {
#ifdef TURVANE_WIDE_RUNS
    if (has_avx512()) {
        return encode_avx512(text);
    }
#endif
    return encode_with<Sse2Runs>(text);
}

std::u32string decode_cp932_small_blocks(std::string_view bytes) {
    return decode_with<Sse2Runs>(bytes);
}

std::string encode_cp932_small_blocks(std::u32string_view text) {
    return encode_with<Sse2Runs>(text);
}

int cp932_width(char32_t c) {
    if (c < 0x80) {
        return 1;
    }
    if (c < 0x10000) {
        const std::uint16_t code = tables().encode_bmp[c];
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
