/*
 * Works out the demo season's meeting calendar: which days race, which courses race on each day,
 * each month's list of courses, and some month and date helpers. Each month has one fixed plan in
 * a single table, with an early course list and a late course list. courses_on and calendar_answer
 * read that table by month. race_days and courses_on treat the same two weekday numbers as race
 * days, and first_saturday_from counts forward to weekday 6.
 */
#include "demo/season_calendar.hpp"

#include <algorithm>
#include <cstdio>

namespace turvane::demo {

namespace {

// A month's plan; its split_day compares against the day of the month, so a split of 14 puts the
// 14th in `early` and the 15th in `late`.
struct MonthPlan {
    int split_day;  // days up to this one race at `early`, later days at `late`
    std::vector<Text> early;
    std::vector<Text> late;
};

// Built once on first use; indexed by month minus one, so a month outside 1 to 12 reads past the
// table.
const std::vector<MonthPlan>& month_plans() {
    static const std::vector<MonthPlan> plans = {
        {14, {U"NA", U"KY", U"CH"}, {U"NA", U"KY", U"CH"}},  // January
        {14, {U"TO", U"KY", U"KO"}, {U"TO", U"KY", U"KO"}},
        {14, {U"NA", U"HA", U"CH"}, {U"NA", U"HA", U"CH"}},
        {14, {U"NA", U"HA", U"FK"}, {U"TO", U"KY", U"FK"}},
        {14, {U"TO", U"KY", U"NI"}, {U"TO", U"KY", U"NI"}},
        {14, {U"TO", U"KY"}, {U"TO", U"HA", U"HK"}},
        {14, {U"FK", U"KO", U"HK"}, {U"NI", U"CH", U"SP"}},
        {14, {U"NI", U"CH", U"SP"}, {U"NI", U"KO", U"SP"}},
        {7, {U"NI", U"KO", U"SP"}, {U"NA", U"HA"}},
        {14, {U"TO", U"KY", U"NI"}, {U"TO", U"KY", U"NI"}},
        {14, {U"TO", U"KY", U"FK"}, {U"TO", U"KY", U"FK"}},
        {14, {U"NA", U"HA", U"CH"}, {U"NA", U"HA", U"CH"}},  // December
    };
    return plans;
}

}  // namespace

std::vector<Text> courses_on(CalendarDate date) {
    const int weekday = base::day_of_week(date);
    // Only the two weekday numbers 0 and 6 race. Every other day gets an empty list, whatever the
    // month plan says.
    if (weekday != 0 && weekday != 6) {
        return {};
    }
    const MonthPlan& plan = month_plans()[static_cast<std::size_t>(date.month - 1)];
    return date.day <= plan.split_day ? plan.early : plan.late;
}

std::vector<CalendarDate> race_days(CalendarDate first, CalendarDate last) {
    std::vector<CalendarDate> days;
    const long end = base::days_from_civil(last);
    for (long d = base::days_from_civil(first); d <= end; ++d) {
        const CalendarDate date = base::civil_from_days(d);
        const int weekday = base::day_of_week(date);
        if (weekday == 0 || weekday == 6) {
            days.push_back(date);
        }
    }
    return days;
}

Text calendar_answer(int month) {
    const MonthPlan& plan = month_plans()[static_cast<std::size_t>(month - 1)];
    std::vector<Text> seen;
    // Early list first, then late, with repeats dropped in first-seen order: April's plan gives
    // "NAHAFKTOKY".
    for (const auto* list : {&plan.early, &plan.late}) {
        for (const Text& code : *list) {
            if (std::find(seen.begin(), seen.end(), code) == seen.end()) {
                seen.push_back(code);
            }
        }
    }
    Text answer;
    for (const Text& code : seen) {
        answer += code;
    }
    return answer;
}

CalendarDate add_months(CalendarDate date, int months) {
    // Months counted from year zero: adding 1 to December gives index year*12+12, which lands in
    // January of the next year.
    int index = date.year * 12 + (date.month - 1) + months;
    CalendarDate out{index / 12, index % 12 + 1, date.day};
    // The day is clamped to the target month's length, so the 31st plus one month becomes the last
    // day of a shorter month.
    out.day = std::min(out.day, base::days_in_month(out.year, out.month));
    return out;
}

CalendarDate first_saturday_from(CalendarDate date) {
    const int weekday = base::day_of_week(date);
    // Days forward to weekday 6: zero when the date already is 6, six from weekday 0, three from
    // weekday 3.
    return base::add_days(date, (6 - weekday + 7) % 7);
}

Text date_text(CalendarDate date) {
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d%02d.%02d", date.year % 100, date.month, date.day);
    // Keeps exactly seven characters: two-digit year, two-digit month, a dot and two-digit day,
    // without the terminating zero.
    return Text(buffer, buffer + 7);
}

}  // namespace turvane::demo
