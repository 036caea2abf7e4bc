#include "notebook/notebook_file.hpp"

#include <optional>
#include <string>

#include "base/cp932.hpp"
#include "base/file_check.hpp"
#include "base/refusal_tally.hpp"
#include "base/text_file.hpp"

namespace turvane::notebook {

namespace {

constexpr char32_t kUnreadable[] = U"ノートファイル DHDATA.BAS を読み込めません。";

// "ノートファイル DHDATA.BAS に書き込めません（…）。": the write's own message says why.
base::Failure unwritable(const base::Outcome& written) {
    return base::Failure{U"ノートファイル " + written.message()};
}

// A note is one line of the form's fields: far shorter than this. The reader refuses a longer
// line, so the writer never writes one.
constexpr std::size_t kMaxLineBytes = 4096;

// The refusal of a note longer than the reader takes, before anything is written.
std::optional<base::Failure> too_long(const std::string& line) {
    if (line.size() <= kMaxLineBytes) {
        return std::nullopt;
    }
    const auto bytes = [](std::size_t n) { return base::from_utf8(std::to_string(n)); };
    base::Failure refusal{U"メモが長すぎて記録できません（1行 " + bytes(line.size()) +
                          U" バイト、最大 " + bytes(kMaxLineBytes) +
                          U" バイト）。メモを短くしてから記録してください。"};
    base::tally_refusal(refusal);
    return refusal;
}

// The file's bytes, checked; empty when there is no notebook yet.
base::Result<std::string> read_checked(const base::DataFolder& data) {
    const std::filesystem::path path = data.path_of(kNotebookFileName);
    if (auto folder = base::folder_in_place_of_file(path)) {
        return *folder;
    }
    if (!data.exists(kNotebookFileName)) {
        return std::string();
    }
    auto bytes = base::read_bytes(path);
    if (!bytes) {
        return base::Failure{kUnreadable};
    }
    if (auto fault = base::check_text_bytes(*bytes, kMaxLineBytes)) {
        return base::refused_file("DHDATA.BAS", *fault);
    }
    return std::move(*bytes);
}

}  // namespace

base::Result<std::vector<base::Text>> read_notebook(const base::DataFolder& data) {
    const auto bytes = read_checked(data);
    if (!bytes) {
        return base::Failure{bytes.message()};
    }
    std::vector<base::Text> lines;
    for (const std::string& line : base::split_lines(*bytes)) {
        lines.push_back(base::decode_cp932(line));
    }
    return lines;
}

base::Outcome append_note(const base::DataFolder& data, base::TextView line) {
    const std::string note = base::encode_cp932(line);
    if (auto refusal = too_long(note)) {
        return *refusal;
    }
    auto old = read_checked(data);
    if (!old) {
        return base::Failure{old.message()};
    }
    std::string bytes = std::move(*old);
    if (!bytes.empty() && bytes.back() != '\n') {
        bytes += "\r\n";
    }
    bytes += note;
    bytes += "\r\n";
    if (auto written = base::write_bytes_atomic(data.path_of(kNotebookFileName), bytes); !written) {
        return unwritable(written);
    }
    return base::success();
}

base::Outcome write_notebook(const base::DataFolder& data, const std::vector<base::Text>& lines) {
    for (const base::Text& line : lines) {
        if (auto refusal = too_long(base::encode_cp932(line))) {
            return *refusal;
        }
    }
    if (auto written = base::write_lines(data.path_of(kNotebookFileName), lines); !written) {
        return unwritable(written);
    }
    return base::success();
}

}  // namespace turvane::notebook
