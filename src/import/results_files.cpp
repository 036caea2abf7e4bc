#include "import/results_files.hpp"

namespace turvane::import {

namespace {

using P = ProviderLine;

const Text kNoShortName = U"＊＊＊＊";

}  // namespace

std::optional<RaceResultLine> read_race_result_line(const ProviderLine& line, ProviderKind kind) {
    if (line.size() < kMinRaceResultChars) {
        return std::nullopt;
    }
    const long k = kind == ProviderKind::qd3 ? 0 : 1;
    RaceResultLine r;
    r.course = line.text(line.part(1, 2));
    r.race_no = line.text(line.part(11, 2));

    const long b = line.first_blank(line.part(30, 15));
    long d = b > 1 ? b - 1 : 0;
    r.named = b > 1;
    const Stretch short_window = line.part(60 - d, 7);
    const long s = line.first_blank(short_window);
    r.race_short_name = s == 1 ? kNoShortName : line.text(P::part(short_window, 1, 4));
    if (s > 1) {
        d += s - 1;
    }
    // A short name that fills its window has moved the grade by its seven characters.
    r.grade = line.text(line.part((s == 0 ? 67 : 74) - d, 1));

    const long e = line.double_bytes(line.part(1, 116));
    r.surface = line.text(line.part(117 - e - k, 1));
    r.distance = line.text(line.part(121 - e - k, 2));

    const Stretch tail = line.rest(311 - e - k);
    const long c = line.find(tail, ':');
    r.field_size = line.text(P::part(tail, c + 3, 2));
    r.pace = line.text(P::part(tail, c + 15, 1));
    r.going = line.text(P::part(tail, c + 17, 1));
    return r;
}

std::optional<RaceResultLine> read_race_result_line(std::string_view bytes, ProviderKind kind) {
    return read_race_result_line(ProviderLine(bytes), kind);
}

std::vector<RaceResultLine> read_race_results(std::string_view file, ProviderKind kind) {
    std::vector<RaceResultLine> out;
    ProviderLine line;
    LineCursor cursor(file);
    std::string_view bytes;
    while (cursor.next(bytes)) {
        line.assign(bytes);
        if (auto race = read_race_result_line(line, kind)) {
            out.push_back(std::move(*race));
        }
    }
    return out;
}

RunnerResultLine read_runner_result_line(const ProviderLine& line) {
    RunnerResultLine r;
    long d = 0;
    auto field = [&](long pos, long width) { return line.text(line.part(pos - d, width)); };
    auto count_scan = [&](long pos, long width) {
        d += line.double_bytes(line.part(pos - d, width));
    };

    r.course = field(1, 2);
    r.race_no = field(11, 2);
    r.race_date = field(13, 8);
    r.horse_number = field(24, 2);
    const Stretch name_window = line.part(35, 20);
    r.horse_name = line.text(P::part(name_window, 1, 12));
    r.rival_name = line.text(P::part(name_window, 1, 10));
    d = line.double_bytes(name_window);
    count_scan(70, 60);
    r.weight_carried = field(151, 3);
    r.body_weight = field(154, 3);
    const Stretch jockey_window = line.part(168 - d, 40);
    r.jockey_short = line.text(P::part(jockey_window, 1, 3));
    d += line.double_bytes(jockey_window);
    count_scan(223, 40);
    r.popularity = field(268, 2);
    r.finish_position = field(279, 2);
    r.race_time = field(283, 4);
    r.margin = field(290, 3);
    r.extra_code3 = field(293, 3);
    r.last3f = field(296, 3);
    r.early_position = field(301, 2);
    r.alt_early_position = field(303, 2);
    r.late_position = field(305, 2);
    r.path_code = field(307, 1);
    return r;
}

RunnerResultLine read_runner_result_line(std::string_view bytes) {
    return read_runner_result_line(ProviderLine(bytes));
}

std::vector<RunnerResultLine> read_runner_results(std::string_view file) {
    std::vector<RunnerResultLine> out;
    ProviderLine line;
    LineCursor cursor(file);
    std::string_view bytes;
    while (cursor.next(bytes)) {
        if (is_blank_line(bytes)) {
            continue;
        }
        line.assign(bytes);
        out.push_back(read_runner_result_line(line));
    }
    return out;
}

}  // namespace turvane::import
