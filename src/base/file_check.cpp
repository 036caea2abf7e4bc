#include "base/file_check.hpp"

#include <array>
#include <cerrno>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "base/refusal_tally.hpp"
#include "base/text_file.hpp"

namespace turvane::base {

namespace {

// A file with more bytes outside the code page than a handful plus one in twenty is not text of
// the program: a few odd bytes in a record are kept as they are, a binary file is refused.
constexpr std::size_t kOddByteAllowance = 16;
constexpr std::size_t kOddByteShare = 20;

Text count_text(std::size_t n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

Text name_text(std::string_view file_name) {
    return from_utf8(file_name);
}

// What a byte is to the scan, from one table so that a line of ASCII costs a load a byte.
enum ByteKind : unsigned char { plain, odd, lead, high };

struct ByteKinds {
    std::array<ByteKind, 256> kind{};
    ByteKinds() {
        for (unsigned b = 0; b < 256; ++b) {
            if ((b < 0x20 && b != '\t') || b == 0x7F)
                kind[b] = odd;  // control characters have no place in a record
            else if (b < 0x80)
                kind[b] = plain;
            else if (b >= 0xA1 && b <= 0xDF)
                kind[b] = high;  // half-width katakana
            else if ((b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC))
                kind[b] = lead;
            else
                kind[b] = odd;
        }
    }
};

bool is_trail_byte(unsigned char b) {
    return b >= 0x40 && b <= 0xFC && b != 0x7F;
}

// What one line's bytes hold.
struct LineBytes {
    std::size_t odd = 0;  // bytes that are no CP932 character
    bool high = false;    // any byte above ASCII
};

LineBytes scan_cp932(std::string_view line) {
    static const ByteKinds kinds;
    LineBytes seen;
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    for (std::size_t i = 0; i < n; ++i) {
        switch (kinds.kind[p[i]]) {
            case plain:
                break;
            case high:
                seen.high = true;
                break;
            case lead:
                seen.high = true;
                if (i + 1 < n && is_trail_byte(p[i + 1]))
                    ++i;
                else
                    ++seen.odd;
                break;
            case odd:
                seen.high = seen.high || p[i] >= 0x80;
                ++seen.odd;
                break;
        }
    }
    return seen;
}

// Whether the bytes above ASCII all form UTF-8 sequences of two to four bytes. CP932 text fails
// at its first kanji or full-width kana, whose lead bytes are UTF-8 continuation bytes.
bool reads_as_utf8(std::string_view line) {
    const auto* p = reinterpret_cast<const unsigned char*>(line.data());
    const std::size_t n = line.size();
    bool multi = false;
    for (std::size_t i = 0; i < n;) {
        const unsigned char b = p[i];
        if (b < 0x80) {
            ++i;
            continue;
        }
        std::size_t len = 0;
        if (b >= 0xC2 && b <= 0xDF)
            len = 2;
        else if (b >= 0xE0 && b <= 0xEF)
            len = 3;
        else if (b >= 0xF0 && b <= 0xF4)
            len = 4;
        else
            return false;
        if (i + len > n)
            return false;
        for (std::size_t k = 1; k < len; ++k) {
            if ((p[i + k] & 0xC0) != 0x80)
                return false;
        }
        multi = true;
        i += len;
    }
    return multi;
}

}  // namespace

std::optional<LineFault> check_text_bytes(std::string_view bytes, std::size_t max_line_bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF"))
        return LineFault{1, U"UTF-8 の BOM が付いています"};
    if (bytes.starts_with("\xFF\xFE") || bytes.starts_with("\xFE\xFF"))
        return LineFault{1, U"UTF-16 の BOM が付いています"};

    std::optional<LineFault> first_end_or_length;
    std::size_t odd_bytes = 0;
    std::size_t first_odd_line = 0;
    std::size_t high_lines = 0;
    std::size_t utf8_lines = 0;
    std::size_t first_utf8_line = 0;
    std::size_t number = 0;
    for (std::size_t start = 0; start < bytes.size();) {
        ++number;
        const std::size_t lf = bytes.find('\n', start);
        const std::size_t end = lf == std::string_view::npos ? bytes.size() : lf;
        std::string_view line = bytes.substr(start, end - start);
        start = lf == std::string_view::npos ? bytes.size() : lf + 1;
        // A line ended by LF alone reads as the program writes it (CR LF), so it is taken.
        if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.find('\r') != std::string_view::npos) {
            // Lines ended by CR alone read as one line: nothing after this is worth reading.
            if (!first_end_or_length)
                first_end_or_length = LineFault{number, U"改行が CR だけです(CR LF のはずです)"};
            break;
        }
        if (line.size() > max_line_bytes) {
            if (!first_end_or_length)
                first_end_or_length = LineFault{
                    number, U"1行が長すぎます(" + count_text(line.size()) + U"バイト、最大" +
                                count_text(max_line_bytes) + U"バイト)"};
            break;
        }
        const LineBytes seen = scan_cp932(line);
        if (seen.odd > 0 && first_odd_line == 0)
            first_odd_line = number;
        odd_bytes += seen.odd;
        if (seen.high) {
            ++high_lines;
            if (reads_as_utf8(line)) {
                ++utf8_lines;
                if (first_utf8_line == 0)
                    first_utf8_line = number;
            }
        }
    }
    // By share of lines: a CP932 line of half-width katakana can read as UTF-8 by chance, a whole
    // file of them hardly.
    if (utf8_lines > 0 && 2 * utf8_lines > high_lines)
        return LineFault{first_utf8_line, U"UTF-8 で書かれています(シフトJIS のはずです)"};
    if (odd_bytes > kOddByteAllowance + bytes.size() / kOddByteShare)
        return LineFault{first_odd_line, U"シフトJIS の文字でないバイトが多すぎます"};
    return first_end_or_length;
}

Failure refused_file(std::string_view file_name, const LineFault& fault) {
    const Text name = name_text(file_name);
    Failure refusal{name + U" の" + count_text(fault.line) + U"行目が正しくありません(" +
                    fault.what + U")。" + name + U" を確かめてから、やり直してください。"};
    tally_refusal(refusal);
    return refusal;
}

std::optional<Failure> folder_in_place_of_file(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec))
        return std::nullopt;
    const Text name = name_text(utf8_of(path.filename()));
    return Failure{name + U" のあるべき所にフォルダーがあります。" + name +
                   U" はファイルでなければなりません。"};
}

Result<std::string> read_data_file(const std::filesystem::path& path, const Failure& missing) {
    if (auto folder = folder_in_place_of_file(path)) {
        tally_refusal(*folder);
        return *folder;
    }
    errno = 0;
    auto bytes = read_bytes(path);
    if (bytes)
        return std::move(*bytes);
    const bool denied = errno == EACCES || errno == EPERM;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec))
        return missing;
    const Text name = name_text(utf8_of(path.filename()));
    Failure refusal{denied ? name + U" を読み込めません(読み取りが許可されていません)。"
                           : name + U" を読み込めません。"};
    tally_refusal(refusal);
    return refusal;
}

Result<std::vector<Text>> read_checked_lines(const std::filesystem::path& path,
                                             std::string_view file_name, std::size_t max_line_bytes,
                                             const Failure& missing) {
    const auto bytes = read_data_file(path, missing);
    if (!bytes)
        return Failure{bytes.message()};
    if (auto fault = check_text_bytes(*bytes, max_line_bytes))
        return refused_file(file_name, *fault);
    std::vector<Text> lines;
    for (const std::string& line : split_lines(*bytes))
        lines.push_back(decode_cp932(line));
    return lines;
}

bool all_digits(TextView text) {
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9')
            return false;
    }
    return !text.empty();
}

bool is_date_text(TextView text) {
    return text.size() == 7 && text[4] == U'.' && all_digits(text.substr(0, 4)) &&
           all_digits(text.substr(5, 2));
}

}  // namespace turvane::base
