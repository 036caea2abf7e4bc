/*
 * Returns the locations the build supplies as the TURVANE_TEST_DATA, TURVANE_EXAMPLES,
 * TURVANE_TEST_OUTPUT and TURVANE_CLI macros.
 */
#include "support/test_paths.hpp"

namespace turvane::test_support {

std::filesystem::path test_data_folder() {
    return TURVANE_TEST_DATA;
}

std::filesystem::path examples_folder() {
    return TURVANE_EXAMPLES;
}

std::filesystem::path test_output_folder() {
    return TURVANE_TEST_OUTPUT;
}

std::string cli_program() {
    return TURVANE_CLI;
}

}  // namespace turvane::test_support
