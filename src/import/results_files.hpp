// The provider's results: the race results (qel_sei1, one race a line) and the runner results
// (qel_sei2, one runner in one race a line). The results import builds a race row from each race
// line and a new run slot from each runner line.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "import/provider_kind.hpp"
#include "import/provider_line.hpp"

namespace turvane::import {

struct RaceResultLine {
    Text course;           // provider course code, 2 characters
    Text race_no;          // 2
    bool named = false;    // the race name window does not begin with a blank
    Text race_short_name;  // 4 characters, or "＊＊＊＊" when the race has none
    Text grade;            // grade digit: blank, "0", "1", "2"
    Text surface;          // surface digit
    Text distance;         // hundreds of metres, 2
    Text field_size;       // 2
    Text pace;             // pace digit
    Text going;            // going digit

    friend bool operator==(const RaceResultLine&, const RaceResultLine&) = default;
};

// Race results lines shorter than this many characters hold no race.
inline constexpr long kMinRaceResultChars = 1000;

// Nothing for a line of fewer than 1000 characters.
std::optional<RaceResultLine> read_race_result_line(TextView line, ProviderKind kind);
std::optional<RaceResultLine> read_race_result_line(std::string_view bytes, ProviderKind kind);

// The races of a race results file, in file order; short lines are passed over.
std::vector<RaceResultLine> read_race_results(std::string_view file, ProviderKind kind);

// One runner's result; the same layout in both kinds.
struct RunnerResultLine {
    Text course;              // provider course code, 2 characters
    Text race_no;             // 2
    Text race_date;           // YYYYMMDD
    Text horse_number;        // 2
    Text horse_name;          // the first 12 characters of the name window, for matching
    Text rival_name;          // its first 10, the name given to other runners as rival
    Text weight_carried;      // tenths of a kilogram, 3
    Text body_weight;         // 3
    Text jockey_short;        // 3
    Text popularity;          // 2
    Text finish_position;     // 2
    Text race_time;           // MSST
    Text margin;              // 3
    Text extra_code3;         // 3
    Text last3f;              // 3
    Text early_position;      // 2
    Text alt_early_position;  // 2; used when the early position is 0
    Text late_position;       // 2
    Text path_code;           // 1

    friend bool operator==(const RunnerResultLine&, const RunnerResultLine&) = default;
};

RunnerResultLine read_runner_result_line(TextView line);
RunnerResultLine read_runner_result_line(std::string_view bytes);

// Every line of a runner results file, in file order; blank lines carry no runner.
std::vector<RunnerResultLine> read_runner_results(std::string_view file);

}  // namespace turvane::import
