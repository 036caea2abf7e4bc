#include "horsedb/course_standards.hpp"

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

// The date's text and then the course's. The date's length leads, so that a short date followed
// by a course never reads as a longer date.
Text key_of(TextView date, TextView course) {
    Text key(1, static_cast<char32_t>(date.size()));
    key += date;
    key += course;
    return key;
}

}  // namespace

CourseStandardIndex::CourseStandardIndex(std::size_t row_count) {
    rows_.reserve(row_count);
}

void CourseStandardIndex::add(TextView date, TextView course, CourseStandards standards) {
    rows_.try_emplace(key_of(date, course), standards);  // the first row of a key stays
}

const CourseStandards* CourseStandardIndex::find(TextView race_date, TextView course) const {
    const auto found = rows_.find(key_of(race_date, course));
    return found == rows_.end() ? nullptr : &found->second;
}

}  // namespace turvane::horsedb
