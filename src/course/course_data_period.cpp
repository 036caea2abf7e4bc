/*
 * Reads a typed period of months and applies it to the course data table. read_period turns an
 * answer into a Period through year_month, and Period::holds compares a row's first four
 * characters with that Period. delete_period_rows uses holds to decide which rows go.
 * damp_towards_averages moves the standards of listed days towards given averages in single
 * precision. period_is_averaged decides from the Period alone whether averaging applies.
 */
#include "course/course_data_period.hpp"

#include <unordered_map>

namespace turvane::course {

using base::Text;
using base::TextView;

namespace {

// Val of a month typed as "YYMM"; nothing for any other text.
std::optional<double> year_month(TextView text) {
    if (!is_year_month(text)) {
        return std::nullopt;
    }
    return base::numeric_value(text);
}

double row_month_value(const CourseDataRow& row) {
    return base::numeric_value(base::left(row.text, 4));
}

}  // namespace

bool is_year_month(TextView text) {
    if (text.size() != 4) {
        return false;
    }
    for (const char32_t c : text) {
        if (c < U'0' || c > U'9') {
            return false;
        }
    }
    // The month is read from positions 3-4, so "0813" reads 13 and is refused, and "0800" reads 0
    // and is refused too.
    const double month = base::numeric_value(text.substr(2, 2));
    return month >= 1 && month <= 12;
}

bool Period::holds(const CourseDataRow& row) const {
    const double month = row_month_value(row);
    return month >= first && month <= last;
}

std::optional<Period> read_period(TextView answer) {
    const Text typed = base::trim(answer);
    // An answer shorter than four characters holds no month; one of exactly four gives the same
    // month as first and last.
    if (typed.size() < 4) {
        return std::nullopt;
    }
    const auto first = year_month(base::left(typed, 4));
    const auto last = year_month(base::right(typed, 4));
    if (!first || !last || *first > *last) {
        return std::nullopt;
    }
    return Period{*first, *last};
}

bool period_is_averaged(const Period& period) {
    // Within one year the difference stays at 50 or less, so 0901 to 0912 differs by 11, keeps
    // first as it is, spans 11 and is averaged.
    const double compared_first =
        period.last - period.first > 50 ? period.first + 88 : period.first;
    return period.last - compared_first < 13;
}

std::size_t delete_period_rows(CourseDataTable& table, const Period& period) {
    std::vector<CourseDataRow>& rows = table.rows();
    std::vector<CourseDataRow> kept;
    kept.reserve(rows.size());
    Text previous_key;  // the empty row before the first
    for (CourseDataRow& row : rows) {
        Text key = base::left(row.text, 9);
        // The key is compared with the previous row as loaded, even when that row is itself
        // dropped, so three equal keys in a row keep at most the first; an empty first row matches
        // the empty starting key and goes.
        const bool repeats = key == previous_key;
        previous_key = std::move(key);
        if (!repeats && !period.holds(row)) {
            kept.push_back(std::move(row));
        }
    }
    const std::size_t removed = rows.size() - kept.size();
    rows = std::move(kept);
    return removed;
}

void damp_towards_averages(CourseDataTable& table, const std::vector<Text>& dates,
                           const StandardAverages& averages) {
    // Counting how often each date is listed lets a date listed twice take two damping steps.
    std::unordered_map<Text, int> times_listed;
    for (const Text& date : dates) {
        ++times_listed[date];
    }
    for (CourseDataRow& row : table.rows()) {
        auto turf = static_cast<float>(row.turf_standard());
        auto dirt = static_cast<float>(row.dirt_standard());
        const auto listed = times_listed.find(row.date());
        // Rows with a zero standard or an unlisted date keep their text untouched, not even
        // rewritten in field form.
        if (turf == 0 || dirt == 0 || listed == times_listed.end()) {
            continue;
        }
        for (int i = 0; i < listed->second; ++i) {
            // Each step closes a third of the gap: turf 90 with an average of 96 becomes 92, and a
            // second step about 93.33.
            turf = static_cast<float>(turf + (averages.turf - turf) / 3);
            dirt = static_cast<float>(dirt + (averages.dirt - dirt) / 3);
        }
        row.set_turf_field(value_field(turf));
        row.set_dirt_field(value_field(dirt));
    }
}

}  // namespace turvane::course
