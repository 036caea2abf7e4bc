// The same-course analysis ("C" at the follow-up menu): over every run of every horse in the
// database, the top-three finishers of recent races on today's course, surface and distance,
// counted by draw and by early position, shown with their shares on the reference-race window
// Form7.
#pragma once

#include <array>
#include <optional>

#include "app/program.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::race {

using base::Text;
using base::TextView;

inline constexpr char32_t kSameCourseCaption[] = U"当レースと同コースの上位入着馬の分析";

// What a run is compared with.
struct SameCourseRace {
    Text course_code;
    Text surface_symbol;
    Text distance_text;
    int runner_count = 0;
    Text date_box;  // the months back are counted from the date box
};

// Where a counted run falls: position class 1 (先行) to 4 (後方) by its early position in per cent
// of the field, draw class 1 (内枠, 1-4) to 3 (外枠, 11 on) by its horse number.
struct SameCourseCell {
    int position_class = 0;
    int draw_class = 0;
    friend bool operator==(const SameCourseCell&, const SameCourseCell&) = default;
};

// The cell of one run slot when the run counts: same course, surface and distance as text, a
// top-three finish with an index of 970 or more, a field of no more than six runners above or
// below today's, and at most 16 months back. A run in a field of size 0 has no place among the
// positions and is not counted.
std::optional<SameCourseCell> same_course_cell(const horsedb::RunSlot& run,
                                               const SameCourseRace& race);

struct SameCourseCounts {
    // counts[p - 1][d - 1]: position class p, draw class d.
    std::array<std::array<int, 3>, 4> counts{};

    int count(int position_class, int draw_class) const {
        return counts.at(static_cast<std::size_t>(position_class - 1))
            .at(static_cast<std::size_t>(draw_class - 1));
    }
    int total() const;
    // Whole per cent of the total in draw class d / position class p; 0 when nothing counted.
    int draw_share(int draw_class) const;
    int position_share(int position_class) const;
};

// Every record's slots from the latest until the first undated one.
SameCourseCounts count_same_course(const horsedb::HorseTable& horses, const SameCourseRace& race);

// The race of the analysis as the day's settings and the date box hold it.
SameCourseRace same_course_race(const app::Program& program);

// Counts over HorseTable (leaving its last record as current_record, cut into run_slots, as the
// walk over the table does), clears the main screen, prints the table on Form7, waits on the
// closing prompt and closes the window.
void show_same_course(app::Program& program);

}  // namespace turvane::race
