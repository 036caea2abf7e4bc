#include "horsedb/latest_run_order.hpp"

#include <algorithm>

namespace turvane::horsedb {

namespace {

int whole_value(base::TextView text) {
    return static_cast<int>(base::round_half_even(base::numeric_value(text)));
}

// The sort key of a record: yymmdd of a real date not after current_yy, else -1 (kept in front).
int order_key(const HorseRecord& record, int current_yy) {
    const base::Text date = record.field(latest_run_date);
    const int year = whole_value(base::mid(date, 1, 2));
    const int month = whole_value(base::mid(date, 3, 2));
    const int day = whole_value(base::mid(date, 6, 2));
    if (year < 0 || year > current_yy || month < 1 || month > 12 || day < 1 || day > 31) {
        return -1;
    }
    return (year * 100 + month) * 100 + day;
}

}  // namespace

double latest_run_value(const HorseRecord& record) {
    return base::numeric_value(record.field(latest_run_date));
}

std::vector<HorseRecord> ordered_by_latest_run(std::vector<HorseRecord> records, int current_yy) {
    std::vector<std::pair<int, std::size_t>> keys;
    keys.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        keys.emplace_back(order_key(records[i], current_yy), i);
    }
    // The table index breaks ties, which keeps records of one day in their order.
    std::sort(keys.begin(), keys.end());
    std::vector<HorseRecord> ordered;
    ordered.reserve(records.size());
    for (const auto& [key, index] : keys) {
        ordered.push_back(std::move(records[index]));
    }
    return ordered;
}

}  // namespace turvane::horsedb
