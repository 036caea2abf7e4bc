// A growing buffer of file bytes that becomes the FileBytes of a new table, so that records
// written into it need no further copy to be held, written out or decoded later. It may also be
// one region of a buffer shared with other writers, each writing its own region.
#pragma once

#include <cstddef>
#include <memory>
#include <string_view>

#include "horsedb/file_lines.hpp"

namespace turvane::horsedb {

class OutputBytes {
  public:
    explicit OutputBytes(std::size_t capacity);
    // The region of `capacity` bytes from `begin` of the shared buffer; it does not grow.
    OutputBytes(std::shared_ptr<FileBytes> shared, std::size_t begin, std::size_t capacity);

    std::size_t size() const { return size_; }
    char* data() { return bytes_->data() + begin_; }
    std::string_view view() const { return {bytes_->data() + begin_, size_}; }

    void append(std::string_view bytes);
    void append(std::size_t count, char c);
    // Room for n bytes at the end, to be filled through data(); returns its offset.
    std::size_t append_room(std::size_t n);
    // Room for at most n bytes at the end, to be written from the pointer returned; the size
    // stays until end_at() is told where the written bytes end.
    char* room(std::size_t n) {
        reserve_more(n);
        return data() + size_;
    }
    void end_at(const char* end) { size_ = static_cast<std::size_t>(end - data()); }

    // The bytes written, as file bytes; the buffer is left empty. Not for a region.
    std::shared_ptr<const FileBytes> release();

  private:
    void reserve_more(std::size_t n);

    std::shared_ptr<FileBytes> bytes_;
    std::size_t begin_ = 0;
    std::size_t capacity_ = 0;
    bool fixed_ = false;
    std::size_t size_ = 0;
};

}  // namespace turvane::horsedb
