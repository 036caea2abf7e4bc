#include "vrace/runner_set_file.hpp"

#include "base/text_file.hpp"

namespace turvane::vrace {

std::string runner_set_file_name(int set_number) {
    return "\\TURVA\\REG" + std::to_string(set_number) + ".BAS";
}

std::vector<base::Text> read_runner_set(const std::filesystem::path& path) {
    std::vector<base::Text> names;
    const auto lines = base::read_lines(path);
    if (!lines) {
        return names;
    }
    for (const base::Text& line : *lines) {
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
