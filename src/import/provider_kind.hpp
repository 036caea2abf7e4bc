// The two kinds of provider files and their names in the data folder.
//
// The provider delivers each file as "qd3" (current) or "qd2" (older); the kind present decides
// provider_format at start-up (3, 2, or 0 when there is none) and every import reads the files of
// that kind.
#pragma once

#include <string>

namespace turvane::import {

enum class ProviderKind { qd3 = 3, qd2 = 2 };

enum class ProviderFile {
    race_list,       // qel_den1: one race a line
    runner_list,     // qel_den2: one runner a line
    horse_data,      // qel_uma: one horse a line, with its last five runs
    race_results,    // qel_sei1: one race a line
    runner_results,  // qel_sei2: one runner in one race a line
};

// "qel_den1.qd3" and the like.
std::string provider_file_name(ProviderFile file, ProviderKind kind);

}  // namespace turvane::import
