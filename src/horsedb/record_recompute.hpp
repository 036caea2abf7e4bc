// The recomputation of one HorseRecord for a day: each of its ten runs rated by the run steps and
// its run_index rewritten, and the header rewritten in its computed form from the runs' counts,
// aptitudes and averages. The name (9-20), record mark and birth year (78-80) and every character
// of a slot but its run_index stay as they were.
//
// The record is worked on as its encoded bytes (see encoded_line.hpp); the decoded form below
// gives the same result for callers and tests that hold the record as text.
#pragma once

#include <memory>
#include <string_view>

#include "horsedb/course_standards.hpp"
#include "horsedb/horse_record.hpp"
#include "horsedb/output_bytes.hpp"

namespace turvane::horsedb {

// The day every record is recomputed for.
struct RecomputeDay {
    int today_month = 0;  // the month number of the recomputation's date
    const CourseStandardIndex* standards = nullptr;
};

// The most bytes the recomputation asks room for beyond a record's own while writing it: a header
// of 8 + 12 + 57 + 3 characters at two bytes each, and in each slot a run_index of four two-byte
// characters behind up to 48 blanks that fill a short slot.
inline constexpr std::size_t kMostRecordGrowth = 2 * kHeaderLength + kSlotCount * (48 + 8);

// Working space for recomputing records, kept from one record to the next rather than set up
// again for each.
class RecordWork {
  public:
    RecordWork();
    ~RecordWork();
    RecordWork(const RecordWork&) = delete;
    RecordWork& operator=(const RecordWork&) = delete;

    struct Slots;
    Slots& slots() { return *slots_; }

  private:
    std::unique_ptr<Slots> slots_;
};

// Appends the recomputed record to `out`: the bytes of one line of UDATA.BAS, without its line
// end. A record shorter than its layout is filled with blanks only where a field is written; the
// characters of a record longer than 880 are kept behind it.
void recompute_record_bytes(std::string_view record, const RecomputeDay& day, OutputBytes& out,
                            RecordWork& work);
void recompute_record_bytes(std::string_view record, const RecomputeDay& day, OutputBytes& out);

// The recomputed form of a decoded record.
HorseRecord recompute_record(const HorseRecord& record, const RecomputeDay& day);

}  // namespace turvane::horsedb
