// The pedigree searches of the database management window over the ID table: horses of graded
// races by the beginning of their name, and a horse's maternal relatives; and the indices the
// listing shows from the horse table.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "horsedb/horse_file.hpp"

namespace turvane::horsedb {

// The ID records (1-based) whose name begins with `typed` and whose graded-race flag is "1".
std::vector<std::size_t> graded_horses(const IdTable& ids, base::TextView typed);

// The first ID record whose name begins with `typed`, or 0.
std::size_t first_id_by_name_start(const IdTable& ids, base::TextView typed);

// The relatives of a horse through its dam: the ID records out of the same dam, and those by the
// same sire out of a mare by the same dam's sire; the horse itself is among both.
struct MaternalLine {
    std::vector<std::size_t> same_dam;
    std::vector<std::size_t> same_sire_and_dam_sire;
};
MaternalLine maternal_line(const IdTable& ids, const IdRecord& horse);

// The overall, turf and dirt indices (positions 63-77) of the last horse record of each name.
std::unordered_map<base::Text, base::Text> indices_by_name(const HorseTable& horses);

// The sex as the pedigree listing shows it: "牡", "牝", "せ", or two blanks for another code.
base::Text pedigree_sex_text(base::TextView sex_code);

}  // namespace turvane::horsedb
