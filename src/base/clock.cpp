/*
 * Converts calendar dates to and from a day count in which 1970-01-01 is 0. Day arithmetic,
 * weekdays and ISO date checks are built on that count. SystemClock reads the date from local
 * time.
 */
#include "base/clock.hpp"

#include <charconv>
#include <ctime>

#include "base/platform.hpp"

namespace turvane::base {

// Civil-calendar arithmetic on day numbers (proleptic Gregorian).
long days_from_civil(CalendarDate date) {
    // Counting years from March puts the leap day at the end of the year. So 2024-02-10 is counted
    // in year 2023.
    const int y = date.year - (date.month <= 2 ? 1 : 0);
    // Eras are 400-year blocks of 146097 days; subtracting 399 first makes the division round down
    // for negative years.
    const long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned mp = static_cast<unsigned>(date.month + (date.month > 2 ? -3 : 9));
    // Day of the year counted from March 1. For example, March gives (0+2)/5 = 0 and April gives
    // (153+2)/5 = 31.
    const unsigned doy = (153 * mp + 2) / 5 + static_cast<unsigned>(date.day) - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // The offset makes 1970-01-01 come out as 0: that date gives era 4 and doe 135080, so 584388 +
    // 135080 = 719468.
    return era * 146097 + static_cast<long>(doe) - 719468;
}

CalendarDate civil_from_days(long days) {
    days += 719468;
    // Subtracting 146096 makes the division round down for days before the first era.
    const long era = (days >= 0 ? days : days - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(days - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const long y = static_cast<long>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return CalendarDate{static_cast<int>(y + (m <= 2 ? 1 : 0)), static_cast<int>(m),
                        static_cast<int>(d)};
}

CalendarDate add_days(CalendarDate date, long days) {
    return civil_from_days(days_from_civil(date) + days);
}

int day_of_week(CalendarDate date) {
    const long d = days_from_civil(date);
    // Day 0 is a Thursday, giving 4. For d below -4, (d+5)%7 is zero or negative, and adding 6
    // keeps the result in 0..6. For example, d = -5 gives 6, a Saturday.
    return static_cast<int>(d >= -4 ? (d + 4) % 7 : (d + 5) % 7 + 6);
}

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2) {
        const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
        return leap ? 29 : 28;
    }
    return kDays[(month - 1) % 12];
}

std::optional<CalendarDate> parse_iso_date(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') {
        return std::nullopt;
    }
    CalendarDate date;
    auto field = [&](std::size_t pos, std::size_t len, int& out) {
        const auto* first = text.data() + pos;
        const auto result = std::from_chars(first, first + len, out);
        // A field counts only if from_chars consumes all len characters.
        return result.ec == std::errc() && result.ptr == first + len;
    };
    if (!field(0, 4, date.year) || !field(5, 2, date.month) || !field(8, 2, date.day)) {
        return std::nullopt;
    }
    // Rejects dates the calendar lacks, such as 2023-02-29.
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > days_in_month(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

CalendarDate SystemClock::today() const {
    const std::time_t now = std::time(nullptr);
    const std::tm local = platform::local_time(now);
    // tm_year counts from 1900 and tm_mon from 0.
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

}  // namespace turvane::base
