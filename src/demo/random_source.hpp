// The demo's random numbers: a seeded Mersenne Twister with its own conversions to uniform,
// normal and integer draws, so a seed gives the same season on every standard library (the
// library's distributions are free to differ between implementations; the engine is not).
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <vector>

namespace turvane::demo {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed);

    // A separate stream for one purpose, fixed by the seed and the salt: drawing more from one
    // stream never shifts another.
    RandomSource derive(std::uint64_t salt) const;

    double uniform();  // [0, 1)
    double uniform(double low, double high);
    int integer(int low, int high);  // low to high inclusive
    bool chance(double probability);
    double normal(double mean = 0.0, double sd = 1.0);
    // An index drawn with the given (non-negative) weights; the last index when all are 0.
    std::size_t weighted(const std::vector<double>& weights);

    template <class T>
    const T& pick(const std::vector<T>& items) {
        return items[static_cast<std::size_t>(integer(0, static_cast<int>(items.size()) - 1))];
    }
    template <class T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            const auto j = static_cast<std::size_t>(integer(0, static_cast<int>(i) - 1));
            std::swap(items[i - 1], items[j]);
        }
    }

  private:
    std::uint64_t seed_;
    std::mt19937_64 engine_;
    bool has_spare_ = false;
    double spare_ = 0.0;
};

}  // namespace turvane::demo
