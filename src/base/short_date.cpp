/*
 * Turns the program's seven-character "YYMM.DD" dates into calendar dates, widening the two-digit
 * year around a pivot of 70.
 */
#include "base/short_date.hpp"

namespace turvane::base {

int full_year(int yy) {
    // 69 gives 2069, and 70 gives 1970.
    return yy >= 70 ? 1900 + yy : 2000 + yy;
}

std::optional<CalendarDate> short_date(TextView yymm_dd) {
    if (yymm_dd.size() != 7 || yymm_dd[4] != U'.') {
        return std::nullopt;
    }
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u}) {
        if (yymm_dd[i] < U'0' || yymm_dd[i] > U'9') {
            return std::nullopt;
        }
    }
    const auto digits = [&](std::size_t i) {
        return static_cast<int>(yymm_dd[i] - U'0') * 10 + static_cast<int>(yymm_dd[i + 1] - U'0');
    };
    // Each pair of digits is read as one number: "9912.31" gives 1999-12-31, and "0001.05" gives
    // 2000-01-05.
    const CalendarDate date{full_year(digits(0)), digits(2), digits(5)};
    if (date.month < 1 || date.month > 12 || date.day < 1 ||
        date.day > days_in_month(date.year, date.month)) {
        return std::nullopt;
    }
    return date;
}

}  // namespace turvane::base
