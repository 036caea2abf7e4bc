// What the horse data import makes of one line of the provider's horse data: a run slot from each
// run block, the provisional HorseRecord (a new horse's, or a known horse's rebuilt with its older
// runs merged in), and the IdRecord; and the rule by which the ID file is reduced when it nears
// its capacity.
#pragma once

#include <vector>

#include "horsedb/horse_record.hpp"
#include "import/horse_data_file.hpp"

namespace turvane::import {

// A corner position as the slot keeps it: above 40 it is reduced by 40 (the provider's way of
// marking a position taken from a later corner), and a leading blank becomes "0".
base::Text corner_position(base::TextView delivered);

// A margin as the slot keeps it: the three delivered characters and a blank, then "000 " above
// 100 (a distance margin) and "020 " above 20.
base::Text capped_margin(base::TextView delivered);

// The run slot of one run block; `graded` is set when the block's grade digit is a G1, G2 or G3.
horsedb::RunSlot run_slot_from_block(const HorseDataRun& run, bool& graded);

// The new runs of a line, newest first, and whether any of them was a graded race.
struct DeliveredRuns {
    std::vector<horsedb::RunSlot> slots;
    bool graded = false;
};
DeliveredRuns delivered_runs(const HorseDataLine& line);

// Positions 1-62 of the provisional header: "--------", the name window, sire, dam, dam's sire,
// sex, ".", coat and birth year.
base::Text provisional_header_text(const HorseDataLine& line);

// The ten slots of the rebuilt record: the delivered runs, then, for a known horse (`found` not
// null), its existing runs older than the oldest delivered one, in order, undated slots left out
// (so the runs behind a run removed by hand are kept); empty slots fill the rest. A known horse
// delivered without any run keeps its ten slots as they are: its runs are all older than the runs
// it was not delivered with.
horsedb::RunSlots rebuilt_slots(const std::vector<horsedb::RunSlot>& delivered,
                                const horsedb::HorseRecord* found);

// The 880-character record: the header text, 15 asterisks, "Y", the birth year, the ten slots.
horsedb::HorseRecord provisional_record(base::TextView header_text, base::TextView birth_yy,
                                        const horsedb::RunSlots& slots);

// The IdRecord: the header's positions 9-62, the trainer, the graded flag, 22 asterisks.
horsedb::IdRecord id_record(base::TextView header_text, base::TextView trainer_short, bool graded);

// Whether the reduction keeps an IdRecord when the date box's year is `year` (two digits): born
// in a year up to 90, not older than 8 unless it ran in a graded race, and never older than 12.
bool kept_by_reduction(const horsedb::IdRecord& record, double year);

// The key by which the import finds a horse: the name with its trailing blanks removed. A
// registered horse is the delivered one only when the whole names agree, so a horse whose name
// begins another horse's name is never taken for it.
base::Text name_key(base::TextView name_field);

}  // namespace turvane::import
