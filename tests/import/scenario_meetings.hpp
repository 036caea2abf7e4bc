// The small meeting days behind the import scenarios (tests/scenarios/data/meeting_*): each is
// written by the provider-file writer into its scenario data folder. scenario_meetings_test.cpp
// checks that the committed files are still what the writer makes of them, and remakes them
// with TURVANE_UPDATE_EXPECTED=1.
#pragma once

#include <string>
#include <vector>

#include "demo/provider_model.hpp"

namespace turvane::import::testing {

// Nakayama and Hanshin on 2009-12-20, their races interleaved in the race list: a race without a
// name, a name longer than the race card keeps, G1 and G2 races, a jump race with codes outside
// the tables, runners with and without each training report, a horse number below 10, a weight
// with the provider's "1" before it.
std::vector<demo::ProviderRace> meeting_day();

// A first horse data import on 2009-12-20 into a database holding アレナリア: new horses with
// runs of every kind the slot table tells apart (G1 to G3, special and graded races, a jump race,
// local and overseas courses, margins "025" and "150", corners above 40, a horse that did not
// finish), アレ (whose name begins アレナリア's), a horse delivered twice, a horse without runs.
std::vector<demo::ProviderRace> first_horse_day();

// A second horse data import on 2010-01-10: known horses rebuilt with their older runs
// (ウオッカ's 0912.05/0911.20/0910.10, ダイワスカーレット's ten slots against five delivered
// runs), a known horse delivered without runs, and アレ new beside the registered アレナリア.
std::vector<demo::ProviderRace> merge_horse_day();

// The results of 2009-12-27: a named race won by a registered horse with a registered second
// whose result is not newer than its slot 1, an unnamed race, and a race whose results line the
// test cuts short.
std::vector<demo::ProviderRace> results_day();

}  // namespace turvane::import::testing
