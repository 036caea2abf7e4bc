// The lines of a database file as the file's own bytes: the file is read whole and its line ends
// are found, but no line is decoded until it is used. Start-up needs only the number of horses,
// so decoding 11500 records of 880 characters up front would be wasted work; and a line written
// back unread is its own bytes, unchanged.
//
// Lines end as base::split_lines has them: LF, or CR LF; a last line without an ending counts;
// a file that ends with a line ending has no empty line after it.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

namespace turvane::horsedb {

// The bytes of one file, shared by the tables that hold their lines.
class FileBytes {
  public:
    // Fresh memory is faulted in at once, unless the bytes are to be written by several threads,
    // which then fault in their own parts as they write them.
    enum class FaultIn { now, as_written };
    explicit FileBytes(std::size_t capacity, FaultIn fault_in = FaultIn::now);

    char* data() { return data_.get(); }
    std::size_t capacity() const { return capacity_; }
    std::size_t size() const { return size_; }
    void set_size(std::size_t size) { size_ = size; }
    std::string_view view() const { return {data_.get(), size_}; }

  private:
    std::unique_ptr<char[]> data_;
    std::size_t capacity_ = 0;
    std::size_t size_ = 0;
};

// A line of the file: where its bytes start and how many there are (its ending not counted).
struct LineSpan {
    std::size_t offset;
    std::size_t length;
};

struct FileLines {
    std::shared_ptr<const FileBytes> bytes;
    std::vector<LineSpan> lines;

    std::string_view line(std::size_t i) const {
        return bytes->view().substr(lines[i].offset, lines[i].length);
    }
};

// Reads the file and finds its lines; empty lines are left out unless keep_empty is set. Nothing
// when the file cannot be read.
std::optional<FileLines> read_file_lines(const std::filesystem::path& path, bool keep_empty);

}  // namespace turvane::horsedb
