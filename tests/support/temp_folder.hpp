// A scratch data folder for one test, removed when the test ends.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "base/path_text.hpp"
#include "base/text_file.hpp"

namespace turvane::test_support {

// Each test gets its own folder in the system temp directory, named "turvane-<suite>-<test>".
// Copying is deleted so that only one object removes the folder.
class TempFolder {
  public:
    TempFolder() {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string("turvane-") + info->test_suite_name() + "-" + info->name();
        // Parameterized test names contain '/', which would otherwise turn the folder name into
        // nested folders.
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        path_ = std::filesystem::temp_directory_path() / name;
        // Anything left by an earlier run that ended before its destructor is cleared first, so
        // every test starts empty.
        std::filesystem::remove_all(path_);
        std::filesystem::create_directories(path_);
    }
    ~TempFolder() { std::filesystem::remove_all(path_); }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(std::string_view name) const {
        // Names are taken as UTF-8 text and passed through path_from_utf8 before joining.
        return path_ / base::path_from_utf8(name);
    }

    // Writes the bytes exactly as given.
    void write(std::string_view name, std::string_view bytes) const {
        std::ofstream out(path_ / base::path_from_utf8(name), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    std::string read(std::string_view name) const {
        // A missing or unreadable file comes back as "<missing>", so an equality check fails with
        // readable output instead of throwing.
        return base::read_bytes(path_ / base::path_from_utf8(name)).value_or("<missing>");
    }

  private:
    std::filesystem::path path_;
};

}  // namespace turvane::test_support
