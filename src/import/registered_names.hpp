// The names of the registered horses as the imports look them up: the names an import looks for
// are numbered, and one pass over the horse or ID table finds the first record of each.
//
// A name is its text. The codec decodes losslessly, so two names read from the files are the same
// text exactly when their bytes are the same.
#pragma once

#include <cstddef>
#include <unordered_map>
#include <vector>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::import {

// Whether the trailing blanks (half- and full-width) of a name field are left out before it is
// compared.
enum class TrailingBlanks { kept, trimmed };

// The names an import looks for, numbered 1 to their count in the order they were first given.
class NameNumbers {
  public:
    // The name's number; a new name gets the next one.
    std::size_t add(base::Text name);
    // The name's number; 0 for a name never given.
    std::size_t find(const base::Text& name) const;
    std::size_t size() const { return numbers_.size(); }

  private:
    std::unordered_map<base::Text, std::size_t> numbers_;
};

// For each number of `wanted`, the first record whose name field (HorseRecord 9-20, IdRecord 1-12)
// is that name; 0 where none is. Index 0 of the result is unused.
std::vector<std::size_t> first_horse_records(const horsedb::HorseTable& horses,
                                             const NameNumbers& wanted, TrailingBlanks blanks);
std::vector<std::size_t> first_id_records(const horsedb::IdTable& ids, const NameNumbers& wanted,
                                          TrailingBlanks blanks);

}  // namespace turvane::import
