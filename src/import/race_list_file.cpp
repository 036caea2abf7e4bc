#include "import/race_list_file.hpp"

namespace turvane::import {

namespace {

// The race card keeps 8 characters of the name: a shorter name is filled with full-width blanks.
FieldText<8> name_filled_to_eight(const ProviderLine& line, Stretch window, long before_blank) {
    FieldText<8> name;
    line.take(ProviderLine::part(window, 1, before_blank), name);
    std::size_t n = name.size();
    for (; n < 8; ++n) {
        name.buffer()[n] = U'\u3000';
    }
    name.set_size(n);
    return name;
}

}  // namespace

RaceListLine read_race_list_line(const ProviderLine& line, ProviderKind kind) {
    const bool qd3 = kind == ProviderKind::qd3;
    RaceListLine r;
    const ProviderLine::FieldRun head = line.field_run(line.part(1, 25));
    line.take(head, 1, 2, r.course);
    line.take(head, 11, 2, r.race_no);
    line.take(head, 13, 8, r.race_date);
    line.take(head, 25, 1, r.jump_flag);

    // The name window ends at its first blank; the characters before it are full-width, so each
    // moves the later fields one character to the left of their byte position.
    long d = 0;
    const Stretch name_window = line.part(29, qd3 ? 15 : 28);
    const long b = line.first_blank(name_window);
    if (qd3) {
        if (b > 8 || b == 0) {
            line.take(ProviderLine::part(name_window, 1, 8), r.race_name);
            d = b == 0 ? 15 : b - 1;
        } else if (b == 1) {
            r.race_name = base::blanks(8);
        } else {
            r.race_name = name_filled_to_eight(line, name_window, b - 1);
            d = b - 1;
        }
    } else {
        if (b > 8 || b == 0) {
            line.take(ProviderLine::part(name_window, 1, 8), r.race_name);
        } else {
            r.race_name = name_filled_to_eight(line, name_window, b - 1);
        }
        d = b - 1;
    }

    // The short-name window is read even after a blank name: an unnamed race may still carry a
    // short name, whose characters move the grade and the weight terms like the name's do.
    const Stretch short_window = line.part(59 - d, qd3 ? 7 : 14);
    const long s = line.first_blank(short_window);
    line.take(line.before_blank(short_window), r.short_name);
    if (qd3) {
        d += s == 0 ? 7 : (s > 1 ? s - 1 : 0);
    } else {
        d += s - 1;
    }
    line.take(line.part(73 - d, 1), r.grade);
    line.take(line.part((qd3 ? 75 : 74) - d, 2), r.weight_terms);

    const long k = qd3 ? 0 : 1;
    d = line.double_bytes(line.part(1, 94 - k));
    line.take(line.part(101 - k - d, 5), r.class_field);
    line.take(line.part(106 - k - d, 1), r.surface);
    line.take(line.part(108 - k - d, 1), r.course_loop);
    line.take(line.part(109 - k - d, 1), r.rail);
    line.take(line.part(110 - k - d, 2), r.distance);

    // The start time stands somewhere in the tail; the number of runners follows its minutes.
    const Stretch tail = line.rest(201 - k);
    const long c = line.find(tail, ':');
    line.take(ProviderLine::part(tail, c + 3, 2), r.runners);
    return r;
}

RaceListLine read_race_list_line(std::string_view bytes, ProviderKind kind) {
    return read_race_list_line(ProviderLine(bytes), kind);
}

std::vector<RaceListLine> read_race_list(std::string_view file, ProviderKind kind) {
    return read_each_line<RaceListLine>(
        file, [kind](const ProviderLine& line) { return read_race_list_line(line, kind); });
}

}  // namespace turvane::import
