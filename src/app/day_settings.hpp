// DaySettings: the race-day settings typed on the main screen and the flags by which the main
// screen, the imports, the race analysis and the maintenance screens pass the day to each other.
#pragma once

#include "base/text_number.hpp"

namespace turvane::app {

using base::Text;

// A screen point in twips from which every prompt position is offset.
struct ScreenPoint {
    int x = 0;
    int y = 0;
    friend bool operator==(const ScreenPoint&, const ScreenPoint&) = default;
};

// Which window shows the progress marks of long computations.
enum ProgressScreen : int { kProgressMain = 1, kProgressManagement = 4, kProgressTimeSeries = 44 };

struct DaySettings {
    Text race_date_text;    // "YYMM.DD" as typed
    Text analysis_date;     // date of the analysed race
    Text course_code;       // two-letter course code, upper case
    Text going;             // "1" fast, "2" normal, "3" slow
    int front_weight = 0;   // 先行: 1 more, 2 normal, 3 less; 0 until typed
    int closer_weight = 0;  // 差し: same coding
    Text race_no;
    Text surface_symbol;  // "*" turf, "/" dirt, "\" jump
    Text distance_text;   // hundreds of metres, two characters
    int runner_count = 0;
    int horse_data_ready = 0;  // 1 once the recomputation has run since start
    int provider_format = 0;   // 3 (qd3), 2 (qd2) or 0 (none)
    ScreenPoint PromptAnchor;
    int progress_screen = kProgressMain;
    float card_line_count = 0.0f;
    int vr_mode = 0;
    Text vr_distance;
    Text vr_surface;
    int vr_saved_horse_count = 0;
    int marker_mode = 0;
};

}  // namespace turvane::app
