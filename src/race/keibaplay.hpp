// KEIBAPLAY, the "R" button of the main screen: the analysis of one race from its selection in
// the race list to the follow-up menu. A refused race leaves its message on the status line and
// changes nothing else.
#pragma once

#include "app/program.hpp"
#include "race/analysis.hpp"

namespace turvane::race {

inline constexpr char32_t kRaceListFileName[] = U"RACENAME.BAS";
inline constexpr char32_t kRaceCardFileName[] = U"DENMA.BAS";
// The card of the virtual race, race 11 of its own file, so that the day's card stays whole.
inline constexpr char32_t kVirtualCardFileName[] = U"VRACE.BAS";
inline constexpr char32_t kHorseFileName[] = U"UDATA.BAS";

// The number of race card records (non-empty lines) in DENMA.BAS; 0 when it cannot be read.
int race_card_record_count(const base::DataFolder& data);

// Reads the race and its runners and rates them: the analysis as the table shows it, or the
// status text of a refusal (empty for a race number out of range, which only moves the focus).
base::Result<Analysis> prepare_analysis(app::Program& program);

void KEIBAPLAY_click(app::Program& program);

}  // namespace turvane::race
