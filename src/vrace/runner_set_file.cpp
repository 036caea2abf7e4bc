/*
 * Builds the set file's name from the set number, reads a set back through the shared checked-line
 * reader, and writes one through the shared line writer. Reading keeps each usable line as one
 * fixed-width name, and a writer refusal comes back with the set file named in front of it, for
 * the status line.
 */
#include "vrace/runner_set_file.hpp"

#include "base/file_check.hpp"
#include "base/path_text.hpp"
#include "base/text_file.hpp"

namespace turvane::vrace {

namespace {

// A line is one name: far shorter than this.
constexpr std::size_t kMaxLineBytes = 1024;

}  // namespace

std::string runner_set_file_name(int set_number) {
    return "\\TURVA\\REG" + std::to_string(set_number) + ".BAS";
}

base::Result<std::vector<base::Text>> read_runner_set(const std::filesystem::path& path) {
    std::vector<base::Text> names;
    std::error_code ec;
    // A missing file, or one whose existence cannot be determined (the error code is held, not
    // thrown), gives an empty set rather than a failure.
    if (!std::filesystem::exists(path, ec)) {
        return names;
    }
    const auto lines =
        base::read_checked_lines(path, base::utf8_of(path.filename()), kMaxLineBytes, {});
    if (!lines) {
        return base::Failure{lines.message()};
    }
    for (const base::Text& line : *lines) {
        // The cap is checked before each line, so once 18 names are held the rest of the file is
        // not looked at.
        if (names.size() == kMaxRunners) {
            break;
        }
        if (line.empty() || line.front() == U' ') {
            continue;
        }
        names.push_back(base::pad_right(line, kRunnerNameLength));
    }
    return names;
}

base::Outcome write_runner_set(const std::filesystem::path& path,
                               const std::vector<base::Text>& names) {
    if (auto written = base::write_lines(path, names); !written) {
        return base::Failure{U"出走馬セットのファイル " + written.message()};
    }
    return base::success();
}

}  // namespace turvane::vrace
