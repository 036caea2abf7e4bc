// The saved runner sets of the virtual race, REG1.BAS and REG2.BAS: one runner name a line in
// place order.
#pragma once

#include <filesystem>
#include <vector>

#include "base/result.hpp"
#include "base/text_number.hpp"

namespace turvane::vrace {

inline constexpr std::size_t kRunnerNameLength = 12;
inline constexpr std::size_t kMaxRunners = 18;

// "\TURVA\REG1.BAS" or "\TURVA\REG2.BAS" for set 1 or 2.
std::string runner_set_file_name(int set_number);

// The names of a set in place order, each blank-padded or cut to 12 characters; empty lines and
// lines that begin with a blank are passed over, and only the first 18 names count. A missing
// file is an empty set; one the file check refuses (another encoding, binary) is the refusal.
base::Result<std::vector<base::Text>> read_runner_set(const std::filesystem::path& path);

// Replaces the set file with the names, one a line.
base::Outcome write_runner_set(const std::filesystem::path& path,
                               const std::vector<base::Text>& names);

}  // namespace turvane::vrace
