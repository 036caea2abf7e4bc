// The name field of a registered horse, read without decoding the rest of its record: an import
// looks every horse of the database up by name, but changes only the records of the meeting's
// runners, and a record never decoded is written back as the bytes it was read from.
#pragma once

#include <cstddef>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::import {

// Positions 9-20 of HorseRecord i (1 to horse_count), as the decoded record would give them.
base::Text horse_name_field(const horsedb::HorseTable& horses, std::size_t i);

// Positions 1-12 of IdRecord i (1 to id_count).
base::Text id_name_field(const horsedb::IdTable& ids, std::size_t i);

}  // namespace turvane::import
