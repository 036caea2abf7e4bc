/*
 * Finds the ten run slots of a horse record at 81 + 80 × (i − 1) and reads or writes them in place
 * through the record's field access. join_record rebuilds a record from a header and slots.
 * JOCODE2 copies each slot field into a DecodedRun, mapping the course through slot_course_map and
 * the going through going_symbol.
 */
#include "horsedb/horse_record.hpp"

#include "horsedb/code_tables.hpp"

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

// Slot 1 starts at character 81 (80 + 1 + 0) and slot 3 at 241 (80 + 1 + 160). Each spans 80
// characters.
Field slot_place(int i) {
    return {kHeaderLength + 1 + kSlotLength * static_cast<std::size_t>(i - 1), kSlotLength};
}

}  // namespace

RunSlot RunSlot::empty() {
    return {Text(kSlotLength, U'?')};
}

RunSlot RunSlot::removed() {
    return {Text(kSlotLength, U'*')};
}

bool RunSlot::dated() const {
    return base::numeric_value(race_date()) != 0;
}

RunSlot HorseRecord::slot(int i) const {
    return {field(slot_place(i))};
}

void HorseRecord::set_slot(int i, const RunSlot& slot) {
    set(slot_place(i), slot.text);
}

RunSlots UMASPLIT(const HorseRecord& record) {
    RunSlots slots;
    for (int i = 1; i <= kSlotCount; ++i)
        slots.slot(i) = record.slot(i);
    return slots;
}

// Slots are appended after the header as given, so they start at 81 only when the header is
// exactly 80 characters.
HorseRecord join_record(TextView header, const RunSlots& slots) {
    Text text(header);
    text.reserve(kHorseRecordLength);
    for (int i = 1; i <= kSlotCount; ++i)
        text += slots.slot(i).text;
    return HorseRecord(text);
}

bool DecodedRun::dated() const {
    return base::numeric_value(race_date) != 0;
}

DecodedRun JOCODE2(const RunSlot& slot) {
    DecodedRun run;
    // The map's code and its optional name are moved out of the result, which is not used again.
    auto course = slot_course_map(slot.course());
    run.course = std::move(course.code);
    run.course_name = std::move(course.name);
    run.race_date = slot.race_date();
    run.surface = slot.surface();
    run.distance = slot.distance();
    run.race_time = slot.race_time();
    run.weight_carried = slot.weight_carried();
    run.early_position = slot.early_position();
    run.finish_position = slot.finish_position();
    run.field_size = slot.field_size();
    run.horse_number = slot.horse_number();
    run.last3f = slot.last3f();
    run.going = going_symbol(slot.going_code());
    run.body_weight = slot.body_weight();
    run.rival_name = slot.field({35, 8});
    run.margin = slot.margin();
    run.run_index = slot.run_index();
    run.jockey_short = slot.field({53, 2});
    run.race_class = slot.race_class();
    run.pace = slot.pace();
    run.race_short_name = slot.race_short_name();
    run.late_position = slot.late_position();
    run.path_code = slot.path_code();
    run.popularity = slot.popularity();
    return run;
}

}  // namespace turvane::horsedb
