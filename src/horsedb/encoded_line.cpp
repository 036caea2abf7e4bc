/*
 * Builds, once on first use, the table that tells CharCursor and encoded_char_length which lead
 * and trail bytes the CP932 decoder reads as one character.
 */
#include "horsedb/encoded_line.hpp"

#include <array>

#include "base/cp932.hpp"

namespace turvane::horsedb {

namespace {

class PairTable {
  public:
    PairTable() {
        for (unsigned first = 0x80; first < 0x100; ++first) {
            for (unsigned second = 0; second < 0x100; ++second) {
                const char bytes[2] = {static_cast<char>(first), static_cast<char>(second)};
                // A pair is marked only when its two bytes decode to exactly one character;
                // entries with a lead below 0x80 are never set and stay false.
                pairs_[first << 8 | second] =
                    base::decode_cp932(std::string_view(bytes, 2)).size() == 1;
            }
        }
    }
    const bool* data() const { return pairs_.data(); }

  private:
    std::array<bool, 65536> pairs_{};
};

}  // namespace

const bool* cp932_pair_table() {
    static const PairTable table;
    return table.data();
}

std::size_t encoded_char_length(std::string_view line, std::size_t at) {
    const auto b = static_cast<unsigned char>(line[at]);
    if (b < 0x80 || at + 1 >= line.size())
        return 1;
    return cp932_pair_table()[b << 8 | static_cast<unsigned char>(line[at + 1])] ? 2 : 1;
}

}  // namespace turvane::horsedb
