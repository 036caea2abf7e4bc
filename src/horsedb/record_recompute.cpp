/*
 * Rates each run slot of a record in order with rate_run. All slots share a RunContext with the
 * day's month, the course standards and the record's old turf and dirt indices. Every rated run
 * adds to the turf and dirt counts. Runs with a nonzero v also feed the aptitude and average
 * tallies, and a slot's run_index is rewritten when the outcome has a text. The computed header is
 * then built from these tallies and written over the copy.
 */
#include "horsedb/record_recompute.hpp"

#include "horsedb/aptitude_tally.hpp"
#include "horsedb/average_tally.hpp"
#include "horsedb/computed_header.hpp"
#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

namespace {

// The header's indices before the recomputation: the turf index with its blank (68-72) and the
// dirt index with its blank (73-77).
constexpr Field kOldTurfIndex{68, 5};
constexpr Field kOldDirtIndex{73, 5};

// The run_index of slot i within the record.
Field run_index_of_slot(int i) {
    // For slot 3, the start is kHeaderLength plus two slot lengths.
    const std::size_t slot_start = kHeaderLength + kSlotLength * static_cast<std::size_t>(i - 1);
    return {slot_start + slot_field::run_index.pos, slot_field::run_index.len};
}

}  // namespace

HorseRecord recompute_record(const HorseRecord& record, const RecomputeDay& day) {
    RunContext context;
    context.today_month = day.today_month;
    context.standards = day.standards;
    context.old_turf_index = static_cast<float>(base::numeric_value(record.field(kOldTurfIndex)));
    context.old_dirt_index = static_cast<float>(base::numeric_value(record.field(kOldDirtIndex)));

    HorseRecord out = record;
    RunCounts counts;
    AptitudeTally aptitudes;
    AverageTally averages(context.old_turf_index, context.old_dirt_index);
    for (int i = 1; i <= kSlotCount; ++i) {
        const RunSlot slot = record.slot(i);
        // An empty slot stops the loop, so later slots are neither rated nor counted.
        if (slot.text.empty())
            break;  // the record ended
        const RunFields run = RunFields::from_slot(slot.text);
        const RunOutcome outcome = rate_run(run, context);
        counts.turf += outcome.turf ? 1 : 0;
        counts.dirt += outcome.dirt ? 1 : 0;
        if (outcome.v != 0.0f) {
            aptitudes.add(run, outcome);
            averages.add(outcome);
        }
        if (outcome.index_text)
            out.set(run_index_of_slot(i), outcome.index_text->view());
    }
    ComputedHeader::make(counts, aptitudes, averages).write_into(out);
    return out;
}

}  // namespace turvane::horsedb
