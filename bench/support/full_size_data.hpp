// Full-size database files for the benchmarks, made deterministically from a seed: the course
// standards of about three seasons of meetings (CD01.BAS), horses with ten dated runs each on
// those meeting days (UDATA.BAS, computed headers, a few provisional ones) and their ID records
// followed by those of retired horses (UID.BAS). The JRA runs name the days and courses of the
// course rows, and their times are paced against those days' standards around each horse's
// ability, so a recomputation over the data rates them near it; a few runs are local or overseas
// runs, jump races or runs not finished.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>
#include <vector>

#include "base/text_number.hpp"

namespace turvane::bench {

// True in a smoke run (TURVANE_BENCH_SMOKE=1, as CTest runs the benchmarks): every benchmark runs
// once on small data, to show that it still builds and runs; its figures mean nothing.
bool smoke_run();

struct FullSizeCounts {
    std::size_t horses = smoke_run() ? 600 : 11500;
    // at least as many as horses: one per horse, then retired horses
    std::size_t ids = smoke_run() ? 1000 : 19000;
    std::size_t course_rows = 900;
};

struct FullSizeData {
    std::vector<base::Text> course_rows;    // in date order, as the sort leaves them
    std::vector<base::Text> horse_records;  // 880 characters each
    std::vector<base::Text> id_records;     // 80 characters each
    base::Text race_date_text;              // "YYMM.DD": the day after the last meeting
};

FullSizeData make_full_size_data(const FullSizeCounts& counts = {}, std::uint32_t seed = 2026);

// Writes UDATA.BAS, UID.BAS and CD01.BAS into the folder, creating it.
void write_data_folder(const FullSizeData& data, const std::filesystem::path& folder);

// A folder under the temporary directory holding the full-size files of the counts: made on the
// first call with the name, reused by later calls of the process and removed when it ends.
std::filesystem::path full_size_folder(std::string_view name, const FullSizeCounts& counts = {});

}  // namespace turvane::bench
