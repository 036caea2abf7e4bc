/*
 * Finds the day folders of a backtest archive and checks which provider file kind each one holds
 * completely. The date is read from the folder name. For each kind, every file in kDayFiles is
 * looked for, and qd3 is tried before qd2. The days come back sorted by date.
 */
#include "backtest/archive_days.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <system_error>

#include "base/data_folder.hpp"
#include "base/path_text.hpp"

namespace turvane::backtest {

std::optional<base::CalendarDate> date_in_name(const std::string& name) {
    // Every window of eight characters is tried. For example, in "120250705" the window at 0 reads
    // month 50 and fails, and the window at 1 gives 2025-07-05.
    for (std::size_t i = 0; i + 8 <= name.size(); ++i) {
        const std::string digits = name.substr(i, 8);
        if (!std::all_of(digits.begin(), digits.end(),
                         [](unsigned char c) { return std::isdigit(c) != 0; })) {
            continue;
        }
        // The month is range-checked before the day-number round trip, which then rejects a day
        // such as 30 February.
        const base::CalendarDate date{std::stoi(digits.substr(0, 4)),
                                      std::stoi(digits.substr(4, 2)),
                                      std::stoi(digits.substr(6, 2))};
        // A real date reads back unchanged from its day number.
        if (date.month >= 1 && date.month <= 12 && date.day >= 1 &&
            base::civil_from_days(base::days_from_civil(date)) == date) {
            return date;
        }
    }
    return std::nullopt;
}

std::string day_folder_name(base::CalendarDate date) {
    // Sixteen bytes hold the eight digits, the terminator, and wider years.
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", date.year, date.month, date.day);
    return buffer;
}

std::vector<ArchiveDay> archive_days(const std::filesystem::path& archive) {
    std::vector<ArchiveDay> days;
    // With the error_code overloads, an archive that cannot be opened yields no days instead of
    // throwing.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(archive, error)) {
        if (!entry.is_directory(error)) {
            continue;
        }
        const auto date = date_in_name(base::utf8_of(entry.path().filename()));
        if (!date) {
            continue;
        }
        // A day starts with no kind and no missing files until one of the kinds is checked.
        ArchiveDay day{*date, entry.path(), std::nullopt, {}};
        const base::DataFolder folder(entry.path());
        // When both kinds are complete, qd3 wins because it is tried first.
        for (const auto kind : {import::ProviderKind::qd3, import::ProviderKind::qd2}) {
            std::vector<std::string> missing;
            for (const import::ProviderFile file : kDayFiles) {
                const std::string name = import::provider_file_name(file, kind);
                if (!folder.exists(name)) {
                    missing.push_back(name);
                }
            }
            if (missing.empty()) {
                day.kind = kind;
                day.missing.clear();
                break;
            }
            // The day keeps the shorter missing list; on a tie, qd3's list stays.
            if (day.missing.empty() || missing.size() < day.missing.size()) {
                day.missing = missing;
            }
        }
        days.push_back(std::move(day));
    }
    // Two folders with the same date are ordered by their paths, so the order does not depend on
    // the directory listing.
    std::sort(days.begin(), days.end(), [](const ArchiveDay& a, const ArchiveDay& b) {
        return base::days_from_civil(a.date) < base::days_from_civil(b.date) ||
               (a.date == b.date && a.folder < b.folder);
    });
    return days;
}

}  // namespace turvane::backtest
