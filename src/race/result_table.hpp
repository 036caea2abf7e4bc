// SEISEKIHYO1: the result table of the current horse on the main screen — identity, pedigree and
// aptitudes, then one row per stored run — and the display rules of its columns.
#pragma once

#include "app/program.hpp"

namespace turvane::race {

// "1345" -> "1分34秒5".
base::Text time_display(base::TextView race_time);
// "575" -> "57.5".
base::Text weight_display(base::TextView weight_carried);
// The margin as the tables show it: characters 2-4 of the stored margin with "-" in front for the
// winner (a blank otherwise), shown as two characters, ".", the third ("012 " -> " 1.2").
base::Text margin_display(base::TextView margin, base::TextView finish_position);
// "？？" as "--"; anything else as stored.
base::Text late_position_display(base::TextView late_position);

// Prints the table of program.current_record, whose slots run_slots must hold (UMASPLIT), and
// shows the horse's picture in Picture1 or hides it.
void SEISEKIHYO1(app::Program& program);

// The same table on the database management window, in font size 9 throughout, with the ID table
// the caller has loaded, 150-character rules and the course codes as stored; the picture is not
// touched.
void SEISEKIHYO(app::Program& program);

// Shows one horse: CLEAN, UMASPLIT, SEISEKIHYO1, LDLOOK in display mode.
void show_horse(app::Program& program, const horsedb::HorseRecord& record);

}  // namespace turvane::race
