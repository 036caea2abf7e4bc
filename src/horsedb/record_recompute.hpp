// The recomputation of one HorseRecord for a day: each of its ten runs rated by the run steps and
// its run_index rewritten, and the header rewritten in its computed form from the runs' counts,
// aptitudes and averages. The name (9-20), record mark and birth year (78-80) and every character
// of a slot but its run_index stay as they were.
#pragma once

#include "horsedb/course_standards.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

// The day every record is recomputed for.
struct RecomputeDay {
    int today_month = 0;  // the month number of the recomputation's date
    const CourseStandardIndex* standards = nullptr;
};

// The recomputed record. A record shorter than its layout is filled with blanks only where a field
// is written; the characters of a record longer than 880 are kept behind it.
HorseRecord recompute_record(const HorseRecord& record, const RecomputeDay& day);

}  // namespace turvane::horsedb
