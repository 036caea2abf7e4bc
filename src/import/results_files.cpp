/*
 * Reads the provider's results lines field by field at the layout's positions, which count bytes:
 * each reader counts the double-byte characters that stand before a field and moves the field that
 * many characters left. The race reader refuses lines under the minimum length and reads qd2 one
 * character left of qd3; the runner reader has one layout for both kinds.
 */
#include "import/results_files.hpp"

namespace turvane::import {

namespace {

constexpr char32_t kNoShortName[] = U"＊＊＊＊";

}  // namespace

std::optional<RaceResultLine> read_race_result_line(TextView line, ProviderKind kind) {
    if (static_cast<long>(line.size()) < kMinRaceResultChars) {
        return std::nullopt;
    }
    const long k = kind == ProviderKind::qd3 ? 0 : 1;
    RaceResultLine r;
    r.course = part(line, 1, 2);
    r.race_no = part(line, 11, 2);

    const long b = first_blank(part(line, 30, 15));
    // The name window's characters before its first blank give the first shift: a blank at 5 gives
    // d = 4, while a window with no blank, or one that begins with a blank, gives 0.
    long d = b > 1 ? b - 1 : 0;
    r.named = b > 1;
    const TextView short_window = part(line, 60 - d, 7);
    const long s = first_blank(short_window);
    r.race_short_name = s == 1 ? TextView(kNoShortName) : part(short_window, 1, 4);
    if (s > 1) {
        d += s - 1;
    }
    // A short name that fills its window has moved the grade by its seven characters.
    r.grade = part(line, (s == 0 ? 67 : 74) - d, 1);

    // The shift is recounted here over the first 116 characters instead of being carried on from
    // the short name.
    const long e = double_bytes(part(line, 1, 116));
    r.surface = part(line, 117 - e - k, 1);
    r.distance = part(line, 121 - e - k, 2);

    const TextView tail = rest(line, 311 - e - k);
    // find gives 0 when the tail holds no colon, so the fields are then read from the tail's
    // start: field size at 3, pace at 15, going at 17.
    const long c = find(tail, U':');
    r.field_size = part(tail, c + 3, 2);
    r.pace = part(tail, c + 15, 1);
    r.going = part(tail, c + 17, 1);
    return r;
}

std::optional<RaceResultLine> read_race_result_line(std::string_view bytes, ProviderKind kind) {
    return read_race_result_line(base::decode_cp932(bytes), kind);
}

std::vector<RaceResultLine> read_race_results(std::string_view file, ProviderKind kind) {
    return read_each_line<RaceResultLine>(
        file, [kind](TextView line) { return read_race_result_line(line, kind); });
}

RunnerResultLine read_runner_result_line(TextView line) {
    RunnerResultLine r;
    // Each double-byte character passed stands one character left of its byte position, and so
    // does every field after it.
    long d = 0;
    auto field = [&](long pos, long width) { return Text(part(line, pos - d, width)); };
    auto count_scan = [&](long pos, long width) { d += double_bytes(part(line, pos - d, width)); };

    r.course = field(1, 2);
    r.race_no = field(11, 2);
    r.race_date = field(13, 8);
    r.horse_number = field(24, 2);
    const TextView name_window = part(line, 35, 20);
    r.horse_name = part(name_window, 1, 12);
    r.rival_name = part(name_window, 1, 10);
    // The name window stands at a fixed place, so its count sets the shift; each later window is
    // read at its shifted place and adds its own count.
    d = double_bytes(name_window);
    count_scan(70, 60);
    r.weight_carried = field(151, 3);
    r.body_weight = field(154, 3);
    const TextView jockey_window = part(line, 168 - d, 40);
    r.jockey_short = part(jockey_window, 1, 3);
    d += double_bytes(jockey_window);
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
    return read_runner_result_line(base::decode_cp932(bytes));
}

std::vector<RunnerResultLine> read_runner_results(std::string_view file) {
    return read_each_line<RunnerResultLine>(
        file, [](TextView line) { return read_runner_result_line(line); });
}

}  // namespace turvane::import
