#include "horsedb/run_fields.hpp"

#include <cstdint>

#include "horsedb/code_tables.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

using base::TextView;

namespace {

bool is_ignored_blank(char32_t c) {
    return c == U' ' || c == U'\t' || c == U'\n';
}

// Exact powers of ten: a whole number below 2^53 divided by one of them is the correctly rounded
// value of the decimal text, as the general reader's conversion gives.
constexpr std::array<double, 16> kPowersOfTen{1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
constexpr int kMaxDigits = 15;

TextView cut_view(TextView slot, Field f) {
    if (f.pos > slot.size())
        return {};
    return slot.substr(f.pos - 1, f.len);
}

}  // namespace

double field_value(TextView text) {
    std::size_t i = 0;
    while (i < text.size() && is_ignored_blank(text[i]))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == U'-' || text[i] == U'+')) {
        negative = text[i] == U'-';
        ++i;
    }
    std::uint64_t digits = 0;
    int digit_count = 0;
    int decimals = 0;
    bool seen_point = false;
    for (; i < text.size(); ++i) {
        const char32_t c = text[i];
        if (is_ignored_blank(c))
            continue;
        if (c >= U'0' && c <= U'9') {
            if (digit_count == kMaxDigits)
                return base::numeric_value(text);  // longer than any field: the general reader
            digits = digits * 10 + (c - U'0');
            if (digits != 0 || digit_count != 0)
                ++digit_count;
            if (seen_point)
                ++decimals;
            if (decimals >= static_cast<int>(kPowersOfTen.size()))
                return base::numeric_value(text);
        } else if (c == U'.' && !seen_point) {
            seen_point = true;
        } else {
            break;
        }
    }
    if (digits == 0)
        return 0.0;  // no digit, or only zeros: never a negative zero
    const double value =
        static_cast<double>(digits) / kPowersOfTen[static_cast<std::size_t>(decimals)];
    return negative ? -value : value;
}

CourseCodeText::CourseCodeText(TextView code) : size_(code.size() < 2 ? code.size() : 2) {
    for (std::size_t i = 0; i < size_; ++i)
        chars_[i] = code[i];
}

RunFields RunFields::from_slot(TextView slot) {
    RunFields run;
    const TextView course = cut_view(slot, slot_field::course);
    // Only a two-digit provider code maps to another code; any other text is kept as it stands.
    const bool provider_code = course.size() == 2 && course[0] >= U'0' && course[0] <= U'9' &&
                               course[1] >= U'0' && course[1] <= U'9';
    run.course =
        provider_code ? CourseCodeText(slot_course_map(course).code) : CourseCodeText(course);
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
    const TextView going = cut_view(slot, slot_field::going_code);
    if (!going.empty()) {
        switch (going[0]) {
            case U'0':
                run.going = U'!';
                break;
            case U'1':
                run.going = U'+';
                break;
            case U'2':
                run.going = U'#';
                break;
            case U'3':
                run.going = U'$';
                break;
            default:
                run.going = going[0];
        }
    }
    run.margin = cut_view(slot, slot_field::margin);
    run.race_class = cut_view(slot, slot_field::race_class);
    return run;
}

}  // namespace turvane::horsedb
