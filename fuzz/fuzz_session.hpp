// A data folder made as a scenario script makes it, with one of its files replaced by the
// fuzzer's bytes, and the script played on it: the readers meet hostile files on the paths the
// program takes them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace turvane::fuzz {

struct FileInput {
    std::string name;  // the file of the data folder, e.g. "UDATA.BAS"
    std::string_view bytes;
};

// Plays tests/scenarios/SCRIPT.script on a fresh data folder laid out by its "#! data",
// "#! remove", "#! add" and "#! today" lines, with the given files written over.
void play_scenario_with(const std::string& script, const std::vector<FileInput>& files);

// The fuzzer's bytes cut in two at the first "\n--\n" (the second part empty without one), so
// that one input can stand for two files that are read together.
std::pair<std::string_view, std::string_view> two_parts(const std::uint8_t* data, std::size_t size);

}  // namespace turvane::fuzz
