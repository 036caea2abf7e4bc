// NORYOKU: the ability recomputation of the whole horse file. Every run of every horse is rated
// against the course data of its day and course for the day's date (race_date_text), and every
// header is rewritten with the horse's run counts, aptitudes and indices; UDATA.BAS is written
// back. Progress shows on the window that progress_screen names: 1 the main screen, 4 the database
// management screen after clearing it, 44 the database management screen below what it shows.
#pragma once

#include "app/program.hpp"
#include "base/result.hpp"

namespace turvane::maint {

// A "$" for every this many horses.
inline constexpr std::size_t kHorsesPerProgressMark = 200;

// Loads CD01.BAS and UDATA.BAS, recomputes, writes UDATA.BAS, puts the recomputed table in the
// program's horse table and sets horse_data_ready. A missing or oversized file, or a failed write,
// is refused with its message and changes no file, table or flag.
base::Outcome NORYOKU(app::Program& program);

}  // namespace turvane::maint
