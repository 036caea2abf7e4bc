// The provider's race list (qel_den1): one race of the meeting day a line, every course of the
// day in one file. The meeting import turns its lines into RACENAME.BAS; the horse data import
// takes the meeting date from its first line.
#pragma once

#include <string_view>
#include <vector>

#include "import/provider_kind.hpp"
#include "import/provider_line.hpp"

namespace turvane::import {

// The fields of one race list line, each as the characters that stand at its place.
struct RaceListLine {
    Text course;        // provider course code, 2 characters
    Text race_no;       // 2
    Text race_date;     // YYYYMMDD; the imports use its characters 3-8 as YYMMDD
    Text jump_flag;     // "1" for a jump race
    Text race_name;     // 8 characters: cut to 8, or padded with full-width blanks, or 8 blanks
    Text short_name;    // the short-name window up to its first blank
    Text grade;         // grade digit: blank, "0", "1", "2"
    Text weight_terms;  // 2
    Text class_field;   // 5
    Text surface;       // surface digit: "0" dirt, "1" turf
    Text course_loop;   // "0" inner, "1" outer
    Text rail;          // rail setting digit
    Text distance;      // hundreds of metres, 2
    Text runners;       // number of runners, 2

    friend bool operator==(const RaceListLine&, const RaceListLine&) = default;
};

RaceListLine read_race_list_line(TextView line, ProviderKind kind);
RaceListLine read_race_list_line(std::string_view bytes, ProviderKind kind);

// Every line of a race list file, in file order; blank lines carry no race.
std::vector<RaceListLine> read_race_list(std::string_view file, ProviderKind kind);

}  // namespace turvane::import
