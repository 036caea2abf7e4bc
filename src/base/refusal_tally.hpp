// The refusals of this run that a command line must not report as success: every save that did
// not land and every database file that could not be read. The exit status of turvane-cli is
// taken from it, whatever screen or step the refusal came from.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "base/result.hpp"

namespace turvane::base {

void tally_refusal(const Failure& failure);

// Refusals tallied so far, and the first one's message.
std::size_t refusal_count();
std::optional<std::u32string> first_refusal();

}  // namespace turvane::base
