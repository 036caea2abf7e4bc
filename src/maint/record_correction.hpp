// The 表示 button of the database management window: shows one horse record field by field and
// lets the user overwrite single elements of its runs 1 to 8 or remove a run, then writes the
// whole horse file back. Every change stays in the program's horse table until the save; the ways
// out without a save drop them all.
#pragma once

#include "app/program.hpp"

namespace turvane::maint {

// Writes `data` over element `element` (1 to 18) of run slot `slot` of the record: at most the
// element's length, and no more characters than the data has. False for an element outside 1-18.
bool correct_run_element(horsedb::HorseRecord& record, int slot, int element, base::TextView data);

// Takes run slot `slot` out of the record: the later slots move up one and slot 10 becomes the
// removed run (80 "*").
void remove_run(horsedb::HorseRecord& record, int slot);

void 表示_click(app::Program& program);

}  // namespace turvane::maint
