#include "notebook/notebook_file.hpp"

#include "base/cp932.hpp"
#include "base/text_file.hpp"

namespace turvane::notebook {

namespace {

constexpr char32_t kUnreadable[] = U"ノートファイル DHDATA.BAS を読み込めません。";

// "ノートファイル DHDATA.BAS に書き込めません（…）。": the write's own message says why.
base::Failure unwritable(const base::Outcome& written) {
    return base::Failure{U"ノートファイル " + written.message()};
}

}  // namespace

base::Result<std::vector<base::Text>> read_notebook(const base::DataFolder& data) {
    if (!data.exists(kNotebookFileName)) {
        return std::vector<base::Text>{};
    }
    auto lines = base::read_lines(data.path_of(kNotebookFileName));
    if (!lines) {
        return base::Failure{kUnreadable};
    }
    return std::move(*lines);
}

base::Outcome append_note(const base::DataFolder& data, base::TextView line) {
    std::string bytes;
    if (data.exists(kNotebookFileName)) {
        auto old = base::read_bytes(data.path_of(kNotebookFileName));
        if (!old) {
            return base::Failure{kUnreadable};
        }
        bytes = std::move(*old);
        if (!bytes.empty() && bytes.back() != '\n') {
            bytes += "\r\n";
        }
    }
    bytes += base::encode_cp932(line);
    bytes += "\r\n";
    if (auto written = base::write_bytes_atomic(data.path_of(kNotebookFileName), bytes); !written) {
        return unwritable(written);
    }
    return base::success();
}

base::Outcome write_notebook(const base::DataFolder& data, const std::vector<base::Text>& lines) {
    if (auto written = base::write_lines(data.path_of(kNotebookFileName), lines); !written) {
        return unwritable(written);
    }
    return base::success();
}

}  // namespace turvane::notebook
