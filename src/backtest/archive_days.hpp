// An archive of race days for the backtest: one folder per day whose name holds the date as
// YYYYMMDD, each with that day's five provider files of one kind (race list, runner list, horse
// data and the two results files), named as the data folder names them.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "base/clock.hpp"
#include "import/provider_kind.hpp"

namespace turvane::backtest {

struct ArchiveDay {
    base::CalendarDate date;
    std::filesystem::path folder;
    std::optional<import::ProviderKind> kind;  // none when no kind has all five files
    std::vector<std::string> missing;          // the files of the kind it comes closest to
};

inline constexpr import::ProviderFile kDayFiles[] = {
    import::ProviderFile::race_list, import::ProviderFile::runner_list,
    import::ProviderFile::horse_data, import::ProviderFile::race_results,
    import::ProviderFile::runner_results};

// The date a folder name holds: its first run of eight digits that is a calendar date.
std::optional<base::CalendarDate> date_in_name(const std::string& name);

// The day folders of the archive in date order; entries without a date are passed over.
std::vector<ArchiveDay> archive_days(const std::filesystem::path& archive);

// "20250705" for the folder name of a day.
std::string day_folder_name(base::CalendarDate date);

}  // namespace turvane::backtest
