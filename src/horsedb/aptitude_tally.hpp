// The seven aptitude indices of a horse: 芝短, 芝長, 芝重, ダ重, 左回り, 夏場 and 冬場, each the
// whole part of the mean of the run indices that fall under it. A run on heavy going may count
// more than once under 芝重 or ダ重: once for each of its going and its day's standard.
#pragma once

#include <array>
#include <span>

#include "horsedb/run_fields.hpp"
#include "horsedb/run_steps.hpp"

namespace turvane::horsedb {

enum class Aptitude { TurfShort, TurfLong, TurfHeavy, DirtHeavy, LeftTurn, Summer, Winter };
inline constexpr std::size_t kAptitudeCount = 7;

class AptitudeTally {
  public:
    // Adds a rated run whose index value is not 0.
    void add(const RunFacts& run, const RunOutcome& outcome);

    float sum(Aptitude a) const { return sums_[index(a)]; }
    int count(Aptitude a) const { return counts_[index(a)]; }

    // The 28 characters of positions 21-48 of the header: the seven texts of four characters,
    // "   0" for an aptitude without runs (夏場 and 冬場: with one run or none).
    void write_texts(std::span<char, 4 * kAptitudeCount> out) const;

  private:
    static std::size_t index(Aptitude a) { return static_cast<std::size_t>(a); }
    void count_in(Aptitude a, float v);

    std::array<float, kAptitudeCount> sums_{};
    std::array<int, kAptitudeCount> counts_{};
};

}  // namespace turvane::horsedb
