// The program's own race list RACENAME.BAS and race card DENMA.BAS: their line layouts, made from
// the provider's race list and runner list lines of one course, and their file texts. The meeting
// import writes both; the race analysis reads them and the virtual race writes a DENMA.BAS of its
// own in the same layout.
//
// RACENAME.BAS, one race a line: course (1-2), date YYMMDD (3-8), race number (9-10), race name
// (11-18), class text (19-20), weight terms (21-23), surface (24), distance (25-26), runners
// (27-28), course loop (29), rail setting (30-31, or 30 alone for a code outside the table).
//
// DENMA.BAS, one runner a record, each record followed by an empty line: course (1-2), race
// number (3-4), horse number (5-6, "05" for " 5"), horse name (7-18), sex (19), age (20-21),
// weight carried (22-24), jockey (25-27), trainer (28-30), then the training tail: "#" and the
// previous report, "%" and the one in between when there is one, "$" and the latest when there
// is one.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/text_number.hpp"
#include "import/race_list_file.hpp"
#include "import/runner_list_file.hpp"

namespace turvane::import {

inline constexpr std::string_view kRaceNameFileName = "RACENAME.BAS";
inline constexpr std::string_view kRaceCardFileName = "DENMA.BAS";

// One RACENAME.BAS line. `course_code` is the race's course code (JOCODE of its provider code).
base::Text race_name_line(const RaceListLine& race, base::TextView course_code);

// One DENMA.BAS record, without the empty line that follows it in the file.
base::Text race_card_record(const RunnerListLine& runner, base::TextView course_code);

// The file texts: RACENAME.BAS a line each, DENMA.BAS a record and an empty line each; CR LF.
std::string race_name_file_bytes(const std::vector<base::Text>& lines);
std::string race_card_file_bytes(const std::vector<base::Text>& records);

}  // namespace turvane::import
