// The meeting days and courses a course data computation works through, its entries: a date
// "YYMM.DD" followed by a course code, nine characters. Day mode builds them from the user's short
// answers, each completed from the entry before; month mode from the meeting calendar, the
// Saturdays and Sundays of each month from a number of months back until the month after next
// week.
#pragma once

#include <array>
#include <vector>

#include "base/clock.hpp"
#include "base/text_number.hpp"
#include "course/calendar_file.hpp"

namespace turvane::course {

inline constexpr std::size_t kEntryLength = 9;
// The most months month mode goes back.
inline constexpr int kMaxMonthsBack = 24;
// Month mode runs until the month that first passes today plus this many days.
inline constexpr int kMonthModeDaysAhead = 7;

// "YYMM.DD": the last two digits of the year, the month and the day, each two digits. A day
// number past the month's end (month mode lists up to the 35th) is written as it is.
base::Text date_text(int year, int month, int day);
base::Text date_text(base::CalendarDate date);

// Completes a day-mode answer (already upper-cased) from the previous accepted entry, which is
// empty before the first: a course alone takes the previous date; a day alone, the previous year,
// month and course; "MM.DD", the previous year and course; "MM.DDAA", the previous year;
// "YYMM.DD", the previous course. Any other answer comes back unchanged. Only a result of nine
// characters is an entry.
base::Text complete_entry(base::TextView answer, base::TextView previous);

// The date moved by whole calendar months, the day kept where the month allows (else its last day).
base::CalendarDate add_months(base::CalendarDate date, int months);

// The first Saturday of the month of a date whose day is 7 or less.
base::CalendarDate first_saturday(base::CalendarDate first_week_day);

// The ten race days of the month of its first Saturday S, as day numbers of that month: S, S+1,
// S+7, S+8, ... S+28, S+29; when S is the 7th (the 1st is a Sunday) 1, 7, 8, ... 29, 35.
std::array<int, 10> race_days(base::CalendarDate first_saturday);

// The codes of a calendar line that are JRA course codes, in calendar order; a code listed twice
// counts twice.
std::vector<base::Text> month_courses(base::TextView calendar_line);

// Month mode: the entries of every month from `months_back` months before today until the month
// whose first week passes today plus seven days, each month's race days in order and for each day
// its courses in calendar order.
std::vector<base::Text> month_mode_entries(base::CalendarDate today, int months_back,
                                           const CalendarTable& calendar);

}  // namespace turvane::course
