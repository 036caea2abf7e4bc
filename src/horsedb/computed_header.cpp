/*
 * Turns the run counts and the aptitude and average tallies into the two ASCII parts of a horse
 * record's header, then copies them over the record; every other header position keeps what it
 * held.
 */
#include "horsedb/computed_header.hpp"

#include <span>

#include "horsedb/horse_record.hpp"
#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

ComputedHeader ComputedHeader::make(const RunCounts& runs, const AptitudeTally& aptitudes,
                                    const AverageTally& averages) {
    ComputedHeader header;
    const std::span<char, 8> counts(header.counts);
    // Total, turf and dirt counts take two characters each, divided by '*' and '/'.
    write_last_of_decimal_text(runs.turf + runs.dirt, counts.subspan(0, 2));
    counts[2] = '*';
    write_last_of_decimal_text(runs.turf, counts.subspan(3, 2));
    counts[5] = '/';
    write_last_of_decimal_text(runs.dirt, counts.subspan(6, 2));

    const std::span<char, 57> indices(header.indices);
    aptitudes.write_texts(indices.subspan<0, 28>());
    // The asterisks fill offsets 28-41, between the 28 aptitude and the 15 average characters, so
    // the three parts cover all 57.
    for (char& c : indices.subspan(28, 14))
        c = '*';
    averages.write_texts(indices.subspan<42, 15>());
    return header;
}

void ComputedHeader::write_into(HorseRecord& record) const {
    const auto text = [](std::span<const char> ascii) {
        return base::Text(ascii.begin(), ascii.end());
    };
    record.set(header_field::counts, text(counts));
    record.set({header_field::aptitudes.pos, indices.size()}, text(indices));
}

}  // namespace turvane::horsedb
