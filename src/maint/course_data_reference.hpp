// The CD参照 and CD削除 buttons of the database management window (Form4).
//
// CD参照 lists the course data rows of a period, for one course or all, on Form4 and, if asked,
// on the printer. For one course over at most twelve months it shows the average standards and
// offers to damp the rows of the listed days towards them, to register the result (TOUROKU) and
// to recompute the ability indices.
//
// CD削除 deletes the rows of a period, together with rows that repeat the date and course of the
// row before them, and registers the rest.
//
// A period that is not "YYMM" or "YYMM,YYMM" is refused on the status line; an empty answer ends
// either screen. Only a completed action rewrites CD01.BAS, and it is replaced whole.
#pragma once

#include "app/program.hpp"
#include "maint/cdkeisan.hpp"

namespace turvane::maint {

// The listing starts a new page after this many rows.
inline constexpr std::size_t kReferenceRowsPerPage = 35;

void CD参照_click(app::Program& program, const Recomputation& NORYOKU);
void CD削除_click(app::Program& program);

}  // namespace turvane::maint
