// One line of a provider file, cut the way the program reads it.
//
// The provider writes fixed-width records in bytes; the program reads a line as decoded
// characters, in which a double-byte (full-width) character counts as one, and keeps running
// offsets that count the double-byte characters passed. ProviderLine keeps the undecoded bytes
// and a map, by character, of where the double-byte characters and the blanks are, so a position
// in characters finds its byte at once, a blank is found without a look at the bytes, and only
// the fields that are taken get decoded. The characters are those of base::decode_cp932, so a
// field taken here is exactly the same text as the same characters of the whole decoded line.
//
// The map is made 64 bytes at a time: a stretch of digits and blanks passes at once, and the
// pairs of a stretch of full-width text are found together (with AVX2 or AVX-512 where the
// processor has them) and checked against the codec's own table.
//
// Positions are 1-based characters, as the reading steps give them. A Stretch is a run of a
// line's characters (the text from a position, a window of some width); steps that say "the text
// from character p of R" work inside R. A position before the first or past the last character
// of a stretch is simply not there: a field that lies partly or wholly outside yields the
// characters that exist, possibly none.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>
#include <type_traits>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "base/text_number.hpp"
#include "import/field_text.hpp"

namespace turvane::import {

using base::Text;

// The steps a reader takes for each field are small and run some hundred thousand times a
// meeting: they are always inlined, so that a reader's arithmetic stays in registers.
#define TURVANE_FIELD_STEP [[gnu::always_inline]]

// Characters [from, to) of a line, as 0-based indices.
struct Stretch {
    long from = 0;
    long to = 0;

    long size() const { return to - from; }
    bool empty() const { return to <= from; }
};

// How a line is mapped and read: the fastest way the processor allows, or one way in
// particular. All give the same characters. The plain way runs everywhere and takes no
// shortcut (a byte at a time where the others take a chunk, no bit-count instruction, no field
// cut straight from its bytes): tests hold the others against it. The vector ways run where the
// processor has their instructions; a way it lacks falls back to the plain one.
enum class LineScan { fastest, plain, avx2, avx512 };

// Whether this processor has the instructions of a way of mapping.
bool line_scan_available(LineScan scan);

class ProviderLine {
  public:
    ProviderLine() = default;
    explicit ProviderLine(std::string_view bytes, LineScan scan = LineScan::fastest) {
        assign(bytes, scan);
    }

    // Takes a new line (the bytes without their line ending); the bytes must outlive the use.
    // The map's buffers are kept, so one ProviderLine can read a whole file without allocating.
    void assign(std::string_view bytes, LineScan scan = LineScan::fastest);

    // Number of characters.
    long size() const { return chars_; }
    std::string_view bytes() const { return bytes_; }
    Stretch whole() const { return {0, chars_}; }

    // The width characters from 1-based position pos of s, as far as they lie inside s.
    TURVANE_FIELD_STEP static Stretch part(Stretch s, long pos, long width) {
        const long start = s.from + pos - 1;
        const long stop = width > 0 ? start + width : start;
        Stretch out{std::max(start, s.from), std::min(stop, s.to)};
        if (out.to < out.from) {
            out.to = out.from = std::clamp(start, s.from, s.to);
        }
        return out;
    }
    // The characters from 1-based position pos of s to its end.
    TURVANE_FIELD_STEP static Stretch rest(Stretch s, long pos) {
        const long start = std::clamp(s.from + pos - 1, s.from, s.to);
        return {start, s.to};
    }
    TURVANE_FIELD_STEP Stretch part(long pos, long width) const {
        return part(whole(), pos, width);
    }
    TURVANE_FIELD_STEP Stretch rest(long pos) const { return rest(whole(), pos); }

    // Leading half-width blanks removed ("blanks skipped").
    TURVANE_FIELD_STEP Stretch skip_blanks(Stretch s) const {
        return s.empty() ? s : Stretch{s.from + leading_blanks(s), s.to};
    }
    // Half-width blanks removed at both ends.
    Stretch trim_blanks(Stretch s) const;
    // Number of leading half-width blanks.
    TURVANE_FIELD_STEP long leading_blanks(Stretch s) const {
        long i = s.from;
        while (i < s.to) {
            const std::uint64_t others = ~bits_from(blanks_, i);
            if (others != 0) {
                i += __builtin_ctzll(others);
                break;
            }
            i += 64;
        }
        return s.empty() ? 0 : std::min(i, s.to) - s.from;
    }

    // 1-based place in s of the first half-width blank, 0 when there is none.
    TURVANE_FIELD_STEP long first_blank(Stretch s) const {
        for (long i = s.from; i < s.to; i += 64) {
            const std::uint64_t blanks = bits_from(blanks_, i);
            if (blanks != 0) {
                const long at = i + __builtin_ctzll(blanks);
                return at < s.to ? at - s.from + 1 : 0;
            }
        }
        return 0;
    }
    // 1-based place in s of the first double-byte character, 0 when there is none.
    long first_double_byte(Stretch s) const;
    // 1-based place in s of the first single-byte character c, 0 when there is none.
    TURVANE_FIELD_STEP long find(Stretch s, char c) const {
        if (c == ' ') {
            return first_blank(s);
        }
        if (static_cast<unsigned char>(c) >= 0x40) {
            return find_any(s, c);
        }
        if (s.empty()) {
            return 0;
        }
        // No pair holds a byte below 0x40: the first such byte is the character. The stretch's
        // bytes are fewer than twice its characters.
        const std::size_t from = byte_of(s.from);
        const std::size_t limit =
            std::min(bytes_.size(), from + 2 * static_cast<std::size_t>(s.size()));
        const std::size_t at = first_byte(from, limit, static_cast<unsigned char>(c));
        if (at == limit) {
            return 0;
        }
        const long k = static_cast<long>(at - from) - leads_between(from, at);
        return k < s.size() ? k + 1 : 0;
    }
    // Whether s begins with the single-byte character c.
    TURVANE_FIELD_STEP bool begins_with(Stretch s, char c) const {
        // A byte below 0x80 at a character's start is that character whole: only bytes from 0x81
        // up begin a double-byte character.
        return !s.empty() && bytes_[byte_of(s.from)] == c &&
               (static_cast<unsigned char>(c) < 0x80 || !is_double_byte(s.from));
    }
    // Number of double-byte characters in s.
    TURVANE_FIELD_STEP long double_bytes(Stretch s) const {
        return s.empty() ? 0 : doubles_before(s.to) - doubles_before(s.from);
    }

    // The characters of s, decoded.
    Text text(Stretch s) const;
    // The characters of s (as many as the field holds) into a field.
    template <std::size_t N>
    TURVANE_FIELD_STEP void take(Stretch s, FieldText<N>& into) const {
        if constexpr (N <= 16) {
            // Most fields are digits or blanks: when the bytes are all single-byte characters
            // they widen as they stand.
            if (!s.empty() && widen_ascii<N>(byte_of(s.from), n_of<N>(s), into.buffer())) {
                into.set_size(n_of<N>(s));
                return;
            }
        }
        into.set_size(decode_into(s, into.buffer(), N));
    }
    // Decodes at most `room` characters of s into out; returns how many.
    std::size_t decode_into(Stretch s, char32_t* out, std::size_t room) const;

    // Fields at known places of one stretch: when the stretch holds single bytes below 0x80
    // only, each is cut straight from its bytes.
    struct FieldRun {
        Stretch s;
        const unsigned char* bytes;
    };
    TURVANE_FIELD_STEP FieldRun field_run(Stretch s) const { return {s, ascii_bytes(s, s.size())}; }
    // The same as take(part(run.s, pos, width), into).
    template <std::size_t N>
    TURVANE_FIELD_STEP void take(const FieldRun& run, long pos, long width,
                                 FieldText<N>& into) const {
        if (run.bytes != nullptr && pos >= 1 && width >= 1 && pos - 1 + width <= run.s.size()) {
            take_bytes(run.bytes + (pos - 1), std::min(static_cast<std::size_t>(width), N), into);
        } else {
            take(part(run.s, pos, width), into);
        }
    }

    // The bytes of s when it is `width` characters long (not cut short by the line's end) and
    // every one of them is a single byte below 0x80, so that a field inside it is its bytes
    // widened (take_bytes); null otherwise. Sixteen bytes can be read from any of them.
    TURVANE_FIELD_STEP const unsigned char* ascii_bytes(Stretch s, long width) const {
        if (!shortcuts_ || width <= 0 || s.size() != width) {
            return nullptr;
        }
        const std::size_t b = byte_of(s.from);
        const auto n = static_cast<std::size_t>(width);
        if (b + n + 16 > bytes_.size()) {
            return nullptr;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data()) + b;
#if defined(__SSE2__)
        unsigned high = 0;
        std::size_t k = 0;
        for (; k + 16 <= n; k += 16) {
            high |= static_cast<unsigned>(
                _mm_movemask_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k))));
        }
        if (k < n) {
            high |= static_cast<unsigned>(_mm_movemask_epi8(
                        _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + k)))) &
                    ((1u << (n - k)) - 1);
        }
        return high == 0 ? p : nullptr;
#else
        for (std::size_t k = 0; k < n; ++k) {
            if (p[k] >= 0x80) {
                return nullptr;
            }
        }
        return p;
#endif
    }
    // The n (at most N) characters of single bytes below 0x80 at p into a field; p is one of
    // the bytes ascii_bytes gives, as far into them as n bytes remain.
    template <std::size_t N>
    TURVANE_FIELD_STEP static void take_bytes(const unsigned char* p, std::size_t n,
                                              FieldText<N>& into) {
#if defined(__SSE2__)
        widen16<N>(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p)), into.buffer());
#else
        for (std::size_t k = 0; k < n; ++k) {
            into.buffer()[k] = p[k];
        }
#endif
        into.set_size(n);
    }
    // The characters of s before its first half-width blank (all of them when it holds none).
    TURVANE_FIELD_STEP Stretch before_blank(Stretch s) const {
        const long b = first_blank(s);
        return b == 0 ? s : part(s, 1, b - 1);
    }

    // Byte offset of the character with 0-based index i (i may be size(): the end).
    TURVANE_FIELD_STEP std::size_t byte_of(long i) const {
        return static_cast<std::size_t>(i + doubles_before(i));
    }
    TURVANE_FIELD_STEP bool is_double_byte(long i) const {
        return (mask_[i >> 6] >> (i & 63)) & 1;
    }

  private:
    // 64 bits of a map by character, from character i on (zeros past the line's end).
    TURVANE_FIELD_STEP static std::uint64_t bits_from(const std::vector<std::uint64_t>& map,
                                                      long i) {
        const auto w = static_cast<std::size_t>(i) >> 6;
        const auto shift = static_cast<unsigned>(i & 63);
        const std::uint64_t low = map[w] >> shift;
        return shift == 0 ? low : low | map[w + 1] << (64 - shift);
    }
    // The characters of s a field of N takes.
    template <std::size_t N>
    TURVANE_FIELD_STEP static std::size_t n_of(Stretch s) {
        return std::min(static_cast<std::size_t>(s.size()), N);
    }
    TURVANE_FIELD_STEP long doubles_before(long i) const {
        const std::size_t w = static_cast<std::size_t>(i) >> 6;
        const std::uint64_t below = mask_[w] & ((std::uint64_t{1} << (i & 63)) - 1);
        return static_cast<long>(before_[w]) + bit_count(below);
    }
    // Bits set in x. The program is built for every x86-64, whose first processors lack the
    // popcnt instruction (std::popcount is then a library call): it is used where the processor
    // has it, and a few shifts and masks do the count elsewhere.
    TURVANE_FIELD_STEP long bit_count(std::uint64_t x) const {
#if defined(__x86_64__) && defined(__GNUC__)
        if (popcnt_) {
            std::uint64_t count;
            __asm__("popcnt %1, %0" : "=r"(count) : "r"(x) : "cc");
            return static_cast<long>(count);
        }
#endif
        x = x - ((x >> 1) & 0x5555555555555555ULL);
        x = (x & 0x3333333333333333ULL) + ((x >> 2) & 0x3333333333333333ULL);
        x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0FULL;
        return static_cast<long>((x * 0x0101010101010101ULL) >> 56);
    }
    // Double-byte characters that begin among bytes [from, to).
    TURVANE_FIELD_STEP long leads_between(std::size_t from, std::size_t to) const {
        if (to <= from) {
            return 0;
        }
        const std::size_t first = from >> 6;
        const std::size_t last = (to - 1) >> 6;
        const std::uint64_t head = ~std::uint64_t{0} << (from & 63);
        const std::uint64_t tail = ~std::uint64_t{0} >> (63 - ((to - 1) & 63));
        if (first == last) {
            return bit_count(leads_[first] & head & tail);
        }
        long count = bit_count(leads_[first] & head) + bit_count(leads_[last] & tail);
        for (std::size_t w = first + 1; w < last; ++w) {
            count += bit_count(leads_[w]);
        }
        return count;
    }
    long find_any(Stretch s, char c) const;

    // The first byte c among bytes [from, to), to when there is none.
    TURVANE_FIELD_STEP std::size_t first_byte(std::size_t from, std::size_t to,
                                              unsigned char c) const {
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data());
        std::size_t at = from;
#if defined(__SSE2__)
        const __m128i want = _mm_set1_epi8(static_cast<char>(c));
        for (; at < to && at + 16 <= bytes_.size(); at += 16) {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + at));
            unsigned hits = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, want)));
            if (to - at < 16) {
                hits &= (1u << (to - at)) - 1;
            }
            if (hits != 0) {
                return at + static_cast<std::size_t>(__builtin_ctz(hits));
            }
        }
#endif
        for (; at < to; ++at) {
            if (p[at] == c) {
                return at;
            }
        }
        return to;
    }
    std::size_t decode_from(Stretch s, std::size_t b, char32_t* out, std::size_t room) const;

    // The n (at most N) characters from byte b into out when all of them are single bytes below
    // 0x80; false, with nothing promised about out, when they are not or the line is too short to
    // load sixteen bytes there. Writes N characters: those past n are never read.
    template <std::size_t N>
    TURVANE_FIELD_STEP bool widen_ascii(std::size_t b, std::size_t n, char32_t* out) const {
#if defined(__SSE2__)
        if (b + 16 > bytes_.size()) {
            return false;
        }
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_.data() + b));
        const unsigned high = static_cast<unsigned>(_mm_movemask_epi8(v));
        if ((high & ((1u << n) - 1)) != 0) {
            return false;
        }
        widen16<N>(v, out);
        return true;
#else
        if (b + n > bytes_.size()) {
            return false;
        }
        const auto* p = reinterpret_cast<const unsigned char*>(bytes_.data() + b);
        for (std::size_t k = 0; k < n; ++k) {
            if (p[k] >= 0x80) {
                return false;
            }
            out[k] = p[k];
        }
        return true;
#endif
    }
#if defined(__SSE2__)
    // The first N of sixteen bytes, widened into out.
    template <std::size_t N>
    TURVANE_FIELD_STEP static void widen16(__m128i v, char32_t* out) {
        static_assert(N <= 16);
        const __m128i zero = _mm_setzero_si128();
        const __m128i lo = _mm_unpacklo_epi8(v, zero);
        const __m128i hi = _mm_unpackhi_epi8(v, zero);
        const __m128i q[4] = {_mm_unpacklo_epi16(lo, zero), _mm_unpackhi_epi16(lo, zero),
                              _mm_unpacklo_epi16(hi, zero), _mm_unpackhi_epi16(hi, zero)};
        std::size_t k = 0;
        for (; k + 4 <= N; k += 4) {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + k), q[k / 4]);
        }
        if constexpr (N % 4 >= 2) {
            _mm_storel_epi64(reinterpret_cast<__m128i*>(out + k), q[k / 4]);
        }
        if constexpr (N % 4 == 1) {
            const int first = _mm_cvtsi128_si32(q[k / 4]);
            std::memcpy(out + k, &first, 4);
        } else if constexpr (N % 4 == 3) {
            const int third = _mm_cvtsi128_si32(_mm_srli_si128(q[k / 4], 8));
            std::memcpy(out + k + 2, &third, 4);
        }
    }
#endif

    std::string_view bytes_;
    long chars_ = 0;
    bool popcnt_ = false;     // the processor counts bits in one instruction
    bool shortcuts_ = false;  // fields may be cut straight from the bytes
    // Bit i of mask_[w] is set when character 64 w + i is double-byte; before_[w] counts the
    // double-byte characters before character 64 w. One word more than the characters need, so
    // the end position has its word too.
    std::vector<std::uint64_t> mask_{0};
    std::vector<std::uint32_t> before_{0};
    // The same by bytes: bit j of leads_[w] is set when byte 64 w + j begins a double-byte
    // character.
    std::vector<std::uint64_t> leads_{0};
    // Bit i of blanks_[w] is set when character 64 w + i is a half-width blank; a word to spare.
    std::vector<std::uint64_t> blanks_{0, 0};
};

// The lines of a provider file: CR LF or LF ends a line, a last line without an ending counts,
// and a file that ends with a line ending has no empty line after it.
class LineCursor {
  public:
    explicit LineCursor(std::string_view file) : rest_(file) {}
    // The next line without its ending; false at the end of the file.
    bool next(std::string_view& line);

  private:
    std::string_view rest_;
};

// Number of lines LineCursor finds in a file.
std::size_t count_lines(std::string_view file);

// Whether a line holds nothing but half-width blanks (or nothing at all).
bool is_blank_line(std::string_view bytes);

// Every non-blank line of a provider file, read with `read_line`: a ProviderLine to a record,
// or a ProviderLine and a record just made to fill in. A reader that gives an optional record
// leaves the lines it refuses out.
template <class Record, class Reader>
std::vector<Record> read_each_line(std::string_view file, Reader read_line) {
    std::vector<Record> out;
    ProviderLine line;
    LineCursor cursor(file);
    std::string_view bytes;
    while (cursor.next(bytes)) {
        if (out.capacity() == 0) {
            // A file's lines are much alike in length: the first tells how many there are, near
            // enough, without a pass over the file to count them.
            const std::size_t guess = file.size() / (bytes.size() + 1) + 1;
            out.reserve(std::min(guess, file.size() / 64 + 1));
        }
        if (is_blank_line(bytes)) {
            continue;
        }
        line.assign(bytes);
        if constexpr (std::is_invocable_v<Reader, const ProviderLine&, Record&>) {
            read_line(line, out.emplace_back());
        } else if constexpr (std::is_same_v<decltype(read_line(line)), std::optional<Record>>) {
            if (auto record = read_line(line)) {
                out.push_back(std::move(*record));
            }
        } else {
            out.push_back(read_line(line));
        }
    }
    return out;
}

}  // namespace turvane::import
