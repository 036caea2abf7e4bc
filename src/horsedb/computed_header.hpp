// The computed header of a HorseRecord as the recomputation writes it: the run counts (positions
// 1-8), the seven aptitudes, fourteen asterisks and the overall, turf and dirt indices (21-77).
// The name (9-20), the record mark and the birth year (78-80) are not part of it: they stay.
#pragma once

#include <array>

#include "horsedb/aptitude_tally.hpp"
#include "horsedb/average_tally.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

struct RunCounts {
    int turf = 0;
    int dirt = 0;
};

struct ComputedHeader {
    // ASCII, as characters and as the bytes of the file.
    std::array<char, 8> counts{};    // positions 1-8, e.g. " 8* 5/ 3"
    std::array<char, 57> indices{};  // positions 21-77

    static ComputedHeader make(const RunCounts& runs, const AptitudeTally& aptitudes,
                               const AverageTally& averages);

    // Writes the two parts into a record's header in place; a record shorter than the parts is
    // filled with blanks up to them.
    void write_into(HorseRecord& record) const;
};

}  // namespace turvane::horsedb
