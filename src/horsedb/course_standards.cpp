#include "horsedb/course_standards.hpp"

#include <bit>

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

constexpr std::size_t kDateLength = 7;
constexpr std::size_t kCourseLength = 2;

// Seven date and two course characters of seven bits each, with the top bit set so that no key
// is 0; nothing when a character is not ASCII or a part is short.
bool pack(TextView date, TextView course, std::uint64_t& key) {
    if (date.size() != kDateLength || course.size() != kCourseLength)
        return false;
    std::uint64_t packed = 1;
    char32_t any = 0;
    for (std::size_t i = 0; i < kDateLength; ++i) {
        packed = packed << 7 | (date[i] & 0x7F);
        any |= date[i];
    }
    for (std::size_t i = 0; i < kCourseLength; ++i) {
        packed = packed << 7 | (course[i] & 0x7F);
        any |= course[i];
    }
    key = packed;
    return any < 0x80;
}

// The slot a key starts its search at: the top bits of the key times an odd constant, which
// depend on every bit of the key. (Lower bits of the product would leave out the key's top bits,
// the year and month, and crowd the days of a month into a few slots.)
std::size_t first_slot(std::uint64_t key, int shift) {
    return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> shift);
}

Text text_key(TextView date, TextView course) {
    Text key(1, static_cast<char32_t>(date.size()));
    key += date;
    key += course;
    return key;
}

}  // namespace

std::uint64_t standards_key_of(TextView race_date, TextView course) {
    std::uint64_t key = 0;
    return pack(race_date, course, key) ? key : 0;
}

CourseStandardIndex::CourseStandardIndex(std::size_t row_count) {
    packed_.resize(std::bit_ceil(4 * row_count + 2));
    mask_ = packed_.size() - 1;
    shift_ = 64 - std::countr_zero(packed_.size());
}

void CourseStandardIndex::add(TextView date, TextView course, CourseStandards standards) {
    std::uint64_t key = 0;
    if (!pack(date, course, key)) {
        other_.try_emplace(text_key(date, course), standards);  // the first row of a key stays
        return;
    }
    for (std::size_t i = first_slot(key, shift_);; i = (i + 1) & mask_) {
        if (packed_[i].key == key)
            return;  // the first row of a key stays
        if (packed_[i].key == 0) {
            packed_[i] = {key, standards};
            return;
        }
    }
}

const CourseStandards* CourseStandardIndex::find_packed(std::uint64_t key) const {
    if (packed_.empty())
        return nullptr;
    for (std::size_t i = first_slot(key, shift_);; i = (i + 1) & mask_) {
        if (packed_[i].key == key)
            return &packed_[i].standards;
        if (packed_[i].key == 0)
            return nullptr;
    }
}

const CourseStandards* CourseStandardIndex::find(TextView race_date, TextView course) const {
    std::uint64_t key = 0;
    if (pack(race_date, course, key))
        return find_packed(key);
    if (other_.empty())
        return nullptr;
    const auto found = other_.find(text_key(race_date, course));
    return found == other_.end() ? nullptr : &found->second;
}

}  // namespace turvane::horsedb
