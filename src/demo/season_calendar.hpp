// The meeting calendar of the demo season: racing every Saturday and Sunday, two or three of the
// ten courses at a time by the month of the year (the northern courses in summer, the small
// courses beside the big ones), and the courses of each month as the course data computation's
// calendar file lists them.
#pragma once

#include <vector>

#include "base/clock.hpp"
#include "base/text_number.hpp"

namespace turvane::demo {

using base::CalendarDate;
using base::Text;

// The courses racing on a date (two-letter codes, the main course first); none on a weekday.
std::vector<Text> courses_on(CalendarDate date);

// The Saturdays and Sundays from `first` to `last`, both included.
std::vector<CalendarDate> race_days(CalendarDate first, CalendarDate last);

// The courses that race in a month, in order of appearance, written one after another
// ("NAKYCH"): the answer to the calendar file's question for that month.
Text calendar_answer(int month);

// First of the month and month arithmetic on calendar dates (the day kept where the month allows).
CalendarDate add_months(CalendarDate date, int months);
// The first Saturday on or after the date.
CalendarDate first_saturday_from(CalendarDate date);

// "YYMM.DD" of a date.
Text date_text(CalendarDate date);

}  // namespace turvane::demo
