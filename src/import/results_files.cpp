#include "import/results_files.hpp"

namespace turvane::import {

namespace {

using P = ProviderLine;

const FieldText<4> kNoShortName = U"＊＊＊＊";

}  // namespace

std::optional<RaceResultLine> read_race_result_line(const ProviderLine& line, ProviderKind kind) {
    if (line.size() < kMinRaceResultChars) {
        return std::nullopt;
    }
    const long k = kind == ProviderKind::qd3 ? 0 : 1;
    RaceResultLine r;
    line.take(line.part(1, 2), r.course);
    line.take(line.part(11, 2), r.race_no);

    const long b = line.first_blank(line.part(30, 15));
    long d = b > 1 ? b - 1 : 0;
    r.named = b > 1;
    const Stretch short_window = line.part(60 - d, 7);
    const long s = line.first_blank(short_window);
    if (s == 1) {
        r.race_short_name = kNoShortName;
    } else {
        line.take(P::part(short_window, 1, 4), r.race_short_name);
    }
    if (s > 1) {
        d += s - 1;
    }
    // A short name that fills its window has moved the grade by its seven characters.
    line.take(line.part((s == 0 ? 67 : 74) - d, 1), r.grade);

    const long e = line.double_bytes(line.part(1, 116));
    line.take(line.part(117 - e - k, 1), r.surface);
    line.take(line.part(121 - e - k, 2), r.distance);

    const Stretch tail = line.rest(311 - e - k);
    const long c = line.find(tail, ':');
    line.take(P::part(tail, c + 3, 2), r.field_size);
    line.take(P::part(tail, c + 15, 1), r.pace);
    line.take(P::part(tail, c + 17, 1), r.going);
    return r;
}

std::optional<RaceResultLine> read_race_result_line(std::string_view bytes, ProviderKind kind) {
    return read_race_result_line(ProviderLine(bytes), kind);
}

std::vector<RaceResultLine> read_race_results(std::string_view file, ProviderKind kind) {
    return read_each_line<RaceResultLine>(
        file, [kind](const ProviderLine& line) { return read_race_result_line(line, kind); });
}

RunnerResultLine read_runner_result_line(const ProviderLine& line) {
    RunnerResultLine r;
    long d = 0;
    auto field = [&](long pos, long width, auto& into) {
        line.take(line.part(pos - d, width), into);
    };
    auto count_scan = [&](long pos, long width) {
        d += line.double_bytes(line.part(pos - d, width));
    };

    field(1, 2, r.course);
    field(11, 2, r.race_no);
    field(13, 8, r.race_date);
    field(24, 2, r.horse_number);
    const Stretch name_window = line.part(35, 20);
    line.take(P::part(name_window, 1, 12), r.horse_name);
    line.take(P::part(name_window, 1, 10), r.rival_name);
    d = line.double_bytes(name_window);
    count_scan(70, 60);
    field(151, 3, r.weight_carried);
    field(154, 3, r.body_weight);
    const Stretch jockey_window = line.part(168 - d, 40);
    line.take(P::part(jockey_window, 1, 3), r.jockey_short);
    d += line.double_bytes(jockey_window);
    count_scan(223, 40);
    field(268, 2, r.popularity);
    field(279, 2, r.finish_position);
    field(283, 4, r.race_time);
    field(290, 3, r.margin);
    field(293, 3, r.extra_code3);
    field(296, 3, r.last3f);
    field(301, 2, r.early_position);
    field(303, 2, r.alt_early_position);
    field(305, 2, r.late_position);
    field(307, 1, r.path_code);
    return r;
}

RunnerResultLine read_runner_result_line(std::string_view bytes) {
    return read_runner_result_line(ProviderLine(bytes));
}

std::vector<RunnerResultLine> read_runner_results(std::string_view file) {
    return read_each_line<RunnerResultLine>(
        file, [](const ProviderLine& line) { return read_runner_result_line(line); });
}

}  // namespace turvane::import
