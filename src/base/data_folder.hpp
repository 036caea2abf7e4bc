// The data folder: one directory holding every file of the program. File names are matched
// case-insensitively inside it, and the drive-letter forms of the original platform
// ("C:\TURVA\CD01.bas", "\TURVA\qel_den1.qd3") name files in the same folder.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace turvane::base {

class DataFolder {
  public:
    explicit DataFolder(std::filesystem::path directory);

    // --data DIR, else $TURVANE_DATA, else the system's usual folder: ~/TURVA; on Windows C:\TURVA
    // when it exists, else %USERPROFILE%\TURVA.
    static std::filesystem::path choose(const std::optional<std::string>& data_option);

    const std::filesystem::path& directory() const { return directory_; }

    // The folder as messages name it: the program's own "\TURVA" for the default folder, the
    // directory itself when --data or $TURVANE_DATA chose another, so that a message telling the
    // user where to put a file names the folder the program reads.
    std::u32string message_name() const;
    // A message of the program with its folder name "\TURVA" replaced by message_name().
    std::u32string in_message(std::u32string_view message) const;

    // The path a program file name stands for: the name's folder prefix ("C:\TURVA\", "\TURVA\")
    // dropped, sub-folders ("picture\x.jpg") kept, and each part matched case-insensitively to an
    // existing entry; where none exists the name's own spelling is used.
    std::filesystem::path path_of(std::string_view name) const;
    std::filesystem::path path_of(std::u32string_view name) const;
    bool exists(std::string_view name) const;

  private:
    std::filesystem::path directory_;
};

}  // namespace turvane::base
