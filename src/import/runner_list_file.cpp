#include "import/runner_list_file.hpp"

namespace turvane::import {

RunnerListLine read_runner_list_line(const ProviderLine& line, ProviderKind kind) {
    RunnerListLine r;
    read_runner_list_line(line, kind, r);
    return r;
}

void read_runner_list_line(const ProviderLine& line, ProviderKind kind, RunnerListLine& r) {
    using P = ProviderLine;
    const ProviderLine::FieldRun head = line.field_run(line.part(1, 25));
    line.take(head, 1, 2, r.course);
    line.take(head, 11, 2, r.race_no);
    line.take(head, 24, 2, r.horse_number);
    line.take(line.part(33, 12), r.horse_name);

    // Past the name the line is read in pieces, each starting at its first non-blank character,
    // so a name of full-width characters shifts nothing that follows.
    const Stretch r1 = line.skip_blanks(line.rest(50));
    line.take(P::part(r1, 3, 1), r.sex);
    line.take(P::part(r1, 4, 2), r.age);

    Stretch r2 = line.skip_blanks(P::rest(r1, 50));
    if (line.begins_with(r2, '1')) {
        r2 = P::rest(r2, 2);
    }
    line.take(P::part(r2, 1, 3), r.weight_carried);

    Stretch r3;
    if (kind == ProviderKind::qd2) {
        line.take(P::part(r2, 9, 3), r.jockey_short);
        r3 = line.skip_blanks(P::rest(r2, 70));
    } else {
        const Stretch jockey = line.skip_blanks(P::rest(r2, 20));
        line.take(P::part(jockey, 1, 3), r.jockey_short);
        r3 = line.skip_blanks(P::rest(jockey, 40));
    }
    line.take(P::part(r3, 1, 3), r.trainer_short);

    // The training block: the previous report behind a "0", the one in between without a mark,
    // the latest behind a "1".
    Stretch t = line.skip_blanks(P::rest(r3, 4));
    Stretch prev;
    const long q = line.first_double_byte(P::part(t, 1, 10));
    if (q == 0) {
        prev = line.trim_blanks(P::part(t, 20, 70));
    } else if (q > 1) {
        t = P::rest(t, q - 1);
    }
    if (line.begins_with(t, '0')) {
        prev = line.trim_blanks(P::part(t, 2, 90));
    }
    if (prev.size() < 5) {
        r.training_prev = U"#";
    } else {
        line.take(prev, r.training_prev);
    }

    Stretch u = line.trim_blanks(P::rest(t, 100));
    if (!line.begins_with(u, '1')) {
        line.take(line.trim_blanks(P::part(u, 1, 90)), r.training_mid);
        u = line.skip_blanks(P::rest(u, 90));
    }
    if (line.begins_with(u, '1')) {
        line.take(line.trim_blanks(P::part(u, 2, 90)), r.training_now);
    }
}

RunnerListLine read_runner_list_line(std::string_view bytes, ProviderKind kind) {
    return read_runner_list_line(ProviderLine(bytes), kind);
}

std::vector<RunnerListLine> read_runner_list(std::string_view file, ProviderKind kind) {
    return read_each_line<RunnerListLine>(file,
                                          [kind](const ProviderLine& line, RunnerListLine& into) {
                                              read_runner_list_line(line, kind, into);
                                          });
}

}  // namespace turvane::import
