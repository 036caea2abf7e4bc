// RecordTable: the records of one database file in memory, numbered from 1 in file order.
//
// A table loaded from a file keeps the file's bytes and decodes each record the first time it is
// used, so a load costs no more than reading the file and finding its lines. A record that was
// never used is written back as the very bytes it was read from. The program is single-threaded:
// the lazy decoding of a const table is not guarded against concurrent use.
#pragma once

#include <algorithm>
#include <cstddef>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/cp932.hpp"
#include "base/text_number.hpp"
#include "horsedb/file_lines.hpp"

namespace turvane::horsedb {

template <class Record>
class RecordTable {
  public:
    RecordTable() = default;
    explicit RecordTable(FileLines file)
        : records_(file.lines.size()),
          pending_(std::move(file.lines)),
          bytes_(std::move(file.bytes)) {}

    std::size_t size() const { return records_.size(); }

    // Record i, 1 to size().
    Record& at(std::size_t i) {
        decode(i - 1);
        return records_.at(i - 1);
    }
    const Record& at(std::size_t i) const {
        decode(i - 1);
        return records_.at(i - 1);
    }

    // The first `chars` characters of record i. A record not yet decoded stays so: only as many
    // of its bytes are decoded as the characters can take (each is one or two bytes), so a search
    // by a field near the start of the records does not decode the whole table.
    base::Text prefix(std::size_t i, std::size_t chars) const {
        const std::size_t index = i - 1;
        if (is_pending(index)) {
            const LineSpan& span = pending_[index];
            const std::size_t bytes = std::min(span.length, 2 * chars + 2);
            base::Text text = base::decode_cp932(bytes_->view().substr(span.offset, bytes));
            text.resize(std::min(text.size(), chars));
            return text;
        }
        const base::Text& text = records_.at(index).text;
        return text.substr(0, std::min(text.size(), chars));
    }

    // The file bytes of record i while it has not been decoded, so a scan of the whole table can
    // pass over a record whose bytes show it to be of no interest without decoding it; nothing
    // once the record is decoded (its text may then differ from the bytes).
    std::optional<std::string_view> undecoded_bytes(std::size_t i) const {
        const std::size_t index = i - 1;
        if (!is_pending(index)) {
            return std::nullopt;
        }
        return bytes_->view().substr(pending_[index].offset, pending_[index].length);
    }

    void push_back(Record record) {
        records_.push_back(std::move(record));
        if (!pending_.empty())
            pending_.push_back({kDecoded, 0});
    }

    // Every record, decoded; the file's bytes are let go.
    std::vector<Record>& all() {
        decode_all();
        return records_;
    }
    const std::vector<Record>& all() const {
        decode_all();
        return records_;
    }

    // The bytes of record i (1 to size()) as the file would hold them: a record never used is the
    // very bytes it was read from, a used one is encoded into `scratch`.
    std::string_view record_bytes(std::size_t i, std::string& scratch) const {
        if (is_pending(i - 1))
            return bytes_->view().substr(pending_[i - 1].offset, pending_[i - 1].length);
        scratch = base::encode_cp932(records_.at(i - 1).text);
        return scratch;
    }

    // The file text of the table: each record's bytes followed by CR LF.
    std::string file_bytes() const {
        std::string out;
        out.reserve(bytes_ ? bytes_->view().size() + 2 * size() : 82 * size());
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (is_pending(i)) {
                out += bytes_->view().substr(pending_[i].offset, pending_[i].length);
            } else {
                out += base::encode_cp932(records_[i].text);
            }
            out += "\r\n";
        }
        return out;
    }

    // The same file text as pieces to be written one after another: the records never used come
    // straight from the bytes they were read from, neighbours together with the line ends between
    // them, and the used ones are encoded into `encoded`, which must outlive the pieces.
    std::vector<std::string_view> file_pieces(std::string& encoded) const {
        std::vector<std::size_t> ends;  // where each used record's line ends in `encoded`
        encoded.clear();
        for (std::size_t i = 0; i < records_.size(); ++i) {
            if (!is_pending(i)) {
                encoded += base::encode_cp932(records_[i].text);
                encoded += "\r\n";
                ends.push_back(encoded.size());
            }
        }
        std::vector<std::string_view> pieces;
        const std::string_view file = bytes_ ? bytes_->view() : std::string_view();
        std::size_t used = 0;
        for (std::size_t i = 0; i < records_.size(); ++i) {
            std::string_view line;
            if (is_pending(i)) {
                const LineSpan& span = pending_[i];
                line = file.substr(span.offset, span.length);
                if (file.substr(span.offset + span.length, 2) == "\r\n") {
                    line = file.substr(span.offset, span.length + 2);
                } else {
                    pieces.push_back(line);
                    line = "\r\n";
                }
            } else {
                const std::size_t start = used == 0 ? 0 : ends[used - 1];
                line = std::string_view(encoded).substr(start, ends[used] - start);
                ++used;
            }
            if (!pieces.empty() && pieces.back().data() + pieces.back().size() == line.data()) {
                pieces.back() =
                    std::string_view(pieces.back().data(), pieces.back().size() + line.size());
            } else {
                pieces.push_back(line);
            }
        }
        return pieces;
    }

  private:
    static constexpr std::size_t kDecoded = std::numeric_limits<std::size_t>::max();

    bool is_pending(std::size_t index) const {
        return index < pending_.size() && pending_[index].offset != kDecoded;
    }
    void decode(std::size_t index) const {
        if (!is_pending(index))
            return;
        records_[index].text = base::decode_cp932(
            bytes_->view().substr(pending_[index].offset, pending_[index].length));
        pending_[index].offset = kDecoded;
    }
    void decode_all() const {
        for (std::size_t i = 0; i < pending_.size(); ++i)
            decode(i);
        pending_.clear();
        bytes_.reset();
    }

    mutable std::vector<Record> records_;
    // While any record is undecoded: for each record the place of its line in bytes_, or kDecoded.
    mutable std::vector<LineSpan> pending_;
    mutable std::shared_ptr<const FileBytes> bytes_;
};

}  // namespace turvane::horsedb
