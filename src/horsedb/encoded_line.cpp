#include "horsedb/encoded_line.hpp"

#include <array>
#include <cstdint>
#include <cstring>

#include "base/cp932.hpp"

namespace turvane::horsedb {

namespace {

// For every byte above ASCII and the byte after it: whether the decoder takes the two as one
// character. Asked of the decoder itself once, so the two can never disagree.
class PairTable {
  public:
    PairTable() {
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            for (unsigned trail = 0; trail < 0x100; ++trail) {
                const char bytes[2] = {static_cast<char>(lead), static_cast<char>(trail)};
                pairs_[lead << 8 | trail] =
                    base::decode_cp932(std::string_view(bytes, 2)).size() == 1;
            }
        }
    }
    bool one_character(unsigned lead, unsigned trail) const { return pairs_[lead << 8 | trail]; }

  private:
    std::array<bool, 65536> pairs_{};
};

const PairTable& pair_table() {
    static const PairTable table;
    return table;
}

constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

}  // namespace

std::size_t encoded_char_length(std::string_view line, std::size_t at) {
    const auto b = static_cast<unsigned char>(line[at]);
    if (b < 0x80 || at + 1 >= line.size())
        return 1;
    return pair_table().one_character(b, static_cast<unsigned char>(line[at + 1])) ? 2 : 1;
}

std::size_t CharCursor::advance(std::size_t n) {
    std::size_t moved = 0;
    while (moved < n && at_ < line_.size()) {
        // Records are mostly ASCII: eight such bytes are eight characters.
        if (n - moved >= 8 && at_ + 8 <= line_.size()) {
            std::uint64_t word;
            std::memcpy(&word, line_.data() + at_, 8);
            if ((word & kHighBits) == 0) {
                at_ += 8;
                moved += 8;
                continue;
            }
        }
        at_ += encoded_char_length(line_, at_);
        ++moved;
    }
    position_ += moved;
    return moved;
}

bool all_ascii(std::string_view bytes) {
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if ((word & kHighBits) != 0)
            return false;
    }
    for (; i < bytes.size(); ++i) {
        if (static_cast<unsigned char>(bytes[i]) >= 0x80)
            return false;
    }
    return true;
}

}  // namespace turvane::horsedb
