// SEISEKI (成績データ↑), the results import: the provider's race results and runner results of
// a meeting put each registered horse's run into slot 1 of its record, the older runs moving one
// place back and the oldest dropped. A run is stored only when it is newer than the horse's latest
// and differs from it, so importing the same results twice changes nothing. Unregistered horses,
// runners of races without a race row and runs without a finishing place or time are passed over.
// The recorded predictions of the day are then scored against the same results (the scorecard),
// and the import ends with the course data computation and, when it brings new course data, the
// recomputation.
#pragma once

#include <cstddef>

#include "app/program.hpp"
#include "horsedb/horse_record.hpp"
#include "import/results_files.hpp"

namespace turvane::import {

// The race rows one results import holds; a results file of more races is refused.
inline constexpr std::size_t kMaxResultRaces = 50;

// The 36-character race row of a race results line: course code (1-2), race number (3-4), short
// name (5-8), class letter (9), surface (10), distance (11-12), field size (13-14), pace (15),
// going digit (16), the winner's name (17-26) and the second's (27-36), asterisks until known.
base::Text race_row(const RaceResultLine& race);

// The new run slot of a runner's result in the race of the row: the rival is the winner, or the
// second for the winner.
horsedb::RunSlot result_slot(const RunnerResultLine& runner, base::TextView row);

// Puts the slot in front of the record's runs when it is newer than slot 1 and differs from it;
// returns whether it did.
bool push_result(horsedb::HorseRecord& record, const horsedb::RunSlot& slot);

void SEISEKI_click(app::Program& program);

}  // namespace turvane::import
