// The CP932 codec round trip beside glibc iconv's, on a horse-file-sized text: the codec is the
// larger part of the start-up load, whose budget bench_startup_load holds it to.
#include <benchmark/benchmark.h>

#include <iconv.h>

#include <random>
#include <vector>

#include "base/cp932.hpp"
#include "support/budgets.hpp"
#include "support/iconv_floor.hpp"

namespace {

// About 11.5 MB, mostly ASCII with full-width katakana names, as a horse file is.
const std::string& horse_file_like_bytes() {
    static const std::string bytes = [] {
        // A fixed seed makes every run build the same text, so timings from one run to the next
        // compare on equal input.
        std::mt19937 random(7);
        const std::u32string kana =
            U"アイウエオカキクケコサシスセソタチツテトナニヌネノハヒフヘホマミムメモヤユヨラリルレ"
            U"ロワン";
        std::u32string text;
        // Each line is 11 fields of 6 kana and 74 digits, so 880 characters before CR LF; lines
        // are added until the text reaches 11,000,000 characters.
        while (text.size() < 11'000'000) {
            std::u32string line;
            for (int field = 0; field < 11; ++field) {
                for (int k = 0; k < 6; ++k) {
                    line.push_back(kana[random() % kana.size()]);
                }
                for (int k = 0; k < 74; ++k) {
                    line.push_back(static_cast<char32_t>(U'0' + random() % 10));
                }
            }
            text += line + U"\r\n";
        }
        // The text is built once as CP932 bytes, the form a horse file has on disk, and each
        // benchmark starts from it.
        return turvane::base::encode_cp932(text);
    }();
    return bytes;
}

void BM_CodecRoundTrip(benchmark::State& state) {
    const std::string& bytes = horse_file_like_bytes();
    for (auto _ : state) {
        const std::u32string text = turvane::base::decode_cp932(bytes);
        std::string back = turvane::base::encode_cp932(text);
        benchmark::DoNotOptimize(back);
    }
    // The byte rate counts the CP932 input per iteration, not the decoded text, so this rate and
    // the iconv rate compare directly.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CodecRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

void BM_CodecDecode(benchmark::State& state) {
    const std::string& bytes = horse_file_like_bytes();
    for (auto _ : state) {
        std::u32string text = turvane::base::decode_cp932(bytes);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_CodecDecode)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

void BM_CodecEncode(benchmark::State& state) {
    // Decoding happens once, before the loop, so only the encoding is timed.
    const std::u32string text = turvane::base::decode_cp932(horse_file_like_bytes());
    for (auto _ : state) {
        std::string bytes = turvane::base::encode_cp932(text);
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_CodecEncode)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

void BM_IconvRoundTrip(benchmark::State& state) {
    const std::string& bytes = horse_file_like_bytes();
    for (auto _ : state) {
        const std::u32string text = turvane::bench::iconv_decode(bytes);
        std::string back = turvane::bench::iconv_encode(text);
        benchmark::DoNotOptimize(back);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_IconvRoundTrip)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

}  // namespace

// The way the program uses the codec: a horse file is read and written a record (line) at a time.
std::vector<std::string_view> lines_of(const std::string& bytes) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    // Each view leaves out its CR LF and points into the static bytes, which outlive the views.
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        lines.emplace_back(bytes.data() + start, end - start);
        start = end + 2;
    }
    return lines;
}

void BM_CodecRoundTripByLine(benchmark::State& state) {
    const std::string& bytes = horse_file_like_bytes();
    const auto lines = lines_of(bytes);
    for (auto _ : state) {
        std::string out;
        // The round trip gives back as many bytes as it was given, so one reserve of the input
        // size covers the whole output.
        out.reserve(bytes.size());
        for (const std::string_view line : lines) {
            const std::u32string text = turvane::base::decode_cp932(line);
            out += turvane::base::encode_cp932(text);
            out += "\r\n";
        }
        benchmark::DoNotOptimize(out);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_CodecRoundTripByLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

void BM_IconvRoundTripByLine(benchmark::State& state) {
    const std::string& bytes = horse_file_like_bytes();
    const auto lines = lines_of(bytes);
    // Both conversion descriptors are opened once, outside the timed loop, so their setup cost is
    // not measured.
    iconv_t to_ucs = iconv_open("UTF-32LE", "CP932");
    iconv_t to_cp = iconv_open("CP932", "UTF-32LE");
    for (auto _ : state) {
        std::string out;
        out.reserve(bytes.size());
        std::u32string text;
        std::string back;
        for (const std::string_view line : lines) {
            // A CP932 byte yields at most one character, so line.size() UTF-32 units give iconv
            // enough room.
            text.resize(line.size());
            char* src = const_cast<char*>(line.data());
            std::size_t left = line.size();
            char* dst = reinterpret_cast<char*>(text.data());
            std::size_t room = text.size() * 4;
            iconv(to_ucs, &src, &left, &dst, &room);
            // iconv leaves in room the bytes it did not fill, and room / 4 is the unused character
            // count; a line of 946 bytes that decodes to 880 characters leaves 264 bytes, so 66
            // characters are cut off.
            text.resize(text.size() - room / 4);
            // Two bytes per character is the most CP932 uses for one character.
            back.resize(text.size() * 2);
            src = reinterpret_cast<char*>(text.data());
            left = text.size() * 4;
            dst = back.data();
            room = back.size();
            iconv(to_cp, &src, &left, &dst, &room);
            // Only the bytes iconv wrote are appended, that is the buffer size minus what is left
            // in room.
            out.append(back.data(), back.size() - room);
            out += "\r\n";
        }
        benchmark::DoNotOptimize(out);
    }
    iconv_close(to_ucs);
    iconv_close(to_cp);
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_IconvRoundTripByLine)->Unit(benchmark::kMillisecond)->UseRealTime()->Repetitions(9);

// No benchmark here has a budget; the results are only reported.
int main(int argc, char** argv) {
    return turvane::bench::run_against_budgets(argc, argv, {});
}
