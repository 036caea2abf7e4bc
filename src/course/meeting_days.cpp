/*
 * Builds the nine-character entries, a "YYMM.DD" date followed by a course code, for the course
 * data computation. complete_entry fills in a day-mode answer from the previous entry.
 * month_mode_entries starts at add_months(today, -months_back) and finds each month's first
 * Saturday. For each of the ten days race_days gives from it, it adds one entry per JRA course
 * that month_courses picks from that month's calendar line.
 */
#include "course/meeting_days.hpp"

#include <algorithm>

#include "horsedb/code_tables.hpp"

namespace turvane::course {

using base::CalendarDate;
using base::Text;
using base::TextView;

namespace {

Text two_digits(int value) {
    // The wrap keeps two digits for any year, negatives included: 2009 gives 09 and -1 gives 99.
    const int v = ((value % 100) + 100) % 100;
    return Text{static_cast<char32_t>(U'0' + v / 10), static_cast<char32_t>(U'0' + v % 10)};
}

// Weekday as the calendar rule counts it: 1 Sunday to 7 Saturday.
int weekday(CalendarDate date) {
    return base::day_of_week(date) + 1;
}

bool later(CalendarDate a, CalendarDate b) {
    return base::days_from_civil(a) > base::days_from_civil(b);
}

}  // namespace

Text date_text(int year, int month, int day) {
    return two_digits(year) + two_digits(month) + U"." + two_digits(day);
}

Text date_text(CalendarDate date) {
    return date_text(date.year, date.month, date.day);
}

Text complete_entry(TextView answer, TextView previous) {
    const auto value = [](TextView text) { return base::numeric_value(text); };
    const std::size_t n = answer.size();
    // A two-character answer reading 0, such as a course code of letters, takes the previous date;
    // one reading above 0 is a day, so "15" after "0905.02NA" gives "0905.15NA".
    if (n == 2 && value(answer) == 0) {
        return base::left(previous, 7) + Text(answer);
    }
    if (n == 2 && value(answer) > 0) {
        return base::left(previous, 5) + Text(answer) + base::right(previous, 2);
    }
    if (n == 5 && answer[2] == U'.') {
        return base::left(previous, 2) + Text(answer) + base::right(previous, 2);
    }
    // Of seven characters, an answer whose last two read 0 is "MM.DD" with a course; otherwise it
    // is a full date and takes the previous course.
    if (n == 7 && value(answer.substr(5)) == 0) {
        return base::left(previous, 2) + Text(answer);
    }
    if (n == 7 && value(answer.substr(5)) > 0) {
        return Text(answer) + base::right(previous, 2);
    }
    return Text(answer);
}

CalendarDate add_months(CalendarDate date, int months) {
    const int index = date.year * 12 + (date.month - 1) + months;
    // Floor division keeps negative indices right: an index of -1 gives year -1 and month 12.
    const int year = index >= 0 ? index / 12 : (index - 11) / 12;
    const int month = index - year * 12 + 1;
    // The day is clamped to the target month, so 31 March moved back one month becomes the last
    // day of February.
    const int day = std::min(date.day, base::days_in_month(year, month));
    return {year, month, day};
}

CalendarDate first_saturday(CalendarDate d) {
    const int w = weekday(d);
    // With 7 standing for Saturday, the 3rd on a Thursday (5) moves forward to the 5th, and the
    // 6th on a Monday (2) moves back to the 4th.
    return d.day > w ? base::add_days(d, -w) : base::add_days(d, 7 - w);
}

std::array<int, 10> race_days(CalendarDate s) {
    if (s.day == 7) {
        return {1, 7, 8, 14, 15, 21, 22, 28, 29, 35};
    }
    std::array<int, 10> days{};
    // Each of the five weeks adds the Saturday and the Sunday after it; days past the month's end
    // are kept as numbers.
    for (int week = 0; week < 5; ++week) {
        days[static_cast<std::size_t>(2 * week)] = s.day + 7 * week;
        days[static_cast<std::size_t>(2 * week + 1)] = s.day + 7 * week + 1;
    }
    return days;
}

std::vector<Text> month_courses(TextView calendar_line) {
    std::vector<Text> courses;
    for (Text& code : calendar_codes(calendar_line)) {
        if (horsedb::is_jra_course(code)) {
            courses.push_back(std::move(code));
        }
    }
    return courses;
}

std::vector<Text> month_mode_entries(CalendarDate today, int months_back,
                                     const CalendarTable& calendar) {
    const CalendarDate limit = base::add_days(today, kMonthModeDaysAhead);
    std::vector<Text> entries;
    CalendarDate d = add_months(today, -months_back);
    while (true) {
        // Stepping back by whole weeks brings the day into 1-7 and keeps its weekday, as
        // first_saturday requires.
        while (d.day > 7) {
            d = base::add_days(d, -7);
        }
        const CalendarDate s = first_saturday(d);
        const std::vector<Text> courses = month_courses(calendar.line(s.month));
        for (const int day : race_days(s)) {
            const Text date = date_text(s.year, s.month, day);
            for (const Text& course : courses) {
                entries.push_back(date + course);
            }
        }
        // The check comes after the month's entries are added, so the month whose first week
        // passes the limit is still listed.
        if (later(d, limit)) {
            break;
        }
        d = add_months(d, 1);
    }
    return entries;
}

}  // namespace turvane::course
