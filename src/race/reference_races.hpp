// The reference races view ("R" at the follow-up menu): the recent races in which two or more of
// today's runners met, newest first, each with how every one of them ran, on the reference-race
// window Form7.
#pragma once

#include <cstddef>
#include <vector>

#include "app/program.hpp"
#include "race/runner_rating.hpp"

namespace turvane::race {

inline constexpr char32_t kReferenceRacesCaption[] = U"参考レース実績";

// The date text of a key: the race date of its first member (empty for a key without members).
Text reference_date(const ReferenceRaces& references, std::size_t key);

// The date texts ordered by numeric value, newest first, by the exchange procedure: for i = 2 to
// K, for j = K down to i, entries j-1 and j change places when the value of j-1 is smaller.
std::vector<Text> newest_first(std::vector<Text> dates);

// The keys to print, in order: for each date of the ordered list the first key whose date text is
// exactly that date; a key whose short name begins with the same two characters as the key
// handled just before is skipped, and so is a key with fewer than two members (which is still
// remembered as the one handled).
std::vector<std::size_t> listed_races(const ReferenceRaces& references);

// Opens Form7, prints the races until more than 50 lines are used, waits on the closing prompt
// and closes the window.
void show_reference_races(app::Program& program, const ReferenceRaces& references);

// The closing prompt of both follow-up views on Form7; its answer is not examined.
void wait_on_form7(app::Program& program);

}  // namespace turvane::race
