/*
 * Cuts the fields of one fixed-width run slot into views, maps the course and going codes, and
 * works out once the numeric values and flags a run's rating reads. from_slot sets the order:
 * every field is cut first, read_each_field then turns the views into numbers, and the surface,
 * time, class and course flags are set last from the cut and mapped texts. A short slot yields
 * short or empty views, whose values read as 0.
 */
#include "horsedb/run_fields.hpp"

#include <algorithm>

#include "horsedb/code_tables.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

using base::TextView;

namespace {

// A start past the end gives an empty view; a length running past the end is shortened by substr.
TextView part(TextView text, std::size_t pos, std::size_t len) {
    return pos < text.size() ? text.substr(pos, len) : TextView();
}

// Field positions count from 1. A field starting past the slot's end is empty, and one running
// over the end is cut: pos 79, len 4 in an 80-character slot gives 2 characters.
TextView cut_view(TextView slot, Field f) {
    if (f.pos > slot.size())
        return {};
    const std::size_t at = f.pos - 1;
    return {slot.data() + at, std::min(f.len, slot.size() - at)};
}

// Each field read as the reader reads a number.
void read_each_field(RunFields& run) {
    RunFacts::Values& v = run.values;
    const TextView date = run.race_date;
    v.dated = base::numeric_value(date) != 0.0;
    // The month fields are worked out only for a dated run and stay 0 otherwise.
    if (v.dated) {
        // For the date "2403.15" this is 24 × 12 + 3 = 291, and month_and_day reads "03.1" as 3.1.
        v.month_number = static_cast<int>(base::round_half_even(
            base::numeric_value(part(date, 0, 2)) * 12 + base::numeric_value(part(date, 2, 2))));
        v.month = base::numeric_value(part(date, 2, 2));
        v.month_and_day = base::numeric_value(part(date, 2, 4));
    }
    const auto single = [](TextView field) {
        return static_cast<float>(base::numeric_value(field));
    };
    v.distance = single(run.distance);
    v.time = single(run.race_time);
    // A time of "1345" reads as 1 × 600 + 34 × 10 + 5 = 945 tenths.
    v.time_tenths = single(part(run.race_time, 0, 1)) * 600.0f +
                    single(part(run.race_time, 1, 2)) * 10.0f + single(part(run.race_time, 3, 1));
    v.weight_carried = single(run.weight_carried);
    v.early_position = single(run.early_position);
    v.finish_position = single(run.finish_position);
    v.field_size = single(run.field_size);
    v.horse_number = single(run.horse_number);
    v.last3f = single(run.last3f);
    v.margin = single(run.margin);
}

// Only a two-digit provider code maps to another code; any other text is kept as it stands.
CourseCodeText mapped_course(TextView course) {
    const bool provider_code = course.size() == 2 && course[0] >= U'0' && course[0] <= U'9' &&
                               course[1] >= U'0' && course[1] <= U'9';
    return provider_code ? CourseCodeText(slot_course_map(course).code) : CourseCodeText(course);
}

char32_t mapped_going(char32_t code) {
    switch (code) {
        case U'0':
            return U'!';
        case U'1':
            return U'+';
        case U'2':
            return U'#';
        case U'3':
            return U'$';
        default:
            return code;
    }
}

void set_course_codes(RunFacts& run) {
    const TextView code = run.course.view();
    const bool two = code.size() == 2;
    run.rated_by_class =
        (!code.empty() && (code[0] == U'地' || code[0] == U'外')) ||
        (two && ((code[0] == U'L' && code[1] == U'O') || (code[0] == U'A' && code[1] == U'B')));
    run.left_handed =
        two && ((code[0] == U'T' && code[1] == U'O') || (code[0] == U'N' && code[1] == U'I') ||
                (code[0] == U'C' && code[1] == U'H'));
}

}  // namespace

// Longer text keeps its first two characters; shorter text keeps its own length.
CourseCodeText::CourseCodeText(TextView code) : size_(code.size() < 2 ? code.size() : 2) {
    for (std::size_t i = 0; i < size_; ++i)
        chars_[i] = code[i];
}

RunFields RunFields::from_slot(TextView slot) {
    RunFields run;
    run.course = mapped_course(cut_view(slot, slot_field::course));
    run.race_date = cut_view(slot, slot_field::race_date);
    run.surface = cut_view(slot, slot_field::surface);
    run.distance = cut_view(slot, slot_field::distance);
    run.race_time = cut_view(slot, slot_field::race_time);
    run.weight_carried = cut_view(slot, slot_field::weight_carried);
    run.early_position = cut_view(slot, slot_field::early_position);
    run.finish_position = cut_view(slot, slot_field::finish_position);
    run.field_size = cut_view(slot, slot_field::field_size);
    run.horse_number = cut_view(slot, slot_field::horse_number);
    run.last3f = cut_view(slot, slot_field::last3f);
    // Only the going field's first character is mapped; an empty field leaves going at 0.
    const TextView going = cut_view(slot, slot_field::going_code);
    if (!going.empty())
        run.going = mapped_going(going[0]);
    run.margin = cut_view(slot, slot_field::margin);
    run.race_class = cut_view(slot, slot_field::race_class);

    // Must follow the cuts above, since it reads the views they set.
    read_each_field(run);

    run.turf = run.surface.size() == 1 && run.surface[0] == U'*';
    run.dirt = run.surface.size() == 1 && run.surface[0] == U'/';
    // Only exactly four backslashes mark the run as not finished.
    run.not_finished = run.race_time == U"\\\\\\\\";
    run.class_letter = run.race_class.size() == 1 ? run.race_class[0] : 0;
    // Reads the course as mapped above, so a two-digit provider code is tested in its mapped form.
    set_course_codes(run);
    return run;
}

}  // namespace turvane::horsedb
