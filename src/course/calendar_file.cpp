/*
 * Reads and writes KALENDAR.BAS and builds and splits its lines. read_calendar checks the file's
 * bytes against a per-line limit and decodes each line from CP932. It refuses any of the first
 * twelve lines that does not open with two digits, then requires twelve lines. write_calendar
 * writes a CalendarTable's twelve lines back. calendar_line and calendar_codes share one layout:
 * the month digits in characters 1-2, then course pairs from character 3.
 */
#include "course/calendar_file.hpp"

#include "base/cp932.hpp"
#include "base/file_check.hpp"
#include "base/text_file.hpp"

namespace turvane::course {

using base::Text;
using base::TextView;

namespace {

// An answer is padded to this width with '#'. calendar_codes reads a "##" pair as the end of the
// list.
constexpr std::size_t kAnswerWidth = 20;
// A line is the month and the courses typed for it: far shorter than this.
constexpr std::size_t kMaxLineBytes = 1024;

Text two_digit_month(int month) {
    // Works for months 0 to 99: month 7 gives "07" and month 12 gives "12".
    return Text{static_cast<char32_t>(U'0' + month / 10), static_cast<char32_t>(U'0' + month % 10)};
}

}  // namespace

Text calendar_line(int month, TextView answer) {
    Text line = two_digit_month(month);
    line += answer;
    // An answer of 20 or more characters gets no padding. A 6-character answer gets 14 '#'
    // characters, making a 22-character line.
    if (answer.size() < kAnswerWidth) {
        line.append(kAnswerWidth - answer.size(), U'#');
    }
    return line;
}

std::vector<Text> calendar_codes(TextView line) {
    std::vector<Text> codes;
    for (int i = 0; i < kCalendarCodesPerMonth; ++i) {
        // i from 0 to 9 gives the positions 3, 5, ... 21, the first one just after the two month
        // digits.
        Text pair = base::mid(line, 3 + 2 * static_cast<std::size_t>(i), 2);
        if (pair == U"##") {
            break;
        }
        codes.push_back(std::move(pair));
    }
    return codes;
}

base::Result<CalendarTable> read_calendar(const std::filesystem::path& path) {
    const auto bytes = base::read_data_file(
        path, base::Failure{U"カレンダーファイル(KALENDAR.BAS)が読めません。"});
    if (!bytes) {
        return base::Failure{bytes.message()};
    }
    if (auto fault = base::check_text_bytes(*bytes, kMaxLineBytes)) {
        return base::refused_file(kCalendarFileName, *fault);
    }
    std::vector<Text> lines;
    for (const std::string& line : base::split_lines(*bytes)) {
        lines.push_back(base::decode_cp932(line));
    }
    // The digit check runs before the count check, so a bad month in a short file is reported as
    // its line fault rather than as missing months. Lines after the twelfth are neither checked
    // nor kept.
    for (std::size_t i = 0; i < lines.size() && i < static_cast<std::size_t>(kCalendarMonths);
         ++i) {
        if (!base::all_digits(base::left(lines[i], 2))) {
            return base::refused_file(kCalendarFileName,
                                      base::LineFault{i + 1, U"月(1-2文字目)が数字ではありません"});
        }
    }
    if (lines.size() < static_cast<std::size_t>(kCalendarMonths)) {
        return base::Failure{
            U"カレンダーファイル(KALENDAR.BAS)に12か月分の行がありません。"
            U"KALENDAR.BAS を削除して、作り直してください。"};
    }
    CalendarTable table;
    // Lines are placed by their order in the file, not by their month digits.
    for (int month = 1; month <= kCalendarMonths; ++month) {
        table.line(month) = std::move(lines[static_cast<std::size_t>(month - 1)]);
    }
    return table;
}

base::Result<CalendarTable> read_calendar(const base::DataFolder& folder) {
    return read_calendar(folder.path_of(kCalendarFileName));
}

base::Outcome write_calendar(const base::DataFolder& folder, const CalendarTable& table) {
    std::vector<Text> lines;
    lines.reserve(kCalendarMonths);
    // Writes exactly twelve lines, in month order from the table.
    for (int month = 1; month <= kCalendarMonths; ++month) {
        lines.push_back(table.line(month));
    }
    return base::write_lines(folder.path_of(kCalendarFileName), lines);
}

}  // namespace turvane::course
