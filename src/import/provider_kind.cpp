/*
 * Builds a provider file's name in the data folder from which file is wanted and the kind of files
 * the provider delivered.
 */
#include "import/provider_kind.hpp"

namespace turvane::import {

std::string provider_file_name(ProviderFile file, ProviderKind kind) {
    std::string name;
    switch (file) {
        case ProviderFile::race_list:
            name = "qel_den1";
            break;
        case ProviderFile::runner_list:
            name = "qel_den2";
            break;
        case ProviderFile::horse_data:
            name = "qel_uma";
            break;
        case ProviderFile::race_results:
            name = "qel_sei1";
            break;
        case ProviderFile::runner_results:
            name = "qel_sei2";
            break;
    }
    // The qd2 runner list, for one, is "qel_den2.qd2".
    return name + (kind == ProviderKind::qd3 ? ".qd3" : ".qd2");
}

}  // namespace turvane::import
