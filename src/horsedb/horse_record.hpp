// The records of the horse file and the ID file: HorseRecord (an 80-character header and ten
// 80-character run slots), RunSlot, IdRecord, the cut of a record into its slots (UMASPLIT) and
// the decoding of one slot into named fields (JOCODE2).
//
// A record stays the CP932 bytes of its line (base::CodedLine), decoded a field at a time. Every
// field is read by cutting its character positions and written in place at them, so a field the
// program never sets keeps the bytes it had, and a record shorter than its layout yields short or
// empty fields instead of failing. A run slot, cut out to be worked on, is decoded text.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "base/coded_line.hpp"
#include "base/text_number.hpp"

namespace turvane::horsedb {

// A field of a record: 1-based character position and length.
struct Field {
    std::size_t pos;
    std::size_t len;
};

// The characters of the field (fewer, or none, where the text is shorter).
inline base::Text cut(base::TextView text, Field field) {
    return base::mid(text, field.pos, field.len);
}
// Writes the value into the field in place.
inline void put(base::Text& text, Field field, base::TextView value) {
    base::put_field(text, field.pos, field.len, value);
}

inline constexpr std::size_t kHeaderLength = 80;
inline constexpr std::size_t kSlotLength = 80;
inline constexpr int kSlotCount = 10;
inline constexpr std::size_t kHorseRecordLength = kHeaderLength + kSlotLength * kSlotCount;
inline constexpr std::size_t kIdRecordLength = 80;

// Header positions. Both forms share the name (9-20), the record mark (78) and the birth year
// (79-80); the import writes the provisional form, the recomputation the computed one.
namespace header_field {
inline constexpr Field counts{1, 8};  // "--------" or run counts, e.g. " 8* 5/ 3"
inline constexpr Field horse_name{9, 12};
// Provisional form.
inline constexpr Field sire_name{21, 12};
inline constexpr Field dam_name{33, 12};
inline constexpr Field dam_sire_name{45, 12};
inline constexpr Field sex_code{57, 1};
inline constexpr Field coat_code{59, 2};
inline constexpr Field provisional_birth_yy{61, 2};
inline constexpr Field provisional_mark{63, 15};
// Computed form.
inline constexpr Field run_count{1, 2};
inline constexpr Field turf_run_count{4, 2};
inline constexpr Field dirt_run_count{7, 2};
inline constexpr Field aptitudes{21, 42};  // the seven aptitudes and the 14 asterisks
inline constexpr Field apt_turf_short{21, 4};
inline constexpr Field apt_turf_long{25, 4};
inline constexpr Field apt_turf_heavy{29, 4};
inline constexpr Field apt_dirt_heavy{33, 4};
inline constexpr Field apt_left_turn{37, 4};
inline constexpr Field apt_summer{41, 4};
inline constexpr Field apt_winter{45, 4};
inline constexpr Field indices{63, 15};  // overall, turf and dirt index, each with its blank
inline constexpr Field overall_index{63, 4};
inline constexpr Field turf_index{68, 4};
inline constexpr Field dirt_index{73, 4};
inline constexpr Field record_mark{78, 1};
inline constexpr Field birth_yy{79, 2};
}  // namespace header_field

// Run slot positions.
namespace slot_field {
inline constexpr Field course{1, 2};
inline constexpr Field race_date{3, 7};
inline constexpr Field surface{10, 1};
inline constexpr Field distance{11, 2};
inline constexpr Field race_time{13, 4};
inline constexpr Field weight_carried{17, 3};
inline constexpr Field early_position{20, 2};
inline constexpr Field finish_position{22, 2};
inline constexpr Field field_size{24, 2};
inline constexpr Field horse_number{26, 2};
inline constexpr Field last3f{28, 3};
inline constexpr Field going_code{31, 1};
inline constexpr Field body_weight{32, 3};
inline constexpr Field rival_name{35, 10};
inline constexpr Field margin{45, 4};
inline constexpr Field run_index{49, 4};
inline constexpr Field jockey_short{53, 3};
inline constexpr Field race_class{56, 1};
inline constexpr Field pace{57, 1};
inline constexpr Field extra_code3{58, 3};
inline constexpr Field race_short_name{61, 4};
inline constexpr Field late_position{65, 2};
inline constexpr Field path_code{67, 1};
inline constexpr Field popularity{68, 2};
inline constexpr Field filler{70, 11};
}  // namespace slot_field

// ID record positions.
namespace id_field {
inline constexpr Field horse_name{1, 12};
inline constexpr Field sire_name{13, 12};
inline constexpr Field dam_name{25, 12};
inline constexpr Field dam_sire_name{37, 12};
inline constexpr Field sex_code{49, 1};
inline constexpr Field coat_code{51, 2};
inline constexpr Field birth_yy{53, 2};
inline constexpr Field trainer_short{55, 3};
inline constexpr Field graded_flag{58, 1};
inline constexpr Field filler{59, 22};
}  // namespace id_field

// One run of a horse: 80 characters. An empty slot is 80 question marks; a run removed by hand is
// 80 asterisks. Both are undated.
struct RunSlot {
    base::Text text;

    static RunSlot empty();    // 80 question marks
    static RunSlot removed();  // 80 asterisks

    base::Text field(Field f) const { return cut(text, f); }
    void set(Field f, base::TextView value) { put(text, f, value); }

    // A slot holds a run when the numeric value of its date is not 0: "0000.00", blanks, question
    // marks, asterisks and a missing date are undated.
    bool dated() const;

    base::Text course() const { return field(slot_field::course); }
    base::Text race_date() const { return field(slot_field::race_date); }
    base::Text surface() const { return field(slot_field::surface); }
    base::Text distance() const { return field(slot_field::distance); }
    base::Text race_time() const { return field(slot_field::race_time); }
    base::Text weight_carried() const { return field(slot_field::weight_carried); }
    base::Text early_position() const { return field(slot_field::early_position); }
    base::Text finish_position() const { return field(slot_field::finish_position); }
    base::Text field_size() const { return field(slot_field::field_size); }
    base::Text horse_number() const { return field(slot_field::horse_number); }
    base::Text last3f() const { return field(slot_field::last3f); }
    base::Text going_code() const { return field(slot_field::going_code); }
    base::Text body_weight() const { return field(slot_field::body_weight); }
    base::Text rival_name() const { return field(slot_field::rival_name); }
    base::Text margin() const { return field(slot_field::margin); }
    base::Text run_index() const { return field(slot_field::run_index); }
    base::Text jockey_short() const { return field(slot_field::jockey_short); }
    base::Text race_class() const { return field(slot_field::race_class); }
    base::Text pace() const { return field(slot_field::pace); }
    base::Text extra_code3() const { return field(slot_field::extra_code3); }
    base::Text race_short_name() const { return field(slot_field::race_short_name); }
    base::Text late_position() const { return field(slot_field::late_position); }
    base::Text path_code() const { return field(slot_field::path_code); }
    base::Text popularity() const { return field(slot_field::popularity); }

    void set_course(base::TextView v) { set(slot_field::course, v); }
    void set_race_date(base::TextView v) { set(slot_field::race_date, v); }
    void set_surface(base::TextView v) { set(slot_field::surface, v); }
    void set_distance(base::TextView v) { set(slot_field::distance, v); }
    void set_race_time(base::TextView v) { set(slot_field::race_time, v); }
    void set_weight_carried(base::TextView v) { set(slot_field::weight_carried, v); }
    void set_early_position(base::TextView v) { set(slot_field::early_position, v); }
    void set_finish_position(base::TextView v) { set(slot_field::finish_position, v); }
    void set_field_size(base::TextView v) { set(slot_field::field_size, v); }
    void set_horse_number(base::TextView v) { set(slot_field::horse_number, v); }
    void set_last3f(base::TextView v) { set(slot_field::last3f, v); }
    void set_going_code(base::TextView v) { set(slot_field::going_code, v); }
    void set_body_weight(base::TextView v) { set(slot_field::body_weight, v); }
    void set_rival_name(base::TextView v) { set(slot_field::rival_name, v); }
    void set_margin(base::TextView v) { set(slot_field::margin, v); }
    void set_run_index(base::TextView v) { set(slot_field::run_index, v); }
    void set_jockey_short(base::TextView v) { set(slot_field::jockey_short, v); }
    void set_race_class(base::TextView v) { set(slot_field::race_class, v); }
    void set_pace(base::TextView v) { set(slot_field::pace, v); }
    void set_extra_code3(base::TextView v) { set(slot_field::extra_code3, v); }
    void set_race_short_name(base::TextView v) { set(slot_field::race_short_name, v); }
    void set_late_position(base::TextView v) { set(slot_field::late_position, v); }
    void set_path_code(base::TextView v) { set(slot_field::path_code, v); }
    void set_popularity(base::TextView v) { set(slot_field::popularity, v); }

    friend bool operator==(const RunSlot&, const RunSlot&) = default;
};

// The ten run slots of a record, numbered 1 (the latest run) to 10 (the oldest).
class RunSlots {
  public:
    RunSlot& slot(int i) { return slots_.at(static_cast<std::size_t>(i - 1)); }
    const RunSlot& slot(int i) const { return slots_.at(static_cast<std::size_t>(i - 1)); }

  private:
    std::array<RunSlot, kSlotCount> slots_;
};

// A record of either file: the bytes of its line, read and written a field at a time.
template <class Record, class Line>
class RecordLine {
  public:
    RecordLine() = default;
    explicit RecordLine(base::TextView text) : line_(text) {}
    // The record of a line as the file holds it.
    static Record from_bytes(std::string bytes) {
        Record record;
        record.line_ = Line::from_bytes(std::move(bytes));
        return record;
    }

    // The whole record decoded, its length in characters and its bytes in the file.
    base::Text text() const { return line_.text(); }
    std::size_t length() const { return line_.size(); }
    bool empty() const { return line_.empty(); }
    const std::string& bytes() const { return line_.bytes(); }

    base::Text field(Field f) const { return line_.mid(f.pos, f.len); }
    // The field's CP932 bytes, undecoded.
    std::string_view field_bytes(Field f) const { return line_.mid_bytes(f.pos, f.len); }
    void set(Field f, base::TextView value) { line_.put(f.pos, f.len, value); }

    friend bool operator==(const RecordLine&, const RecordLine&) = default;

  private:
    Line line_;
};

// One line of UDATA.BAS: the header (1-80) and ten run slots (81-880).
// A mark at every slot's start: a field is found by walking at most one slot.
class HorseRecord : public RecordLine<HorseRecord, base::CodedLine<kSlotLength, kSlotCount>> {
  public:
    using RecordLine::RecordLine;

    base::Text header() const { return field({1, kHeaderLength}); }
    // Slot i (1 to 10): the 80 characters from 81 + 80 × (i − 1), fewer or none for a short
    // record.
    RunSlot slot(int i) const;
    // Writes the first 80 characters of the slot's text over slot i.
    void set_slot(int i, const RunSlot& slot);

    // The header as the import writes it, before the first recomputation ("--------").
    bool provisional() const { return field(header_field::counts) == U"--------"; }

    base::Text counts() const { return field(header_field::counts); }
    base::Text horse_name() const { return field(header_field::horse_name); }
    base::Text sire_name() const { return field(header_field::sire_name); }
    base::Text dam_name() const { return field(header_field::dam_name); }
    base::Text dam_sire_name() const { return field(header_field::dam_sire_name); }
    base::Text sex_code() const { return field(header_field::sex_code); }
    base::Text coat_code() const { return field(header_field::coat_code); }
    base::Text provisional_birth_yy() const { return field(header_field::provisional_birth_yy); }
    base::Text run_count() const { return field(header_field::run_count); }
    base::Text turf_run_count() const { return field(header_field::turf_run_count); }
    base::Text dirt_run_count() const { return field(header_field::dirt_run_count); }
    base::Text apt_turf_short() const { return field(header_field::apt_turf_short); }
    base::Text apt_turf_long() const { return field(header_field::apt_turf_long); }
    base::Text apt_turf_heavy() const { return field(header_field::apt_turf_heavy); }
    base::Text apt_dirt_heavy() const { return field(header_field::apt_dirt_heavy); }
    base::Text apt_left_turn() const { return field(header_field::apt_left_turn); }
    base::Text apt_summer() const { return field(header_field::apt_summer); }
    base::Text apt_winter() const { return field(header_field::apt_winter); }
    base::Text overall_index() const { return field(header_field::overall_index); }
    base::Text turf_index() const { return field(header_field::turf_index); }
    base::Text dirt_index() const { return field(header_field::dirt_index); }
    base::Text record_mark() const { return field(header_field::record_mark); }
    base::Text birth_yy() const { return field(header_field::birth_yy); }

    void set_counts(base::TextView v) { set(header_field::counts, v); }
    void set_horse_name(base::TextView v) { set(header_field::horse_name, v); }
    void set_sire_name(base::TextView v) { set(header_field::sire_name, v); }
    void set_dam_name(base::TextView v) { set(header_field::dam_name, v); }
    void set_dam_sire_name(base::TextView v) { set(header_field::dam_sire_name, v); }
    void set_sex_code(base::TextView v) { set(header_field::sex_code, v); }
    void set_coat_code(base::TextView v) { set(header_field::coat_code, v); }
    void set_provisional_birth_yy(base::TextView v) { set(header_field::provisional_birth_yy, v); }
    void set_run_count(base::TextView v) { set(header_field::run_count, v); }
    void set_turf_run_count(base::TextView v) { set(header_field::turf_run_count, v); }
    void set_dirt_run_count(base::TextView v) { set(header_field::dirt_run_count, v); }
    void set_aptitudes(base::TextView v) { set(header_field::aptitudes, v); }
    void set_apt_turf_short(base::TextView v) { set(header_field::apt_turf_short, v); }
    void set_apt_turf_long(base::TextView v) { set(header_field::apt_turf_long, v); }
    void set_apt_turf_heavy(base::TextView v) { set(header_field::apt_turf_heavy, v); }
    void set_apt_dirt_heavy(base::TextView v) { set(header_field::apt_dirt_heavy, v); }
    void set_apt_left_turn(base::TextView v) { set(header_field::apt_left_turn, v); }
    void set_apt_summer(base::TextView v) { set(header_field::apt_summer, v); }
    void set_apt_winter(base::TextView v) { set(header_field::apt_winter, v); }
    void set_indices(base::TextView v) { set(header_field::indices, v); }
    void set_overall_index(base::TextView v) { set(header_field::overall_index, v); }
    void set_turf_index(base::TextView v) { set(header_field::turf_index, v); }
    void set_dirt_index(base::TextView v) { set(header_field::dirt_index, v); }
    void set_record_mark(base::TextView v) { set(header_field::record_mark, v); }
    void set_birth_yy(base::TextView v) { set(header_field::birth_yy, v); }
};

// One line of UID.BAS: name, pedigree, sex, coat, birth year, trainer and the graded-race flag.
// 80 characters: walked whole, no marks.
class IdRecord : public RecordLine<IdRecord, base::CodedLine<kIdRecordLength, 0>> {
  public:
    using RecordLine::RecordLine;

    base::Text horse_name() const { return field(id_field::horse_name); }
    base::Text sire_name() const { return field(id_field::sire_name); }
    base::Text dam_name() const { return field(id_field::dam_name); }
    base::Text dam_sire_name() const { return field(id_field::dam_sire_name); }
    base::Text sex_code() const { return field(id_field::sex_code); }
    base::Text coat_code() const { return field(id_field::coat_code); }
    base::Text birth_yy() const { return field(id_field::birth_yy); }
    base::Text trainer_short() const { return field(id_field::trainer_short); }
    base::Text graded_flag() const { return field(id_field::graded_flag); }

    void set_horse_name(base::TextView v) { set(id_field::horse_name, v); }
    void set_sire_name(base::TextView v) { set(id_field::sire_name, v); }
    void set_dam_name(base::TextView v) { set(id_field::dam_name, v); }
    void set_dam_sire_name(base::TextView v) { set(id_field::dam_sire_name, v); }
    void set_sex_code(base::TextView v) { set(id_field::sex_code, v); }
    void set_coat_code(base::TextView v) { set(id_field::coat_code, v); }
    void set_birth_yy(base::TextView v) { set(id_field::birth_yy, v); }
    void set_trainer_short(base::TextView v) { set(id_field::trainer_short, v); }
    void set_graded_flag(base::TextView v) { set(id_field::graded_flag, v); }
};

// Cuts the record into its ten slots; a record shorter than 880 characters gives short or empty
// slots, which are undated.
RunSlots UMASPLIT(const HorseRecord& record);

// A record made of a header followed by the ten slots, as the recomputation stores it back.
HorseRecord join_record(base::TextView header, const RunSlots& slots);

// The named fields of one decoded slot, each as cut from the slot (shorter where the slot is
// short), with the course and the going mapped.
struct DecodedRun {
    base::Text course;  // a provider code mapped to its course code; a course code unchanged
    std::optional<base::Text> course_name;  // only for the ten JRA provider codes
    base::Text race_date;
    base::Text surface;
    base::Text distance;
    base::Text race_time;
    base::Text weight_carried;
    base::Text early_position;
    base::Text finish_position;
    base::Text field_size;
    base::Text horse_number;
    base::Text last3f;
    base::Text going;  // "!", "+", "#", "$", or the stored character
    base::Text body_weight;
    base::Text rival_name;    // eight characters
    base::Text margin;        // 45-48
    base::Text run_index;     // 49-52
    base::Text jockey_short;  // two characters
    base::Text race_class;
    base::Text pace;
    base::Text race_short_name;
    base::Text late_position;
    base::Text path_code;
    base::Text popularity;

    // The numeric value of the date is not 0.
    bool dated() const;
};

// Decodes one run slot.
DecodedRun JOCODE2(const RunSlot& slot);

}  // namespace turvane::horsedb
