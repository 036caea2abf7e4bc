#include "horsedb/computed_header.hpp"

#include <span>

#include "horsedb/horse_record.hpp"
#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

ComputedHeader ComputedHeader::make(const RunCounts& runs, const AptitudeTally& aptitudes,
                                    const AverageTally& averages) {
    ComputedHeader header;
    const std::span<char32_t, 8> counts(header.counts);
    write_last_of_decimal_text(runs.turf + runs.dirt, counts.subspan(0, 2));
    counts[2] = U'*';
    write_last_of_decimal_text(runs.turf, counts.subspan(3, 2));
    counts[5] = U'/';
    write_last_of_decimal_text(runs.dirt, counts.subspan(6, 2));

    const std::span<char32_t, 57> indices(header.indices);
    aptitudes.write_texts(indices.subspan<0, 28>());
    for (char32_t& c : indices.subspan(28, 14))
        c = U'*';
    averages.write_texts(indices.subspan<42, 15>());
    return header;
}

void ComputedHeader::write_into(base::Text& header) const {
    put(header, header_field::counts, counts_view());
    put(header, {header_field::aptitudes.pos, indices.size()}, indices_view());
}

}  // namespace turvane::horsedb
