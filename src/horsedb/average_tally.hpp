// The overall, turf and dirt ability indices of a horse: the means of its latest five turf and
// five dirt runs that are not far below its old indices, the dirt mean weighed at 0.999, and each
// mean taken down a little when it rests on fewer than four runs.
#pragma once

#include <span>

#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

// Runs counted per surface.
inline constexpr int kAveragedRuns = 5;
// A run this far or further below the old index of its surface is not counted.
inline constexpr float kBelowOldIndex = 15.0f;

struct Mean {
    float sum = 0.0f;
    int count = 0;
};

class AverageTally {
  public:
    AverageTally(float old_turf_index, float old_dirt_index)
        : old_turf_(old_turf_index), old_dirt_(old_dirt_index) {}

    // Offers a rated run whose index value is not 0, newest first.
    void add(const RunOutcome& outcome);

    const Mean& overall() const { return overall_; }
    const Mean& turf() const { return turf_; }
    const Mean& dirt() const { return dirt_; }

    // The indices as whole numbers (0 where no run counted).
    long long overall_index() const;
    long long turf_index() const;
    long long dirt_index() const;

    // The 15 characters of positions 63-77 of the header: the overall, turf and dirt texts of four
    // characters ("   0" without runs), each followed by a blank.
    void write_texts(std::span<char, 15> out) const;

  private:
    float old_turf_;
    float old_dirt_;
    Mean overall_;
    Mean turf_;
    Mean dirt_;
};

}  // namespace turvane::horsedb
