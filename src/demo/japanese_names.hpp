// The names of the demo's world, made up from syllable and character tables: katakana horse
// names, kanji names of jockeys, trainers, owners and breeders, and the names of named and graded
// races with their short forms. No list of real names is used.
#pragma once

#include <set>

#include "base/text_number.hpp"
#include "demo/random_source.hpp"

namespace turvane::demo {

using base::Text;

// A katakana horse name of 2 to 9 characters (the length rule of the registry of names).
Text make_horse_name(RandomSource& random);

// A family name of two kanji, and a given name of one or two.
Text make_family_name(RandomSource& random);
Text make_given_name(RandomSource& random, bool female);

// Owners and breeders: a person, a company or a farm.
Text make_owner_name(RandomSource& random);
Text make_breeder_name(RandomSource& random);

// A named race: its full name (e.g. "〇〇特別", "〇〇ステークス") and the provider's short form
// (e.g. "〇〇特", "〇〇Ｓ").
struct RaceName {
    Text name;
    Text short_name;
};
RaceName make_special_race_name(RandomSource& random);
RaceName make_graded_race_name(RandomSource& random);
// The same with a given stem (a course's name).
RaceName make_graded_race_name(RandomSource& random, const Text& stem);

// Names handed out once: a name is taken only when it is new, so no two horses (or two jockeys'
// short forms) read alike.
class NameRegistry {
  public:
    bool claim(const Text& name) { return taken_.insert(name).second; }
    bool taken(const Text& name) const { return taken_.count(name) != 0; }

  private:
    std::set<Text> taken_;
};

// Draws with `make` until the registry takes the name (or, after many tries, a numbered form).
template <class Make>
Text unique_name(NameRegistry& registry, RandomSource& random, Make make) {
    for (int attempt = 0; attempt < 200; ++attempt) {
        Text name = make(random);
        if (registry.claim(name)) {
            return name;
        }
    }
    Text base = make(random);
    for (char32_t digit = U'０';; ++digit) {
        Text name = base.substr(0, 8) + digit;
        if (registry.claim(name)) {
            return name;
        }
    }
}

}  // namespace turvane::demo
