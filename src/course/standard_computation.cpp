#include "course/standard_computation.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "course/meeting_days.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::course {

using base::Text;
using base::TextView;

namespace {

// The characters at a 1-based position, fewer or none past the end, without a copy.
TextView view(TextView text, std::size_t pos, std::size_t len) {
    if (pos - 1 >= text.size()) {
        return {};
    }
    return text.substr(pos - 1, len);
}

double val(TextView text) {
    return base::numeric_value(text);
}

const std::vector<CollectedRun>& no_runs() {
    static const std::vector<CollectedRun> none;
    return none;
}

}  // namespace

bool overall_index_counts(TextView overall_index) {
    const long long value = base::round_half_even(val(overall_index));
    return value >= kOverallIndexLow && value <= kOverallIndexHigh;
}

bool surface_index_counts(TextView surface_index) {
    const double value = val(surface_index);
    return value >= kSurfaceIndexLow && value <= kSurfaceIndexHigh;
}

bool run_within_limits(TextView slot_head) {
    const TextView surface = view(slot_head, 10, 1);
    const double distance = val(view(slot_head, 11, 2));
    if (surface == U"*" && distance > 24) {
        return false;
    }
    if (surface == U"/" && distance > 20) {
        return false;
    }
    if (distance < 12) {
        return false;
    }
    const double minutes_and_tens = val(view(slot_head, 13, 2));
    return minutes_and_tens >= 5 && minutes_and_tens <= 40;
}

float adjusted_distance(float distance) {
    // The constants are double, as the program's literals are; the result is kept in single
    // precision.
    if (distance < 14) {
        return static_cast<float>(static_cast<double>(distance) / 1.02);
    }
    return static_cast<float>(14.0 + static_cast<double>(distance - 14.0f) *
                                         std::pow(1.04, static_cast<double>(distance / 10.0f)));
}

std::optional<float> pace_value(const CollectedRun& run) {
    const TextView text = run.text;
    const auto distance = static_cast<float>(val(view(text, 11, 2)));
    const TextView time = view(text, 13, 4);
    if (distance == 0 || val(time) == 0) {
        return std::nullopt;
    }
    const auto minutes = static_cast<float>(val(view(time, 1, 1)));
    const auto seconds = static_cast<float>(val(view(time, 2, 2)));
    const auto tenths_digit = static_cast<float>(val(view(time, 4, 1)));
    const float tenths = 600.0f * minutes + 10.0f * seconds + tenths_digit;
    const auto index = static_cast<float>(val(view(text, 20, 4)));
    return tenths / adjusted_distance(distance) * (index / 1000.0f);
}

SurfaceStandards average_standards(const std::vector<CollectedRun>& runs) {
    float turf_sum = 0.0f;
    float dirt_sum = 0.0f;
    SurfaceStandards s;
    for (const CollectedRun& run : runs) {
        const std::optional<float> pace = pace_value(run);
        if (!pace) {
            continue;
        }
        if (run.turf()) {
            turf_sum += *pace;
            ++s.turf_runs;
        } else if (run.dirt()) {
            dirt_sum += *pace;
            ++s.dirt_runs;
        }
    }
    if (s.turf_runs > 0) {
        s.turf = turf_sum / static_cast<float>(s.turf_runs);
    }
    if (s.dirt_runs > 0) {
        s.dirt = dirt_sum / static_cast<float>(s.dirt_runs);
    }
    return s;
}

CourseDataRow standard_row(TextView date, TextView course, const SurfaceStandards& standards) {
    return CourseDataRow::make(date, course, value_field(standards.turf),
                               value_field(standards.dirt));
}

bool entry_skipped(TextView entry, double today_value) {
    const TextView date = view(entry, 1, 7);
    const TextView course = view(entry, 8, 2);
    if (!(today_value > val(date))) {
        return true;
    }
    if (course.empty() || course == U"  ") {
        return true;
    }
    return val(view(entry, 6, 2)) > 31;
}

namespace {

// A day and course: the date (7 characters) and then the course (2), as an entry begins.
Text key_of(TextView day, TextView course) {
    return Text(day) + Text(course);
}

}  // namespace

MeetingRunIndex::MeetingRunIndex(const horsedb::HorseTable& horses) {
    collect(horses, true);
}

MeetingRunIndex::MeetingRunIndex(const horsedb::HorseTable& horses,
                                 const std::vector<Text>& entries) {
    for (const Text& entry : entries) {
        if (entry.size() >= kEntryLength) {
            runs_.try_emplace(key_of(TextView(entry).substr(0, 7), TextView(entry).substr(7, 2)));
        }
    }
    collect(horses, false);
}

void MeetingRunIndex::collect(const horsedb::HorseTable& horses, bool every_key) {
    using horsedb::header_field::dirt_index;
    using horsedb::header_field::overall_index;
    using horsedb::header_field::turf_index;
    for (const horsedb::HorseRecord& record : horses.records()) {
        const Text text_of_record = record.text();
        const TextView text = text_of_record;
        if (!overall_index_counts(view(text, overall_index.pos, overall_index.len))) {
            continue;
        }
        const TextView turf = view(text, turf_index.pos, turf_index.len);
        const TextView dirt = view(text, dirt_index.pos, dirt_index.len);
        // The scan for a day stops at the first undated slot and at the first slot older than
        // that day, and at the first usable slot of that day and course. So a slot is reached
        // for its own day only when every slot before it is dated and no older than it, and it
        // counts only when no usable slot before it has the same day and course.
        double oldest_before = std::numeric_limits<double>::infinity();
        TextView taken[horsedb::kSlotCount];
        int taken_count = 0;
        for (int k = 1; k <= horsedb::kSlotCount; ++k) {
            const std::size_t start = horsedb::kHeaderLength + horsedb::kSlotLength * (k - 1) + 1;
            const TextView head = view(text, start, kSlotHeadLength);
            const double date = val(view(head, 3, 7));
            if (date == 0) {
                break;
            }
            const bool reached = oldest_before >= date;
            oldest_before = std::min(oldest_before, date);
            if (!reached || head.size() < 9) {
                continue;
            }
            const TextView course = view(head, 1, 2);
            const TextView day = view(head, 3, 7);
            // Only the runs of the days and courses asked for are kept; a slot of another day
            // and course never stops the scan for them.
            const Text key = key_of(day, course);
            const auto found = every_key ? runs_.end() : runs_.find(key);
            if (!every_key && found == runs_.end()) {
                continue;
            }
            if (!run_within_limits(head)) {
                continue;
            }
            bool seen = false;
            for (int t = 0; t < taken_count && !seen; ++t) {
                seen = taken[t].substr(0, 2) == course && taken[t].substr(2, 7) == day;
            }
            if (seen) {
                continue;
            }
            taken[taken_count++] = head;
            // A run on neither turf nor dirt ends the scan for its day without being collected.
            const TextView surface = view(head, 10, 1);
            if (surface != U"*" && surface != U"/") {
                continue;
            }
            const TextView index = surface == U"*" ? turf : dirt;
            if (!surface_index_counts(index)) {
                continue;
            }
            // A short record's slot is padded, so the index always stands at 20-23.
            Text collected = base::pad_right(head, kSlotHeadLength);
            collected += index;
            std::vector<CollectedRun>& runs = every_key ? runs_[key] : found->second;
            runs.push_back(CollectedRun{std::move(collected)});
        }
    }
}

const std::vector<CollectedRun>& MeetingRunIndex::runs(TextView entry) const {
    if (entry.size() < kEntryLength) {
        return no_runs();
    }
    const auto found = runs_.find(key_of(entry.substr(0, 7), entry.substr(7, 2)));
    return found == runs_.end() ? no_runs() : found->second;
}

std::size_t MeetingRunIndex::key_count() const {
    return static_cast<std::size_t>(std::count_if(
        runs_.begin(), runs_.end(), [](const auto& entry) { return !entry.second.empty(); }));
}

}  // namespace turvane::course
