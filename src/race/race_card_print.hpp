// The race card printout: the race's header line and, for each runner in card order, four lines
// with its identity, indices and pedigree from the ID file and its last five runs, the runners
// separated by gate (singles first, then pairs, then triples).
#pragma once

#include <vector>

#include "app/day_settings.hpp"
#include "horsedb/horse_file.hpp"
#include "race/analysis.hpp"
#include "screen/printer_document.hpp"

namespace turvane::race {

// How N runners share the eight gates: the runners alone in a gate come first, then the pairs,
// then the triples (18 runners: 6 pairs and 2 triples; 10: 6 singles and 2 pairs).
struct GateGrouping {
    int singles = 0;
    int pairs = 0;
    int triples = 0;
};
GateGrouping gate_grouping(int runner_count);

enum class CardSeparator {
    kGate,        // after a runner whose gate is full: a rule across the page
    kSameGate,    // between runners of one gate: a shorter rule
    kLastRunner,  // after the last runner: a double rule
};
// The separator printed after each runner 1 to N.
std::vector<CardSeparator> card_separators(int runner_count);

// The margin as the race card shows it: " 1.2" for a loser, "-1.2" for the winner, " 0.0 " for
// none or one beyond 400.
Text card_margin_text(TextView margin, TextView finish_position);

// Prints the race card into the document; the prediction printed after it ends the document.
void print_race_card(screen::PrinterDocument& printer, const app::DaySettings& settings,
                     const Analysis& analysis, const horsedb::IdTable& ids);

}  // namespace turvane::race
