/*
 * Holds a FileBytes buffer with a write size and a capacity. Appends grow it, but a fixed region
 * of a shared buffer throws instead. release hands out the filled buffer with its size set, then
 * starts again on a fresh 64-byte one.
 */
#include "horsedb/output_bytes.hpp"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace turvane::horsedb {

OutputBytes::OutputBytes(std::size_t capacity)
    : bytes_(std::make_shared<FileBytes>(std::max<std::size_t>(capacity, 64))),
      capacity_(bytes_->capacity()) {}

OutputBytes::OutputBytes(std::shared_ptr<FileBytes> shared, std::size_t begin, std::size_t capacity)
    : bytes_(std::move(shared)), begin_(begin), capacity_(capacity), fixed_(true) {}

void OutputBytes::reserve_more(std::size_t n) {
    if (size_ + n <= capacity_)
        return;
    // A region is made large enough for what is written into it.
    if (fixed_)
        throw std::length_error("OutputBytes: region too small");
    // The buffer doubles, or grows to exactly what is needed when that is more: capacity 64, size
    // 60 and n 200 give 260.
    auto grown = std::make_shared<FileBytes>(std::max(capacity_ * 2, size_ + n));
    std::memcpy(grown->data(), bytes_->data(), size_);
    bytes_ = std::move(grown);
    capacity_ = bytes_->capacity();
}

void OutputBytes::append(std::string_view bytes) {
    reserve_more(bytes.size());
    std::memcpy(data() + size_, bytes.data(), bytes.size());
    size_ += bytes.size();
}

void OutputBytes::append(std::size_t count, char c) {
    reserve_more(count);
    std::memset(data() + size_, c, count);
    size_ += count;
}

std::size_t OutputBytes::append_room(std::size_t n) {
    reserve_more(n);
    const std::size_t at = size_;
    size_ += n;
    return at;
}

std::shared_ptr<const FileBytes> OutputBytes::release() {
    // The size is set on the FileBytes before it leaves, so readers see only the bytes that were
    // written.
    bytes_->set_size(size_);
    std::shared_ptr<const FileBytes> done = std::move(bytes_);
    bytes_ = std::make_shared<FileBytes>(64);
    capacity_ = bytes_->capacity();
    size_ = 0;
    return done;
}

}  // namespace turvane::horsedb
