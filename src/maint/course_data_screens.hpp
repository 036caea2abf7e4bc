// What the course data buttons of the database management window share: their questions (titled
// "コースデータ管理", placed from the prompt anchor), the registration of a corrected table with
// TOUROKU and the recomputation of the ability indices they end with.
#pragma once

#include "app/program.hpp"
#include "course/course_data_file.hpp"
#include "maint/cdkeisan.hpp"

namespace turvane::maint {

// Where the course data screens place their questions, right of and below the prompt anchor.
inline constexpr int kCourseScreenPromptDx = 1400;
inline constexpr int kCourseScreenPromptDy = 500;
// The questions asked over a listing stand higher, so the listing's end stays in sight.
inline constexpr int kCourseScreenLatePromptDy = 200;

base::Text ask_course_screen(app::Program& program, base::TextView message,
                             int dy = kCourseScreenPromptDy);

// Clears Form4 and prints the empty lines that keep the output below its buttons.
void new_management_page(app::Program& program, int empty_lines);

// The count of rows, the oldest and the newest, as the reference and deletion screens open.
void show_course_data_extent(app::Program& program, const course::CourseDataTable& table,
                             base::TextView count_caption);

// Sorts the table and writes CD01.BAS (TOUROKU); the status line tells of the registration, or
// of the refusal, which gives false.
bool register_course_data(app::Program& program, course::CourseDataTable& table);

// Tells the user on the status line that the indices are recomputed, then runs NORYOKU with its
// progress on Form4; a refusal leaves its message on the status line and gives false.
bool recompute_after_adjustment(app::Program& program, const Recomputation& NORYOKU);

}  // namespace turvane::maint
