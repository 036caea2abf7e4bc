// The course data of a period of months, as the reference and deletion buttons of the database
// management window see it: the period typed as "YYMM,YYMM", the rule that decides whether the
// listed rows of one course are averaged, the deletion of a period's rows (with rows repeating the
// key of the row before them), and the damping of a listed day's rows towards the averages.
#pragma once

#include <optional>
#include <vector>

#include "base/text_number.hpp"
#include "course/course_data_file.hpp"

namespace turvane::course {

// A month typed as "YYMM": four digits, the month 01 to 12.
bool is_year_month(base::TextView text);

// A period of months, first and last as the numeric values of their "YYMM" texts (0811 → 811),
// compared with Val of a row's first four characters.
struct Period {
    double first = 0;
    double last = 0;

    bool holds(const CourseDataRow& row) const;
};

// The period of an answer: its first four characters the first month, its last four the last
// ("0905" alone is May 2009). Nothing unless both are four digits with a month of 01 to 12 and the
// first month does not come after the last.
std::optional<Period> read_period(base::TextView answer);

// The rows of one course over a period are averaged when it spans at most twelve months; a period
// that crosses a year end (last − first above 50) is measured from first + 88, so that 0811 to 0903
// spans 4 and 0801 to 0912 spans 23.
bool period_is_averaged(const Period& period);

// Removes the rows of the period and every row whose key (date and course) repeats that of the
// row before it as loaded, wherever it lies; the others keep their order. Returns how many went.
std::size_t delete_period_rows(CourseDataTable& table, const Period& period);

// The mean turf and dirt standards of the averaged rows, in double precision.
struct StandardAverages {
    double turf = 0;
    double dirt = 0;
};

// Damps the rows of the averaged days a third of the way towards the averages: every row with both
// standards not 0 whose date is one of `dates` (any course: the whole day's standards move), once
// for each time the date is listed. Each step is taken in single precision and written back in the
// field form. Rows of other days keep their text.
void damp_towards_averages(CourseDataTable& table, const std::vector<base::Text>& dates,
                           const StandardAverages& averages);

}  // namespace turvane::course
