#include "import/runner_list_file.hpp"

namespace turvane::import {

RunnerListLine read_runner_list_line(TextView line, ProviderKind kind) {
    RunnerListLine r;
    r.course = part(line, 1, 2);
    r.race_no = part(line, 11, 2);
    r.horse_number = part(line, 24, 2);
    r.horse_name = part(line, 33, 12);

    // Past the name the line is read in pieces, each starting at its first non-blank character,
    // so a name of full-width characters shifts nothing that follows.
    const TextView r1 = skip_blanks(rest(line, 50));
    r.sex = part(r1, 3, 1);
    r.age = part(r1, 4, 2);

    TextView r2 = skip_blanks(rest(r1, 50));
    if (begins_with(r2, U'1')) {
        r2 = rest(r2, 2);
    }
    r.weight_carried = part(r2, 1, 3);

    TextView r3;
    if (kind == ProviderKind::qd2) {
        r.jockey_short = part(r2, 9, 3);
        r3 = skip_blanks(rest(r2, 70));
    } else {
        const TextView jockey = skip_blanks(rest(r2, 20));
        r.jockey_short = part(jockey, 1, 3);
        r3 = skip_blanks(rest(jockey, 40));
    }
    r.trainer_short = part(r3, 1, 3);

    // The training block: the previous report behind a "0", the one in between without a mark,
    // the latest behind a "1".
    TextView t = skip_blanks(rest(r3, 4));
    TextView prev;
    const long q = first_double_byte(part(t, 1, 10));
    if (q == 0) {
        prev = trim_blanks(part(t, 20, 70));
    } else if (q > 1) {
        t = rest(t, q - 1);
    }
    if (begins_with(t, U'0')) {
        prev = trim_blanks(part(t, 2, 90));
    }
    r.training_prev = prev.size() < 5 ? TextView(U"#") : prev;

    TextView u = trim_blanks(rest(t, 100));
    if (!begins_with(u, U'1')) {
        r.training_mid = trim_blanks(part(u, 1, 90));
        u = skip_blanks(rest(u, 90));
    }
    if (begins_with(u, U'1')) {
        r.training_now = trim_blanks(part(u, 2, 90));
    }
    return r;
}

RunnerListLine read_runner_list_line(std::string_view bytes, ProviderKind kind) {
    return read_runner_list_line(base::decode_cp932(bytes), kind);
}

std::vector<RunnerListLine> read_runner_list(std::string_view file, ProviderKind kind) {
    return read_each_line<RunnerListLine>(
        file, [kind](TextView line) { return read_runner_list_line(line, kind); });
}

}  // namespace turvane::import
