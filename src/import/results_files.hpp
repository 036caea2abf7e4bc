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
    FieldText<2> course;           // provider course code, 2 characters
    FieldText<2> race_no;          // 2
    bool named = false;            // the race name window does not begin with a blank
    FieldText<4> race_short_name;  // 4 characters, or "＊＊＊＊" when the race has none
    FieldText<1> grade;            // grade digit: blank, "0", "1", "2"
    FieldText<1> surface;          // surface digit
    FieldText<2> distance;         // hundreds of metres, 2
    FieldText<2> field_size;       // 2
    FieldText<1> pace;             // pace digit
    FieldText<1> going;            // going digit

    friend bool operator==(const RaceResultLine&, const RaceResultLine&) = default;
};

// Race results lines shorter than this many characters hold no race.
inline constexpr long kMinRaceResultChars = 1000;

// Nothing for a line of fewer than 1000 characters.
std::optional<RaceResultLine> read_race_result_line(const ProviderLine& line, ProviderKind kind);
std::optional<RaceResultLine> read_race_result_line(std::string_view bytes, ProviderKind kind);

// The races of a race results file, in file order; short lines are passed over.
std::vector<RaceResultLine> read_race_results(std::string_view file, ProviderKind kind);

// One runner's result; the same layout in both kinds.
struct RunnerResultLine {
    FieldText<2> course;              // provider course code, 2 characters
    FieldText<2> race_no;             // 2
    FieldText<8> race_date;           // YYYYMMDD
    FieldText<2> horse_number;        // 2
    FieldText<12> horse_name;         // the first 12 characters of the name window, for matching
    FieldText<10> rival_name;         // its first 10, the name given to other runners as rival
    FieldText<3> weight_carried;      // tenths of a kilogram, 3
    FieldText<3> body_weight;         // 3
    FieldText<3> jockey_short;        // 3
    FieldText<2> popularity;          // 2
    FieldText<2> finish_position;     // 2
    FieldText<4> race_time;           // MSST
    FieldText<3> margin;              // 3
    FieldText<3> extra_code3;         // 3
    FieldText<3> last3f;              // 3
    FieldText<2> early_position;      // 2
    FieldText<2> alt_early_position;  // 2; used when the early position is 0
    FieldText<2> late_position;       // 2
    FieldText<1> path_code;           // 1

    friend bool operator==(const RunnerResultLine&, const RunnerResultLine&) = default;
};

RunnerResultLine read_runner_result_line(const ProviderLine& line);
RunnerResultLine read_runner_result_line(std::string_view bytes);

// Every line of a runner results file, in file order; blank lines carry no runner.
std::vector<RunnerResultLine> read_runner_results(std::string_view file);

}  // namespace turvane::import
