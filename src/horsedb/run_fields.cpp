#include "horsedb/run_fields.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "horsedb/code_tables.hpp"
#include "horsedb/course_standards.hpp"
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

TextView part(TextView text, std::size_t pos, std::size_t len) {
    return pos < text.size() ? text.substr(pos, len) : TextView();
}

inline TextView cut_view(TextView slot, Field f) {
    if (f.pos > slot.size())
        return {};
    const std::size_t at = f.pos - 1;
    return {slot.data() + at, std::min(f.len, slot.size() - at)};
}

// The slot as the imports write it: the date "YYMM.DD", digits in every numeric field and the
// margin's blank. Its values are read digit by digit at their places.
bool read_by_position(TextView slot, RunFacts::Values& v) {
    if (slot.size() < 48 || slot[6] != U'.' || slot[47] != U' ')
        return false;
    // Digits in the date, in the run's numbers from the distance to the last 600 m, and in the
    // margin (0-based places).
    const auto digits = [slot](std::size_t from, std::size_t to) {
        unsigned other = 0;
        for (std::size_t i = from; i < to; ++i)
            other |= static_cast<unsigned>(slot[i] - U'0' > 9u);
        return other == 0;
    };
    if (!(digits(2, 6) && digits(7, 9) && digits(10, 30) && digits(44, 47)))
        return false;
    const auto number = [slot](std::size_t at, std::size_t length) {
        int value = 0;
        for (std::size_t i = at; i < at + length; ++i)
            value = value * 10 + static_cast<int>(slot[i] - U'0');
        return value;
    };
    const int year = number(2, 2);
    const int month = number(4, 2);
    v.dated = year != 0 || month != 0 || number(7, 2) != 0;
    v.month_number = year * 12 + month;
    v.month = month;
    v.month_and_day = (month * 10 + number(7, 1)) / 10.0;  // "03.1" as the reader takes it
    v.distance = static_cast<float>(number(10, 2));
    v.time = static_cast<float>(number(12, 4));
    v.time_tenths = static_cast<float>(number(12, 1) * 600 + number(13, 2) * 10 + number(15, 1));
    v.weight_carried = static_cast<float>(number(16, 3));
    v.early_position = static_cast<float>(number(19, 2));
    v.finish_position = static_cast<float>(number(21, 2));
    v.field_size = static_cast<float>(number(23, 2));
    v.horse_number = static_cast<float>(number(25, 2));
    v.last3f = static_cast<float>(number(27, 3));
    v.margin = static_cast<float>(number(44, 3));
    return true;
}

// Any other slot: each field read as the reader reads a number.
void read_each_field(RunFields& run) {
    RunFacts::Values& v = run.values;
    const TextView date = run.race_date;
    v.dated = field_value(date) != 0.0;
    if (v.dated) {
        v.month_number = static_cast<int>(base::round_half_even(field_value(part(date, 0, 2)) * 12 +
                                                                field_value(part(date, 2, 2))));
        v.month = field_value(part(date, 2, 2));
        v.month_and_day = field_value(part(date, 2, 4));
    }
    const auto single = [](TextView field) { return static_cast<float>(field_value(field)); };
    v.distance = single(run.distance);
    v.time = single(run.race_time);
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

// The bytes read from a slot: characters 3-34 (date to body weight: four words) and the margin.
constexpr std::size_t kFieldsLength = 32;
constexpr std::size_t kFieldWords = 4;
constexpr std::size_t kMarginLength = 4;

// Eight bytes as one number, the first in the lowest place.
std::uint64_t little_endian_word(const char* bytes) {
    std::uint64_t word;
    std::memcpy(&word, bytes, 8);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// The high bit of every byte of an ASCII word that is not a digit. Each byte with its high bit
// set less "0" keeps that bit only from "0" up, so no byte borrows from the next; each byte
// plus 0x46 reaches its high bit only above "9", and carries no further.
std::uint64_t non_digit_bytes(std::uint64_t word) {
    const std::uint64_t from_zero = (word | kHighBits) - 0x3030303030303030ull;
    const std::uint64_t above_nine = word + 0x4646464646464646ull;
    return (~from_zero | above_nine) & kHighBits;
}

// The high bits of the bytes of characters 3-34 that must be digits, word by word: the date's
// 3-6 and 8-9 and the numbers from the distance to the last 600 m (11-30) but the time (13-16).
constexpr std::uint64_t places(std::size_t word, bool time) {
    std::uint64_t bits = 0;
    for (std::size_t i = 8 * word; i < 8 * word + 8; ++i) {
        const bool in_time = i >= 10 && i < 14;
        const bool digit = i < 4 || (i >= 5 && i < 7) || (i >= 8 && i < 28);
        if (digit && in_time == time)
            bits |= 0x80ull << (8 * (i % 8));
    }
    return bits;
}
constexpr std::uint64_t kDigitPlaces[kFieldWords] = {places(0, false), places(1, false),
                                                     places(2, false), places(3, false)};
constexpr std::uint64_t kTimePlaces = places(1, true);

}  // namespace

double field_value_of_any_text(TextView text) {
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
    const TextView going = cut_view(slot, slot_field::going_code);
    if (!going.empty())
        run.going = mapped_going(going[0]);
    run.margin = cut_view(slot, slot_field::margin);
    run.race_class = cut_view(slot, slot_field::race_class);

    if (!read_by_position(slot, run.values))
        read_each_field(run);

    run.turf = run.surface.size() == 1 && run.surface[0] == U'*';
    run.dirt = run.surface.size() == 1 && run.surface[0] == U'/';
    run.not_finished = run.race_time == U"\\\\\\\\";
    run.class_letter = run.race_class.size() == 1 ? run.race_class[0] : 0;
    set_course_codes(run);
    run.standards_key = standards_key_of(run.race_date, run.course.view());
    return run;
}

bool RunFacts::from_import_bytes(TextView course, std::string_view fields, std::string_view margin,
                                 char32_t race_class, RunFacts& run) {
    if (course.size() != 2 || fields.size() != kFieldsLength || margin.size() != kMarginLength)
        return false;
    // Every byte ASCII; digits where the form has them, the date's point and the margin's blank;
    // the time digits or four backslashes. Checked eight bytes at once.
    std::uint64_t words[kFieldWords];
    for (std::size_t i = 0; i < kFieldWords; ++i)
        words[i] = little_endian_word(fields.data() + 8 * i);
    std::uint64_t margin_word = 0;
    std::memcpy(&margin_word, margin.data(), kMarginLength);
    if constexpr (std::endian::native == std::endian::big)
        margin_word = __builtin_bswap64(margin_word);
    std::uint64_t wrong = (words[0] | words[1] | words[2] | words[3] | margin_word) & kHighBits;
    for (std::size_t i = 0; i < kFieldWords; ++i)
        wrong |= non_digit_bytes(words[i]) & kDigitPlaces[i];
    wrong |= non_digit_bytes(margin_word) & 0x808080u;
    const std::string_view time = fields.substr(10, 4);
    const bool not_finished = time == "\\\\";
    if (!not_finished)
        wrong |= non_digit_bytes(words[1]) & kTimePlaces;
    if (wrong != 0 || fields[4] != '.' || margin[3] != ' ')
        return false;

    const auto digit = [fields](std::size_t at) { return static_cast<int>(fields[at] - '0'); };
    const auto two = [&digit](std::size_t at) { return digit(at) * 10 + digit(at + 1); };
    RunFacts::Values& v = run.values;
    const int year = two(0);
    const int month = two(2);
    v.dated = year != 0 || month != 0 || two(5) != 0;
    v.month_number = year * 12 + month;
    v.month = month;
    v.month_and_day = (month * 10 + digit(5)) / 10.0;  // "03.1" as the reader takes it
    v.distance = static_cast<float>(two(8));
    // Four backslashes read 0, as each of their parts does.
    v.time = not_finished ? 0.0f : static_cast<float>(two(10) * 100 + two(12));
    v.time_tenths =
        not_finished ? 0.0f : static_cast<float>(digit(10) * 600 + two(11) * 10 + digit(13));
    v.weight_carried = static_cast<float>(digit(14) * 100 + two(15));
    v.early_position = static_cast<float>(two(17));
    v.finish_position = static_cast<float>(two(19));
    v.field_size = static_cast<float>(two(21));
    v.horse_number = static_cast<float>(two(23));
    v.last3f = static_cast<float>(digit(25) * 100 + two(26));
    v.margin =
        static_cast<float>((margin[0] - '0') * 100 + (margin[1] - '0') * 10 + (margin[2] - '0'));

    run.course = mapped_course(course);
    set_course_codes(run);
    run.standards_key = standards_key_of(fields.substr(0, 7), run.course.view());
    if (run.standards_key == 0 && !run.rated_by_class)
        return false;  // a course looked up in the course data by its text
    run.going = mapped_going(static_cast<char32_t>(fields[28]));
    run.turf = fields[7] == '*';
    run.dirt = fields[7] == '/';
    run.not_finished = not_finished;
    run.class_letter = race_class;
    run.race_date = {};  // the key finds the course data
    return true;
}

}  // namespace turvane::horsedb
