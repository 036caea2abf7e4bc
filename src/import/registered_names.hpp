// The names of the registered horses, read without decoding the rest of their records: an import
// looks every horse of the database up by name, but changes only the records of the meeting's
// runners, and a record never decoded is written back as the bytes it was read from.
//
// A name is looked up by its key, the CP932 bytes of its characters. The codec decodes losslessly,
// so two names read from the files are the same text exactly when their bytes are the same; a
// record's name is keyed from its bytes without decoding it, and a delivered name by encoding it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"

namespace turvane::import {

// A name of at most twelve characters as the files hold it: their bytes, held in place.
struct NameKey {
    static constexpr std::size_t kCapacity = 24;  // twelve two-byte characters
    std::array<char, kCapacity> bytes{};          // the bytes, then zeros
    std::uint8_t size = 0;

    friend bool operator==(const NameKey&, const NameKey&) = default;
};

// Whether the trailing blanks (half- and full-width) of a name field are left out of its key.
enum class TrailingBlanks { kept, trimmed };

// The key of a name text; nothing for a text that no file could hold (more than twelve
// characters, or characters the codec would not give back as they are), which matches no name
// read from a file.
std::optional<NameKey> name_key_of(base::TextView name);

// The key of the name field of HorseRecord i (9-20) and of IdRecord i (1-12). Nothing only for a
// record changed in memory to characters no file could hold: its name matches no delivered one.
std::optional<NameKey> horse_name_key(const horsedb::HorseTable& horses, std::size_t i,
                                      TrailingBlanks blanks);
std::optional<NameKey> id_name_key(const horsedb::IdTable& ids, std::size_t i,
                                   TrailingBlanks blanks);

// Record numbers by name key, in one flat table: the first number given for a key is kept.
class NameIndex {
  public:
    explicit NameIndex(std::size_t expected_names);

    void add(const NameKey& key, std::size_t record);
    // The record number kept for the key; 0 when there is none.
    std::size_t find(const NameKey& key) const;
    // How many keys are kept.
    std::size_t size() const { return used_; }

  private:
    struct Entry {
        NameKey key;
        std::uint32_t record = 0;  // 0: free
    };
    std::size_t home(const NameKey& key) const;
    void grow();

    std::vector<Entry> entries_;
    std::size_t used_ = 0;
};

// An import changes the records of a meeting's runners only: rather than index every registered
// name, it numbers the names it looks for (`wanted`, numbers 1 to its size) and finds them all in
// one pass over the table. For each number, the first record whose name field has its key; 0
// where none has.
std::vector<std::size_t> first_horse_records(const horsedb::HorseTable& horses,
                                             const NameIndex& wanted, TrailingBlanks blanks);
std::vector<std::size_t> first_id_records(const horsedb::IdTable& ids, const NameIndex& wanted,
                                          TrailingBlanks blanks);

}  // namespace turvane::import
