// The program's own dates, "YYMM.DD" with a two-digit year, as calendar dates for the files and
// charts that need the full date.
#pragma once

#include <optional>

#include "base/clock.hpp"
#include "base/text_number.hpp"

namespace turvane::base {

// A four-digit year of a two-digit one: 70-99 are of the 1900s, the rest of the 2000s.
int full_year(int yy);

// "YYMM.DD" as a calendar date; nothing when the text is not a date (a month or day out of range,
// question marks, asterisks, blanks).
std::optional<CalendarDate> short_date(TextView yymm_dd);

}  // namespace turvane::base
