/*
 * Accumulates a sum and a count of run index values per aptitude. add routes one run into every
 * aptitude it qualifies for, possibly several times under the heavy ones, and write_texts turns
 * each sum over its count into a four-character whole number.
 */
#include "horsedb/aptitude_tally.hpp"

#include "base/text_number.hpp"
#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

using base::TextView;

void AptitudeTally::count_in(Aptitude a, float v) {
    sums_[index(a)] += v;
    counts_[index(a)] += 1;
}

void AptitudeTally::add(const RunFacts& run, const RunOutcome& outcome) {
    const float v = outcome.v;
    // A run on heavy going ("#" or "$") counts once for its going and once more on a heavy day.
    const int heavy = static_cast<int>(run.going == U'$') + static_cast<int>(run.going == U'#') +
                      static_cast<int>(outcome.heavy_day);
    // heavy ranges from 0 to 2. A heavy-going run on a heavy day adds v twice to the same sum and
    // count, so it weighs double in the mean.
    for (int i = 0; i < heavy; ++i) {
        if (run.turf)
            count_in(Aptitude::TurfHeavy, v);
        if (run.dirt)
            count_in(Aptitude::DirtHeavy, v);
    }
    const float distance = run.values.distance;
    // Short and long apply to turf runs only; distances of exactly 16 and 22 count as neither.
    if (run.turf && distance < 16)
        count_in(Aptitude::TurfShort, v);
    if (run.turf && distance > 22)
        count_in(Aptitude::TurfLong, v);
    if (run.left_handed)
        count_in(Aptitude::LeftTurn, v);
    const double month = run.values.month;
    // Only months 7, 8 and 9 count as summer.
    if (month > 6 && month < 10)
        count_in(Aptitude::Summer, v);
    // From January to the first third of March: "03.1" reads 3.1, "03.2" 3.2.
    if (month > 0 && run.values.month_and_day < 3.15)
        count_in(Aptitude::Winter, v);
}

void AptitudeTally::write_texts(std::span<char, 4 * kAptitudeCount> out) const {
    for (std::size_t a = 0; a < kAptitudeCount; ++a) {
        const bool seasonal = a == index(Aptitude::Summer) || a == index(Aptitude::Winter);
        // Seasonal aptitudes need two runs and the others one. Below that, the text reads 0
        // although the sum and count are kept.
        const int fewest = seasonal ? 2 : 1;
        const std::span<char> text = out.subspan(4 * a, 4);
        if (counts_[a] < fewest) {
            write_last_of_decimal_text(0, text);
            continue;
        }
        write_last_of_decimal_text(whole_part_of(sums_[a] / static_cast<float>(counts_[a])), text);
    }
}

}  // namespace turvane::horsedb
