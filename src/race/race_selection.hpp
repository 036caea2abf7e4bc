// Race selection: the race named on the main screen found in the race list of the day
// (RACENAME.BAS), the races the analysis refuses (a wrong course or date, jump races,
// newcomers' races) with their status texts, and the values of the chosen race.
#pragma once

#include <vector>

#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::race {

using base::Text;
using base::TextView;

// The race list holds at most this many lines.
inline constexpr std::size_t kRaceListCapacity = 99;

// The texts of the race that the title, the printouts and the reference races show.
struct RaceInfo {
    Text race_name;     // 8 characters
    Text class_text;    // two characters ("新馬", "Ｇ１", "OP", ...)
    Text course_loop;   // "内", "外" or the delivered character
    Text rail_setting;  // two characters ("A ", "B ", ...)
};

// The main screen's boxes the selection reads.
struct RaceBoxes {
    Text race_number;  // Text4
    Text date;         // Text1
    Text course;       // Text2
};

struct SelectedRace {
    Text analysis_date;
    Text course_code;
    Text race_no;  // as the title shows it: a leading "0" becomes a blank
    Text surface_symbol;
    Text distance_text;
    int runner_count = 0;
    RaceInfo info;
};

// A race number the analysis takes: not 0 and not above 12.
bool race_number_in_range(TextView race_number_box);

// Finds the race of the race number box in the race list lines and checks it; a refusal carries
// its status text.
base::Result<SelectedRace> select_race(const std::vector<Text>& race_list, const RaceBoxes& boxes);

// "第 5レース  （...）...  分析中・・・": the status while the race is analysed.
Text analysis_status(const SelectedRace& race);

}  // namespace turvane::race
