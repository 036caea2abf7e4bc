/*
 * Counts every tallied refusal in file-level state and keeps only the first one's message; later
 * refusals just raise the count.
 */
#include "base/refusal_tally.hpp"

namespace turvane::base {

namespace {

std::size_t count = 0;
std::optional<std::u32string> first;

}  // namespace

void tally_refusal(const Failure& failure) {
    ++count;
    if (!first) {
        first = failure.message;
    }
}

std::size_t refusal_count() {
    return count;
}

std::optional<std::u32string> first_refusal() {
    return first;
}

}  // namespace turvane::base
