/*
 * A seeded stream with hand-written conversions. uniform() turns the engine's top bits into [0,
 * 1), and the ranged uniform, chance, weighted and normal build on it, while integer reads the
 * engine directly. normal keeps its second value between calls, so how many draws a caller takes
 * shifts every later result of the same stream.
 */
#include "demo/random_source.hpp"

#include <cmath>

namespace turvane::demo {

namespace {

// A well-mixed 64-bit value from any input, so nearby seeds and salts give unrelated streams.
std::uint64_t mix(std::uint64_t x) {
    // Each step xors in the high bits and multiplies, so a one-bit change in the input spreads
    // across the whole output.
    x += 0x9E3779B97F4A7C15ULL;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ULL;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBULL;
    return x ^ (x >> 31);
}

}  // namespace

RandomSource::RandomSource(std::uint64_t seed) : seed_(seed), engine_(mix(seed)) {}

RandomSource RandomSource::derive(std::uint64_t salt) const {
    // The salt is mixed before and after it is xored with the seed, so each salt gives its own
    // stream from one seed, and deriving draws nothing from this one.
    return RandomSource(mix(seed_ ^ mix(salt + 0x51ED27)));
}

double RandomSource::uniform() {
    // Shifting out 11 of the 64 bits leaves 53, which a double holds exactly.
    return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

double RandomSource::uniform(double low, double high) {
    return low + (high - low) * uniform();
}

int RandomSource::integer(int low, int high) {
    // An empty or reversed range returns low without drawing.
    if (high <= low) {
        return low;
    }
    const auto span = static_cast<std::uint64_t>(high - low) + 1;
    return low + static_cast<int>(engine_() % span);
}

bool RandomSource::chance(double probability) {
    return uniform() < probability;
}

// Box-Muller in its polar form; the second value of each pair is kept for the next call.
double RandomSource::normal(double mean, double sd) {
    if (has_spare_) {
        has_spare_ = false;
        return mean + sd * spare_;
    }
    double u = 0.0;
    double v = 0.0;
    double s = 0.0;
    do {
        u = 2.0 * uniform() - 1.0;
        v = 2.0 * uniform() - 1.0;
        s = u * u + v * v;
    } while (s >= 1.0 || s == 0.0);
    const double factor = std::sqrt(-2.0 * std::log(s) / s);
    spare_ = v * factor;
    has_spare_ = true;
    return mean + sd * u * factor;
}

std::size_t RandomSource::weighted(const std::vector<double>& weights) {
    double total = 0.0;
    for (const double w : weights) {
        total += w > 0 ? w : 0;
    }
    if (weights.empty()) {
        return 0;
    }
    // Negative weights count as zero. When every weight is zero, target 0 is never below 0, so the
    // loop runs out to the last index.
    double target = uniform() * total;
    for (std::size_t i = 0; i < weights.size(); ++i) {
        const double w = weights[i] > 0 ? weights[i] : 0;
        if (target < w) {
            return i;
        }
        target -= w;
    }
    return weights.size() - 1;
}

}  // namespace turvane::demo
