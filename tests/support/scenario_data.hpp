// The scenario data folders of tests/scenarios/data, copied into a test's own data folder.
#pragma once

#include <filesystem>
#include <string>

#include "support/test_paths.hpp"

namespace turvane::test_support {

inline std::filesystem::path scenario_data(const std::string& folder) {
    return test_support::test_data_folder() / "scenarios" / "data" / folder;
}

// The files of the scenario data folder (not its scripts or subfolders), over those there.
inline void copy_scenario_files(const std::string& folder, const std::filesystem::path& to) {
    for (const auto& entry : std::filesystem::directory_iterator(scenario_data(folder))) {
        if (entry.is_regular_file() && entry.path().extension() != ".py")
            std::filesystem::copy_file(entry.path(), to / entry.path().filename(),
                                       std::filesystem::copy_options::overwrite_existing);
    }
}

}  // namespace turvane::test_support
