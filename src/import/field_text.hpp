// The text of one field of a provider line, held in place: a field has a fixed greatest width,
// so its characters need no heap. A meeting's files hold some hundred thousand fields; reading
// them into heap strings would cost more than reading the files.
//
// A FieldText is a TextView wherever one is wanted (base::numeric_value, base::put_field, ...),
// compares equal to any text of the same characters and gives a base::Text by text().
#pragma once

#include <array>
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <ostream>

#include "base/cp932.hpp"
#include "base/text_number.hpp"

namespace turvane::import {

using base::Text;
using base::TextView;

template <std::size_t N>
class FieldText {
    static_assert(N < 256);

  public:
    FieldText() = default;
    // The first N characters of the text.
    FieldText(TextView text) {  // NOLINT: a field takes any text implicitly
        size_ = static_cast<std::uint8_t>(text.size() < N ? text.size() : N);
        for (std::size_t k = 0; k < size_; ++k) {
            data_[k] = text[k];
        }
    }
    FieldText(const char32_t* text) : FieldText(TextView(text)) {}
    FieldText(const Text& text) : FieldText(TextView(text)) {}
    // Only the characters held are copied: the rest of the buffer is never read.
    FieldText(const FieldText& other) : size_(other.size_) { copy_from(other); }
    FieldText& operator=(const FieldText& other) {
        size_ = other.size_;
        copy_from(other);
        return *this;
    }

    static constexpr std::size_t capacity() { return N; }
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const char32_t* data() const { return data_.data(); }
    char32_t* buffer() { return data_.data(); }
    void set_size(std::size_t n) { size_ = static_cast<std::uint8_t>(n); }
    char32_t operator[](std::size_t k) const { return data_[k]; }
    const char32_t* begin() const { return data_.data(); }
    const char32_t* end() const { return data_.data() + size_; }

    TextView view() const { return TextView(data_.data(), size_); }
    operator TextView() const { return view(); }
    Text text() const { return Text(view()); }

    friend bool operator==(const FieldText& a, TextView b) { return a.view() == b; }
    // Between two fields only (a text compares through the view above).
    template <class Other>
    requires std::same_as<Other, FieldText>
    friend bool operator==(const FieldText& a, const Other& b) { return a.view() == b.view(); }
    friend std::ostream& operator<<(std::ostream& out, const FieldText& f) {
        return out << '"' << base::to_utf8(f.view()) << '"';
    }

  private:
    void copy_from(const FieldText& other) {
        for (std::size_t k = 0; k < size_; ++k) {
            data_[k] = other.data_[k];
        }
    }

    std::array<char32_t, N> data_;
    std::uint8_t size_ = 0;
};

}  // namespace turvane::import
