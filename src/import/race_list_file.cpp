#include "import/race_list_file.hpp"

namespace turvane::import {

namespace {

// The race card keeps 8 characters of the name: a shorter name is filled with full-width blanks.
Text name_filled_to_eight(TextView window, long before_blank) {
    return base::pad_right(part(window, 1, before_blank), 8, U'\u3000');
}

}  // namespace

RaceListLine read_race_list_line(TextView line, ProviderKind kind) {
    const bool qd3 = kind == ProviderKind::qd3;
    RaceListLine r;
    r.course = part(line, 1, 2);
    r.race_no = part(line, 11, 2);
    r.race_date = part(line, 13, 8);
    r.jump_flag = part(line, 25, 1);

    // The name window ends at its first blank; the characters before it are full-width, so each
    // moves the later fields one character to the left of their byte position.
    long d = 0;
    const TextView name_window = part(line, 29, qd3 ? 15 : 28);
    const long b = first_blank(name_window);
    if (qd3) {
        if (b > 8 || b == 0) {
            r.race_name = part(name_window, 1, 8);
            d = b == 0 ? 15 : b - 1;
        } else if (b == 1) {
            r.race_name = base::blanks(8);
        } else {
            r.race_name = name_filled_to_eight(name_window, b - 1);
            d = b - 1;
        }
    } else {
        if (b > 8 || b == 0) {
            r.race_name = part(name_window, 1, 8);
        } else {
            r.race_name = name_filled_to_eight(name_window, b - 1);
        }
        d = b - 1;
    }

    // The short-name window is read even after a blank name: an unnamed race may still carry a
    // short name, whose characters move the grade and the weight terms like the name's do.
    const TextView short_window = part(line, 59 - d, qd3 ? 7 : 14);
    const long s = first_blank(short_window);
    r.short_name = before_blank(short_window);
    if (qd3) {
        d += s == 0 ? 7 : (s > 1 ? s - 1 : 0);
    } else {
        d += s - 1;
    }
    r.grade = part(line, 73 - d, 1);
    r.weight_terms = part(line, (qd3 ? 75 : 74) - d, 2);

    const long k = qd3 ? 0 : 1;
    d = double_bytes(part(line, 1, 94 - k));
    r.class_field = part(line, 101 - k - d, 5);
    r.surface = part(line, 106 - k - d, 1);
    r.course_loop = part(line, 108 - k - d, 1);
    r.rail = part(line, 109 - k - d, 1);
    r.distance = part(line, 110 - k - d, 2);

    // The start time stands somewhere in the tail; the number of runners follows its minutes.
    const TextView tail = rest(line, 201 - k);
    const long c = find(tail, U':');
    r.runners = part(tail, c + 3, 2);
    return r;
}

RaceListLine read_race_list_line(std::string_view bytes, ProviderKind kind) {
    return read_race_list_line(base::decode_cp932(bytes), kind);
}

std::vector<RaceListLine> read_race_list(std::string_view file, ProviderKind kind) {
    return read_each_line<RaceListLine>(
        file, [kind](TextView line) { return read_race_list_line(line, kind); });
}

}  // namespace turvane::import
