#include "horsedb/aptitude_tally.hpp"

#include "base/text_number.hpp"
#include "horsedb/branchless.hpp"
#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

using base::TextView;

void AptitudeTally::count_in(Aptitude a, float v, bool counted) {
    sums_[index(a)] += pick(counted, v, 0.0f);
    counts_[index(a)] += static_cast<int>(counted);
}

void AptitudeTally::add(const RunFacts& run, const RunOutcome& outcome) {
    // Every aptitude is offered the run, counted or not by its conditions without a branch: they
    // follow the run's numbers (see branchless.hpp). Adding 0 leaves a sum as it is.
    const float v = outcome.v;
    const bool turf = run.turf;
    const bool dirt = run.dirt;
    const int heavy = static_cast<int>(run.going == U'$') + static_cast<int>(run.going == U'#') +
                      static_cast<int>(outcome.heavy_day);
    // A run on heavy going may count twice or three times: one addition each, in order.
    for (int i = 0; i < 3; ++i) {
        count_in(Aptitude::TurfHeavy, v, turf & (heavy > i));
        count_in(Aptitude::DirtHeavy, v, dirt & (heavy > i));
    }
    const float distance = run.values.distance;
    count_in(Aptitude::TurfShort, v, turf & (distance < 16));
    count_in(Aptitude::TurfLong, v, turf & (distance > 22));
    count_in(Aptitude::LeftTurn, v, run.left_handed);
    const double month = run.values.month;
    count_in(Aptitude::Summer, v, (month > 6) & (month < 10));
    // From January to the first third of March: "03.1" reads 3.1, "03.2" 3.2.
    count_in(Aptitude::Winter, v, (month > 0) & (run.values.month_and_day < 3.15));
}

void AptitudeTally::write_texts(std::span<char, 4 * kAptitudeCount> out) const {
    for (std::size_t a = 0; a < kAptitudeCount; ++a) {
        const bool seasonal = a == index(Aptitude::Summer) || a == index(Aptitude::Winter);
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
