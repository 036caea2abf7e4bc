#include "course/course_data_file.hpp"

#include <algorithm>
#include <numeric>
#include <optional>
#include <string>

#include "base/cp932.hpp"
#include "base/file_check.hpp"
#include "base/text_file.hpp"

namespace turvane::course {

using base::Failure;
using base::Text;
using base::TextView;

namespace {

Text count_text(std::size_t n) {
    const std::string digits = std::to_string(n);
    return Text(digits.begin(), digits.end());
}

Failure course_file_missing() {
    return {U"コースデータファイルが見つかりません"};
}

Failure course_file_too_large(std::size_t rows) {
    return {U"コースデータが容量(1000件)を超えています(" + count_text(rows) +
            U"件)。CD01.BAS を減量してから、やり直してください。"};
}

Text value_field_of(Text signed_text, bool zero) {
    if (zero)
        return U" 00.00";
    return base::pad_right(signed_text, 6);
}

// The sort key of a row: year and month decide the month it belongs to, the whole date its place
// inside the month.
struct SortKey {
    double year;
    double month;
    double date;
};

// The characters a value field's signed text is written with.
bool is_value_character(char32_t c) {
    return (c >= U'0' && c <= U'9') || c == U' ' || c == U'.' || c == U'-' || c == U'+' ||
           c == U'E';
}

// A row is a date "YYMM.DD" and two value fields of a number's characters. A row cut short (its
// trailing blanks trimmed) reads its missing values as 0, so only the characters it holds are
// checked; characters after the 21 are read by nobody and kept as they are. An empty line is an
// empty row, which the next sorted save drops.
std::optional<Text> course_data_row_fault(TextView row) {
    if (row.empty())
        return std::nullopt;
    if (!base::is_date_text(base::mid(row, 1, 7)))
        return Text(U"日付(1-7文字目)が YYMM.DD ではありません");
    for (const char32_t c : base::mid(row, 10, 12)) {
        if (!is_value_character(c))
            return Text(U"基準値(10-21文字目)が数値ではありません");
    }
    return std::nullopt;
}

// Every line is a row; a checked load first refuses a file that does not fit the layout.
base::Result<CourseDataTable> load_course_data(const std::filesystem::path& path, bool checked) {
    const auto bytes = base::read_data_file(path, course_file_missing());
    if (!bytes)
        return Failure{bytes.message()};
    // Rows are ASCII: twice their length is far more than any row of the file may take.
    if (checked) {
        if (auto fault = base::check_text_bytes(*bytes, 2 * kCourseDataRowLength))
            return base::refused_file(kCourseDataFileName, *fault);
    }
    const std::vector<std::string> lines = base::split_lines(*bytes);
    if (lines.size() > kCourseDataCapacity)
        return course_file_too_large(lines.size());
    CourseDataTable table;
    table.rows().reserve(lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        CourseDataRow row{base::decode_cp932(lines[i])};
        if (checked) {
            if (auto what = course_data_row_fault(row.text))
                return base::refused_file(kCourseDataFileName,
                                          base::LineFault{i + 1, std::move(*what)});
        }
        table.rows().push_back(std::move(row));
    }
    return table;
}

}  // namespace

Text value_field(float value) {
    return value_field_of(base::signed_text(value), value == 0);
}

Text value_field_double(double value) {
    return value_field_of(base::signed_text_double(value), value == 0);
}

CourseDataRow CourseDataRow::make(TextView date, TextView course, TextView turf_field,
                                  TextView dirt_field) {
    return {base::pad_right(date, 7) + base::pad_right(course, 2) + base::pad_right(turf_field, 6) +
            base::pad_right(dirt_field, 6)};
}

base::Outcome CourseDataTable::append(CourseDataRow row) {
    if (rows_.size() >= kCourseDataCapacity) {
        return Failure{U"コースデータが容量(1000件)に達しました。CD01.BAS を減量してください。"};
    }
    rows_.push_back(std::move(row));
    return base::success();
}

base::Result<CourseDataTable> CDLOAD(const base::DataFolder& folder) {
    return load_course_data(folder.path_of(kCourseDataFileName), true);
}

base::Result<CourseDataTable> CDLOAD(const std::filesystem::path& path) {
    return load_course_data(path, false);
}

// Every two-digit year has its place, ordered by value (00 before 09 before 20 before 26), and a
// month holds any number of rows: a stable sort by year, month and date does both. Months above
// 12 are kept, after month 12 of their year, so that no row with a date is lost.
std::size_t CDSORT2(CourseDataTable& table) {
    auto& rows = table.rows();
    std::vector<SortKey> keys;
    keys.reserve(rows.size());
    std::vector<std::size_t> order;
    order.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Text& text = rows[i].text;
        SortKey key{base::numeric_value(base::mid(text, 1, 2)),
                    base::numeric_value(base::mid(text, 3, 2)),
                    base::numeric_value(base::mid(text, 1, 7))};
        keys.push_back(key);
        if (key.month != 0)
            order.push_back(i);
    }
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const SortKey& x = keys[a];
        const SortKey& y = keys[b];
        if (x.year != y.year)
            return x.year < y.year;
        if (x.month != y.month)
            return x.month < y.month;
        return x.date < y.date;
    });
    std::vector<CourseDataRow> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order)
        sorted.push_back(std::move(rows[i]));
    const std::size_t dropped = rows.size() - sorted.size();
    rows = std::move(sorted);
    return dropped;
}

base::Outcome stage_course_data(base::FolderCommit& commit, const std::filesystem::path& path,
                                const CourseDataTable& table) {
    if (table.row_count() > kCourseDataCapacity)
        return course_file_too_large(table.row_count());
    std::vector<Text> lines;
    lines.reserve(table.row_count());
    for (const auto& row : table.rows())
        lines.push_back(row.text);
    return commit.stage(path, base::encode_lines(lines));
}

base::Outcome write_course_data(const std::filesystem::path& path, const CourseDataTable& table) {
    base::FolderCommit commit(path.has_parent_path() ? path.parent_path()
                                                     : std::filesystem::path("."));
    if (auto staged = stage_course_data(commit, path, table); !staged)
        return staged;
    return commit.commit();
}

base::Outcome CDSAVE(const base::DataFolder& folder, CourseDataTable& table) {
    return CDSAVE(folder.path_of(kCourseDataFileName), table);
}

base::Outcome CDSAVE(const std::filesystem::path& path, CourseDataTable& table) {
    CDSORT2(table);
    return write_course_data(path, table);
}

base::Result<Text> TOUROKU(const base::DataFolder& folder, CourseDataTable& table,
                           TextView current_status) {
    CDSORT(table);
    auto written = write_course_data(folder.path_of(kCourseDataFileName), table);
    if (!written)
        return Failure{written.message()};
    return Text(current_status) + U" 修正したコースデータを登録しました!";
}

}  // namespace turvane::course
