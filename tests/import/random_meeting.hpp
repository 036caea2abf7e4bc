// Random meeting days for the provider-file tests: names of every length the files hold (and a
// little beyond, to see them cut), texts with full-width blanks and with the double-byte
// characters whose second byte looks like an ASCII sign, every code the fields take.
#pragma once

#include <random>
#include <vector>

#include "demo/provider_model.hpp"

namespace turvane::import::testing {

class RandomMeeting {
  public:
    explicit RandomMeeting(unsigned seed) : rng_(seed) {}

    int number(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    bool chance(double p) { return std::bernoulli_distribution(p)(rng_); }

    // Full-width characters only, lengths low..high, full-width blanks inside when `blanks`.
    demo::Text full_width(int low, int high, bool blanks = true);
    demo::Text katakana_name(int low, int high);

    demo::HorseRun run();
    demo::ProviderRunner runner(int horse_number, int runs);
    demo::ProviderRace race(const demo::Text& course, int race_no, int runners);
    // Races of one or two courses on one day.
    std::vector<demo::ProviderRace> day(int courses, int races_per_course, int runners_per_race);

  private:
    std::mt19937 rng_;
};

}  // namespace turvane::import::testing
