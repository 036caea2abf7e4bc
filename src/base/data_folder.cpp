/*
 * Chooses the data directory from an option, the TURVANE_DATA variable or the platform default,
 * and maps the program's drive-letter, backslash file names onto it. path_of splits a name into
 * parts and looks each one up in turn, matching the directory's entries without regard to ASCII
 * case. in_message shows the folder as \TURVA when it is the default and as its full path
 * otherwise.
 */
#include "base/data_folder.hpp"

#include <vector>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "base/platform.hpp"

namespace turvane::base {

namespace {

std::string ascii_lower(std::string text) {
    for (char& c : text) {
        // Only ASCII letters are folded; the other bytes of UTF-8 names stay as they are.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c - 'A' + 'a');
        }
    }
    return text;
}

// The parts of a program file name below the data folder: "C:\TURVA\picture\x.jpg" gives
// {"picture", "x.jpg"}.
std::vector<std::string> name_parts(std::string_view name) {
    std::string text(name);
    for (char& c : text) {
        if (c == '\\') {
            c = '/';
        }
    }
    if (text.size() >= 2 && text[1] == ':') {
        text.erase(0, 2);
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= test reads the part after the last slash. Empty parts from doubled slashes are
    // dropped, and so are "." parts.
    while (start <= text.size()) {
        const std::size_t slash = text.find('/', start);
        const std::string part =
            text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") {
            parts.push_back(part);
        }
        if (slash == std::string::npos) {
            break;
        }
        start = slash + 1;
    }
    const bool rooted = !text.empty() && text[0] == '/';
    // A leading TURVA is dropped only from a rooted name. "TURVA\x", with no leading backslash,
    // keeps it.
    if (rooted && !parts.empty() && ascii_lower(parts.front()) == "turva") {
        parts.erase(parts.begin());
    }
    // A name never climbs out of the data folder.
    std::erase(parts, std::string(".."));
    return parts;
}

std::filesystem::path default_directory() {
    return platform::default_data_folder();
}

}  // namespace

DataFolder::DataFolder(std::filesystem::path directory) : directory_(std::move(directory)) {}

std::filesystem::path DataFolder::choose(const std::optional<std::string>& data_option) {
    // An empty option counts as none.
    if (data_option && !data_option->empty()) {
        return path_from_utf8(*data_option);
    }
    if (const auto env = platform::environment("TURVANE_DATA")) {
        return path_from_utf8(*env);
    }
    return default_directory();
}

std::u32string DataFolder::message_name() const {
    // Compared with a trailing separator on both, so that "~/TURVA/" is the default folder too.
    if ((directory_ / "").lexically_normal() == (default_directory() / "").lexically_normal()) {
        return U"\\TURVA";
    }
    return from_utf8(utf8_of(directory_));
}

std::u32string DataFolder::in_message(std::u32string_view message) const {
    constexpr std::u32string_view kProgramName = U"\\TURVA";
    std::u32string text(message);
    const std::u32string name = message_name();
    // The search resumes after the inserted name, so a folder name containing \TURVA is not
    // replaced again.
    for (auto at = text.find(kProgramName); at != std::u32string::npos;
         at = text.find(kProgramName, at + name.size())) {
        text.replace(at, kProgramName.size(), name);
    }
    return text;
}

std::filesystem::path DataFolder::path_of(std::string_view name) const {
    std::filesystem::path path = directory_;
    for (const std::string& part : name_parts(name)) {
        std::filesystem::path next = path / path_from_utf8(part);
        std::error_code ec;
        // The file's own spelling, also where the system would open it by another.
        if (platform::file_names_ignore_case() || !std::filesystem::exists(next, ec)) {
            const std::string wanted = ascii_lower(part);
            // With the error code, a missing directory yields no entries instead of throwing.
            for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
                if (ascii_lower(utf8_of(entry.path().filename())) == wanted) {
                    next = entry.path();
                    break;
                }
            }
        }
        path = next;
    }
    return path;
}

std::filesystem::path DataFolder::path_of(std::u32string_view name) const {
    return path_of(to_utf8(name));
}

bool DataFolder::exists(std::string_view name) const {
    std::error_code ec;
    // A missing path or a directory gives false, and so does any error.
    return std::filesystem::is_regular_file(path_of(name), ec);
}

}  // namespace turvane::base
