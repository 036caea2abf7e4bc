// Calendar dates and the clock that gives today's date; tests and --today fix it.
#pragma once

#include <optional>
#include <string_view>

namespace turvane::base {

struct CalendarDate {
    int year = 2000;
    int month = 1;
    int day = 1;
    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

// Days since 1970-01-01 and back, for day arithmetic.
long days_from_civil(CalendarDate date);
CalendarDate civil_from_days(long days);
CalendarDate add_days(CalendarDate date, long days);
// 0 Sunday .. 6 Saturday.
int day_of_week(CalendarDate date);
int days_in_month(int year, int month);
// "YYYY-MM-DD", or nothing when it is not a valid date.
std::optional<CalendarDate> parse_iso_date(std::string_view text);

class Clock {
  public:
    virtual ~Clock() = default;
    virtual CalendarDate today() const = 0;
};

class SystemClock final : public Clock {
  public:
    CalendarDate today() const override;
};

class FixedClock final : public Clock {
  public:
    explicit FixedClock(CalendarDate date) : date_(date) {}
    CalendarDate today() const override { return date_; }

  private:
    CalendarDate date_;
};

}  // namespace turvane::base
