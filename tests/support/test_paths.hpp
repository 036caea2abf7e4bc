// The folders and the program the tests read, named in one small object (test_paths.cpp) rather
// than in every test's compile line, so that the test objects are alike in every clone and a
// compiler cache serves a clone in another folder.
#pragma once

#include <filesystem>
#include <string>

namespace turvane::test_support {

// The source tree's tests/ folder: fixtures and scenario data.
std::filesystem::path test_data_folder();
// The source tree's examples/ folder.
std::filesystem::path examples_folder();
// Where the desktop tests leave their pictures for a reader.
std::filesystem::path test_output_folder();
// The turvane-cli the tests run as a child process.
std::string cli_program();

}  // namespace turvane::test_support
