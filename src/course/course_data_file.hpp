// The course standard file CD01.BAS: CourseDataRow (date, course, turf and dirt standard), the
// in-memory CourseDataTable, its load (CDLOAD), the one sort every writer applies (CDSORT2, also
// serving as CDSORT), the saves (CDSAVE, TOUROKU) and the writer of the six-character value
// fields.
//
// The sort puts the rows in ascending date order for every two-digit year 00 to 99 and any number
// of rows in a month; it drops only rows whose month reads 0 (empty lines among them). A file
// holding more rows than the table's capacity is refused whole, so no row is ever cut off.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/data_folder.hpp"
#include "base/folder_commit.hpp"
#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::course {

inline constexpr std::size_t kCourseDataCapacity = 1000;
inline constexpr std::size_t kCourseDataRowLength = 21;
inline constexpr std::string_view kCourseDataFileName = "CD01.BAS";
inline constexpr std::string_view kCourseDataBackupName = "CD01.BAK";

// A value field: 0 as " 00.00", any other value as the first six characters of its signed text
// (cut, not rounded), padded with blanks to six characters. Single precision for callers that
// compute in single precision, double for those that compute in double.
base::Text value_field(float value);
base::Text value_field_double(double value);

// One line of CD01.BAS: date "YYMM.DD" (1-7), course code (8-9), turf standard (10-15) and dirt
// standard (16-21).
struct CourseDataRow {
    base::Text text;

    // A row of 21 characters from its parts: the date, the course code and the two value fields
    // as value_field writes them.
    static CourseDataRow make(base::TextView date, base::TextView course, base::TextView turf_field,
                              base::TextView dirt_field);

    base::Text date() const { return base::mid(text, 1, 7); }
    base::Text course() const { return base::mid(text, 8, 2); }
    base::Text key() const { return base::mid(text, 1, 9); }  // date and course
    base::Text turf_field() const { return base::mid(text, 10, 6); }
    base::Text dirt_field() const { return base::mid(text, 16, 6); }
    // The numeric values of the standards, as every reader takes them.
    double turf_standard() const { return base::numeric_value(turf_field()); }
    double dirt_standard() const { return base::numeric_value(dirt_field()); }

    void set_turf_field(base::TextView v) { base::put_field(text, 10, 6, v); }
    void set_dirt_field(base::TextView v) { base::put_field(text, 16, 6, v); }

    friend bool operator==(const CourseDataRow&, const CourseDataRow&) = default;
};

// The rows of CD01.BAS, numbered from 1.
class CourseDataTable {
  public:
    std::size_t row_count() const { return rows_.size(); }
    static constexpr std::size_t capacity() { return kCourseDataCapacity; }

    // Row i, 1 to row_count.
    CourseDataRow& row(std::size_t i) { return rows_.at(i - 1); }
    const CourseDataRow& row(std::size_t i) const { return rows_.at(i - 1); }

    // Appends a row at the end; refused when the table is full.
    base::Outcome append(CourseDataRow row);
    // Empties the table.
    void clear() { rows_.clear(); }

    std::vector<CourseDataRow>& rows() { return rows_; }
    const std::vector<CourseDataRow>& rows() const { return rows_; }

  private:
    std::vector<CourseDataRow> rows_;
};

// Loads CD01.BAS; every line is a row, an empty line an empty row. The load from the data folder
// first checks the file (line ends, encoding, 21-character rows with a date and two values) and
// refuses it at its first bad line; the load from a path reads the lines as they are.
base::Result<CourseDataTable> CDLOAD(const base::DataFolder& folder);
base::Result<CourseDataTable> CDLOAD(const std::filesystem::path& path);

// Puts the table in the file's order: by year, month and date (Val of positions 1-2, 3-4 and 1-7),
// rows of equal date in the order found; rows whose month reads 0 are dropped. Returns how many
// rows were dropped.
std::size_t CDSORT2(CourseDataTable& table);
// The management screen's sort: the same sort.
inline std::size_t CDSORT(CourseDataTable& table) {
    return CDSORT2(table);
}

// Sorts the table and replaces CD01.BAS with its rows, each followed by CR LF.
base::Outcome CDSAVE(const base::DataFolder& folder, CourseDataTable& table);
base::Outcome CDSAVE(const std::filesystem::path& path, CourseDataTable& table);

// The management screen's save: sorts and writes as CDSAVE does, and gives the new status line
// text, the current one followed by " 修正したコースデータを登録しました!".
base::Result<base::Text> TOUROKU(const base::DataFolder& folder, CourseDataTable& table,
                                 base::TextView current_status);

// Writes the rows as they stand, without sorting (the time-series adjustment's own save).
base::Outcome write_course_data(const std::filesystem::path& path, const CourseDataTable& table);
// The same file staged into a commit that replaces it together with others.
base::Outcome stage_course_data(base::FolderCommit& commit, const std::filesystem::path& path,
                                const CourseDataTable& table);

}  // namespace turvane::course
