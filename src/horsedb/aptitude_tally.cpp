#include "horsedb/aptitude_tally.hpp"

#include "base/text_number.hpp"
#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

using base::TextView;

void AptitudeTally::add(const RunFields& run, const RunOutcome& outcome) {
    const float v = outcome.v;
    const bool turf = run.turf;
    const bool dirt = run.dirt;
    if (turf || dirt) {
        const Aptitude heavy = turf ? Aptitude::TurfHeavy : Aptitude::DirtHeavy;
        if (run.going == U'$')
            count_in(heavy, v);
        if (run.going == U'#')
            count_in(heavy, v);
        if (outcome.heavy_day)
            count_in(heavy, v);
    }
    const float distance = run.values.distance;
    if (turf && distance < 16)
        count_in(Aptitude::TurfShort, v);
    if (turf && distance > 22)
        count_in(Aptitude::TurfLong, v);
    if (run.left_handed)
        count_in(Aptitude::LeftTurn, v);
    const double month = run.values.month;
    if (month > 6 && month < 10)
        count_in(Aptitude::Summer, v);
    // From January to the first third of March: "03.1" reads 3.1, "03.2" 3.2.
    if (month > 0 && run.values.month_and_day < 3.15)
        count_in(Aptitude::Winter, v);
}

void AptitudeTally::write_texts(std::span<char32_t, 4 * kAptitudeCount> out) const {
    for (std::size_t a = 0; a < kAptitudeCount; ++a) {
        const bool seasonal = a == index(Aptitude::Summer) || a == index(Aptitude::Winter);
        const int fewest = seasonal ? 2 : 1;
        const std::span<char32_t> text = out.subspan(4 * a, 4);
        if (counts_[a] < fewest) {
            write_last_of_decimal_text(0, text);
            continue;
        }
        write_last_of_decimal_text(base::whole_part(sums_[a] / static_cast<float>(counts_[a])),
                                   text);
    }
}

}  // namespace turvane::horsedb
