// The provider's runner list (qel_den2): one runner a line, every course of the day in one file.
// The meeting import turns its lines into the race card DENMA.BAS.
#pragma once

#include <string_view>
#include <vector>

#include "import/provider_kind.hpp"
#include "import/provider_line.hpp"

namespace turvane::import {

struct RunnerListLine {
    Text course;          // provider course code, 2 characters
    Text race_no;         // 2
    Text horse_number;    // 2, as delivered (" 5" or "05")
    Text horse_name;      // the 12-character name window
    Text sex;             // sex digit
    Text age;             // 2
    Text weight_carried;  // tenths of a kilogram, 3
    Text jockey_short;    // 3
    Text trainer_short;   // 3
    // The three training reports, each empty when the line yields none. The previous one is "#"
    // when the line yields no text of five or more characters.
    Text training_prev;  // 前回調教
    Text training_mid;   // 中間調教
    Text training_now;   // 今回調教: ends with the evaluation digit the race prediction reads

    friend bool operator==(const RunnerListLine&, const RunnerListLine&) = default;
};

RunnerListLine read_runner_list_line(TextView line, ProviderKind kind);
RunnerListLine read_runner_list_line(std::string_view bytes, ProviderKind kind);

// Every line of a runner list file, in file order; blank lines carry no runner.
std::vector<RunnerListLine> read_runner_list(std::string_view file, ProviderKind kind);

}  // namespace turvane::import
