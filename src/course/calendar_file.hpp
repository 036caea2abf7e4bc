// The meeting calendar KALENDAR.BAS: twelve lines, January first, each the two-digit month
// followed by the courses racing in that month as the user typed them (two-letter codes one after
// another, padded with "#" to 20 characters). CalendarTable holds the lines by month; the month
// mode of the course data computation takes a month's courses from it.
#pragma once

#include <array>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/data_folder.hpp"
#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::course {

inline constexpr std::string_view kCalendarFileName = "KALENDAR.BAS";
inline constexpr int kCalendarMonths = 12;
// The course codes a calendar line is read for: positions 3, 5, ... 21.
inline constexpr int kCalendarCodesPerMonth = 10;

// The twelve lines, by line order: month 1 is the first line whatever its month digits say.
class CalendarTable {
  public:
    const base::Text& line(int month) const {
        return lines_.at(static_cast<std::size_t>(month - 1));
    }
    base::Text& line(int month) { return lines_.at(static_cast<std::size_t>(month - 1)); }

  private:
    std::array<base::Text, kCalendarMonths> lines_;
};

// The line stored for a month: the two-digit month and the answer as typed, padded with "#" to 20
// characters when shorter; a longer answer is kept whole.
base::Text calendar_line(int month, base::TextView answer);

// The course codes of a calendar line: the pairs at positions 3, 5, ... 21, up to the first pair
// that reads "##", in the order written. Any pair is returned, not only course codes.
std::vector<base::Text> calendar_codes(base::TextView line);

// Reads the first twelve lines of KALENDAR.BAS. A file with fewer lines, one that cannot be read,
// or one whose lines are not CP932 lines ended by CR LF, each opening with its two month digits,
// is refused with the status-line text.
base::Result<CalendarTable> read_calendar(const std::filesystem::path& path);
base::Result<CalendarTable> read_calendar(const base::DataFolder& folder);

// Writes the twelve lines, replacing the file.
base::Outcome write_calendar(const base::DataFolder& folder, const CalendarTable& table);

}  // namespace turvane::course
