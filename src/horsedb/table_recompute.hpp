// The recomputation of a whole horse table: every record in file order, into a new table that
// holds the recomputed file's bytes (its records are decoded when first used, like a loaded one).
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>

#include "base/text_number.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/record_recompute.hpp"

namespace turvane::horsedb {

// The recomputed table and the text of its file, which the table's records are read from.
struct RecomputedHorses {
    HorseTable table;  // keeps the old table's path
    std::shared_ptr<const FileBytes> file;

    // Every record followed by CR LF, as UDATA.BAS is written.
    std::string_view file_text() const { return file->view(); }
};

// What the caller follows of a recomputation as it goes.
struct RecomputeProgress {
    // Called once record i (1 to horse_count) is done.
    std::function<void(std::size_t)> after_record;
    // Given the recomputed file's bytes in order, a part at a time as they are made.
    std::function<void(std::string_view)> file_part;
};

// Recomputes records 1 to horse_count for the day.
RecomputedHorses recompute_horse_table(const HorseTable& horses, const RecomputeDay& day,
                                       const RecomputeProgress& progress = {});

// The same against course data and a "YYMM.DD" date.
RecomputedHorses recompute_horse_table(const HorseTable& horses,
                                       const course::CourseDataTable& course_data,
                                       base::TextView race_date_text,
                                       const RecomputeProgress& progress = {});

}  // namespace turvane::horsedb
