// Choosing between two values without a branch. The recomputation's choices follow the numbers of
// each run, in no order the processor could learn, so a branch on them is mispredicted half the
// time; a selection costs a few steps every time instead. The compiler keeps a plain conditional
// expression as a branch, so the selection is written in bits.
#pragma once

#include <bit>
#include <cstdint>

namespace turvane::horsedb {

inline float pick(bool condition, float if_true, float if_false) {
    const std::uint32_t mask = 0u - static_cast<std::uint32_t>(condition);
    return std::bit_cast<float>((std::bit_cast<std::uint32_t>(if_true) & mask) |
                                (std::bit_cast<std::uint32_t>(if_false) & ~mask));
}

}  // namespace turvane::horsedb
