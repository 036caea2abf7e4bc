/*
 * Lays the import's fixed-width texts: each run block becomes an 80-character run slot, its fields
 * written in slot order through add, which pads or cuts each one to its width. The header text,
 * birth year and the ten slots chosen by rebuilt_slots form the HorseRecord. The header's
 * positions 9-62, the trainer and the graded flag form the IdRecord. That flag is raised while the
 * slots are built and reaches id_record through DeliveredRuns.
 */
#include "import/horse_data_records.hpp"

#include <algorithm>
#include <cmath>

#include "horsedb/code_tables.hpp"

namespace turvane::import {

using base::numeric_value;
using base::Text;
using base::TextView;
using horsedb::RunSlot;
using horsedb::RunSlots;

namespace {

// Every field fills its width, so a short provider line cannot move the fields after it.
void add(Text& out, TextView value, std::size_t width) {
    // A longer value is cut and a shorter one padded: "123" at width 2 gives "12", and "5" gives
    // "5 ".
    const std::size_t kept = std::min(width, value.size());
    out.append(value.data(), kept);
    out.append(width - kept, U' ');
}

}  // namespace

Text corner_position(TextView delivered) {
    Text position(delivered);
    const double value = numeric_value(position);
    // The reduced value keeps only its last two characters. A leading blank, such as the one in a
    // delivered " 5", then becomes "0", giving "05".
    if (value > 40) {
        position = base::right(base::signed_text_double(value - 40), 2);
    }
    if (!position.empty() && position[0] == U' ') {
        position[0] = U'0';
    }
    return position;
}

Text capped_margin(TextView delivered) {
    Text margin = base::pad_right(delivered, 3) + U" ";
    // The order matters: "150" becomes "000 ", which is not above 20, so it stays "000 ". "035"
    // becomes "020 ".
    if (numeric_value(margin) > 100) {
        margin = U"000 ";
    }
    if (numeric_value(margin) > 20) {
        margin = U"020 ";
    }
    return margin;
}

RunSlot run_slot_from_block(const HorseDataRun& run, bool& graded) {
    // A horse that did not finish takes the alternative finish position. If its time also reads 0,
    // the four time characters are filled with backslashes.
    const bool not_finished = numeric_value(run.abnormality) > 30;
    const TextView early =
        numeric_value(run.early_position) == 0 ? run.alt_early_position : run.early_position;
    Text time = run.race_time;
    if (not_finished && numeric_value(time) == 0) {
        time = U"\\\\\\\\";
    }
    const TextView date = run.race_date;
    // Only ever set to true here, so once any block is graded the shared flag stays true for the
    // rest of the line.
    if (horsedb::is_graded(run.grade)) {
        graded = true;
    }

    Text s;
    s.reserve(horsedb::kSlotLength);
    add(s, horsedb::JOCODE(run.course).code, 2);
    // With 1-based positions, "20091220" gives "0912.20", exactly the seven characters of the
    // field.
    add(s, base::mid(date, 3, 4) + U"." + base::mid(date, 7, 2), 7);
    add(s, horsedb::surface_symbol(run.jump_flag, run.surface), 1);
    add(s, run.distance, 2);
    add(s, time, 4);
    add(s, run.weight_carried, 3);
    add(s, corner_position(early), 2);
    add(s, not_finished ? run.alt_finish_position : run.finish_position, 2);
    add(s, run.field_size, 2);
    add(s, run.horse_number, 2);
    add(s, run.last3f, 3);
    add(s, run.going, 1);
    add(s, run.body_weight, 3);
    add(s, run.rival_name, 10);
    add(s, capped_margin(run.margin), 4);
    add(s, U"****", 4);
    add(s, run.jockey_short, 3);
    add(s, horsedb::race_class_from_horse_data(run.race_kind, run.grade), 1);
    add(s, horsedb::pace_symbol(run.pace), 1);
    add(s, run.extra_code3, 3);
    add(s, run.race_short_name, 4);
    add(s, corner_position(run.late_position), 2);
    add(s, run.path_code, 1);
    add(s, run.popularity, 2);
    // The field widths add up to 80; provisional_record pads each slot to kSlotLength.
    add(s, U"$$$$$$$$$$$", 11);
    return RunSlot{std::move(s)};
}

DeliveredRuns delivered_runs(const HorseDataLine& line) {
    DeliveredRuns runs;
    for (const HorseDataRun& run : line.runs) {
        // Every block writes into the same runs.graded, which starts false.
        runs.slots.push_back(run_slot_from_block(run, runs.graded));
    }
    return runs;
}

Text provisional_header_text(const HorseDataLine& line) {
    Text h;
    // 8 dashes, four 12-character fields, sex, ".", coat and year make 62 characters.
    h.reserve(62);
    h += U"--------";
    add(h, line.name_window, 12);
    add(h, line.sire, 12);
    add(h, line.dam, 12);
    add(h, line.dam_sire, 12);
    add(h, line.sex, 1);
    h += U".";
    add(h, line.coat_code, 2);
    add(h, line.birth_yy, 2);
    return h;
}

RunSlots rebuilt_slots(const std::vector<RunSlot>& delivered, const horsedb::HorseRecord* found) {
    RunSlots slots;
    // This early return also keeps delivered.back() below from being reached with no delivered
    // run.
    if (found != nullptr && delivered.empty()) {
        for (int i = 1; i <= horsedb::kSlotCount; ++i) {
            slots.slot(i) = found->slot(i);
        }
        return slots;
    }
    int filled = 0;
    for (const RunSlot& run : delivered) {
        if (filled == horsedb::kSlotCount) {
            break;
        }
        slots.slot(++filled) = run;
    }
    if (found != nullptr) {
        // Delivered runs are newest first, so back() is the oldest. Stored runs on or after its
        // date are skipped, so a run that is both delivered and stored appears once.
        const double oldest_delivered = numeric_value(delivered.back().race_date());
        for (int i = 1; i <= horsedb::kSlotCount && filled < horsedb::kSlotCount; ++i) {
            // An undated slot (an empty one, or the asterisks of a run removed by hand) holds
            // nothing to keep, but the runs behind a removed one are still the horse's.
            const RunSlot existing = found->slot(i);
            // Characters 3-6 hold the slot's year and month, after the two-character course code.
            if (numeric_value(base::mid(existing.text, 3, 4)) < 1) {
                continue;
            }
            if (numeric_value(existing.race_date()) >= oldest_delivered) {
                continue;
            }
            slots.slot(++filled) = existing;
        }
    }
    while (filled < horsedb::kSlotCount) {
        slots.slot(++filled) = RunSlot::empty();
    }
    return slots;
}

horsedb::HorseRecord provisional_record(TextView header_text, TextView birth_yy,
                                        const RunSlots& slots) {
    Text record;
    record.reserve(horsedb::kHorseRecordLength);
    record += header_text;
    // 62 + 16 + 2 characters put the first slot at position 81.
    record += U"***************Y";
    add(record, birth_yy, 2);
    for (int i = 1; i <= horsedb::kSlotCount; ++i) {
        add(record, slots.slot(i).text, horsedb::kSlotLength);
    }
    return horsedb::HorseRecord{std::move(record)};
}

horsedb::IdRecord id_record(TextView header_text, TextView trainer_short, bool graded) {
    // This drops the eight dashes, keeping the name window through the birth year. 54 + 3 + 1 + 22
    // make 80 characters.
    Text record = base::mid(header_text, 9, 54);
    add(record, trainer_short, 3);
    record += graded ? U"1" : U"0";
    record += U"**********************";
    return horsedb::IdRecord{std::move(record)};
}

bool kept_by_reduction(const horsedb::IdRecord& record, double year) {
    const double born = numeric_value(record.birth_yy());
    const double age = year - born;
    const bool graded = numeric_value(record.graded_flag()) != 0;
    // With year 20, a horse born in 10 (age 10) is kept only if graded; one born in 05 (age 15) is
    // dropped either way; one born in 95 is dropped since 95 > 90.
    return born <= 90 && !(!graded && age > 8) && !(age > 12);
}

Text name_key(TextView name_field) {
    return base::trim_right(name_field);
}

}  // namespace turvane::import
