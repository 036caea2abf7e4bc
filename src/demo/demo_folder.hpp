// A demo data folder made from a simulated season: the months before the first import are raced
// only (their course standards seeded from the simulator's truth); from then on every meeting day's
// provider files are written and put through the program's own imports and course data
// computation, day by day; the folder ends with the calendar file and the race card and horse
// data of the next meeting, ready for the analysis.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "base/clock.hpp"
#include "base/result.hpp"

namespace turvane::demo {

using base::CalendarDate;

struct DemoOptions {
    std::uint64_t seed = 1;
    int horses = 3000;       // racing horses aimed at
    int months = 18;         // months of meetings imported day by day
    int history_months = 3;  // months raced before the first import
    int seeded_weeks = 2;    // imported weeks whose course standards are seeded as well
    int first_year = 2023;   // the season begins on the first Saturday of October of this year
    // When set, every imported day's provider files are kept there too, a folder a day named
    // YYYYMMDD, as an archive the backtest replays.
    std::filesystem::path archive;
};

struct DemoReport {
    CalendarDate first_import;
    CalendarDate last_import;
    CalendarDate upcoming;
    std::string upcoming_course;  // the course whose race card the folder holds
    int history_days = 0;
    int imported_days = 0;
    int races = 0;
    int runners = 0;
    // The database as the season leaves it.
    std::size_t horses = 0;
    std::size_t computed_headers = 0;
    std::size_t runs = 0;          // dated flat runs
    std::size_t indexed_runs = 0;  // of them, with a run index
    std::size_t course_rows = 0;
    std::size_t seeded_rows = 0;
    std::size_t course_days = 0;  // imported days and courses after the seeded ones
    std::size_t course_days_with_row = 0;
    // Spearman's correlation of the true abilities with the computed overall indices of the
    // horses that have one.
    double correlation = 0;
    std::size_t correlated_horses = 0;
    // Where the time went, in seconds.
    double simulating = 0;
    double writing = 0;
    double meeting_imports = 0;
    double horse_data_imports = 0;
    double results_imports = 0;
};

using Progress = std::function<void(const std::string&)>;

// Makes the folder (it must not exist or be empty) and fills it.
base::Result<DemoReport> make_demo_folder(const std::filesystem::path& folder,
                                          const DemoOptions& options,
                                          const Progress& progress = {});

}  // namespace turvane::demo
