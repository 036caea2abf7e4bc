/*
 * Keeps running sums and counts per surface and overall for the runs a horse is offered, newest
 * first, and turns them into whole-number indices. add caps each surface at kAveragedRuns and
 * drops runs well below the old index. The index getters divide, truncate and then scale down a
 * mean that rests on one to three runs.
 */
#include "horsedb/average_tally.hpp"

#include "base/text_number.hpp"
#include "horsedb/index_text.hpp"

namespace turvane::horsedb {

namespace {

// A mean resting on one, two or three runs is taken down a little.
long long with_few_runs_factor(long long index, int count) {
    // Four or more runs return the index untouched. A count of 0 never gets here, because
    // mean_index returns 0 first.
    float factor = 1.0f;
    if (count == 1)
        factor = 0.992f;
    else if (count == 2)
        factor = 0.995f;
    else if (count == 3)
        factor = 0.998f;
    else
        return index;
    return whole_part_of(static_cast<float>(index) * factor);
}

long long mean_index(const Mean& mean, float weight = 1.0f) {
    if (mean.count == 0)
        return 0;
    // A weight of 1.0 skips the multiplication. The dirt mean is scaled by 0.999 before the
    // division and the truncation, not after.
    const float sum = weight == 1.0f ? mean.sum : weight * mean.sum;
    return with_few_runs_factor(whole_part_of(sum / static_cast<float>(mean.count)), mean.count);
}

void write_index(const Mean& mean, long long index, std::span<char> out) {
    write_last_of_decimal_text(mean.count == 0 ? 0 : index, out.first(4));
    out[4] = ' ';
}

}  // namespace

void AverageTally::add(const RunOutcome& outcome) {
    Mean* surface = nullptr;
    float old_index = 0.0f;
    if (outcome.turf) {
        surface = &turf_;
        old_index = old_turf_;
    } else if (outcome.dirt) {
        surface = &dirt_;
        old_index = old_dirt_;
    }
    // A run on neither surface is ignored, even for the overall mean. Once a surface holds five
    // runs, later and older runs of it are not counted. Overall counts only what a surface
    // accepted, so it holds at most ten runs.
    if (surface == nullptr || surface->count >= kAveragedRuns)
        return;
    // With an old turf index of 1000, a turf run of 984 is dropped, since 984 < 985, and a run of
    // 985 is kept.
    if (outcome.v < old_index - kBelowOldIndex)
        return;
    surface->sum += outcome.v;
    surface->count += 1;
    overall_.sum += outcome.v;
    overall_.count += 1;
}

long long AverageTally::overall_index() const {
    return mean_index(overall_);
}
long long AverageTally::turf_index() const {
    return mean_index(turf_);
}
long long AverageTally::dirt_index() const {
    return mean_index(dirt_, 0.999f);
}

void AverageTally::write_texts(std::span<char, 15> out) const {
    // Each index takes four digits and a blank, at offsets 0, 5 and 10.
    write_index(overall_, overall_index(), out.subspan(0, 5));
    write_index(turf_, turf_index(), out.subspan(5, 5));
    write_index(dirt_, dirt_index(), out.subspan(10, 5));
}

}  // namespace turvane::horsedb
