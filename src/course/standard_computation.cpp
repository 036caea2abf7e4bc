#include "course/standard_computation.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "base/cp932.hpp"
#include "course/meeting_days.hpp"
#include "horsedb/encoded_line.hpp"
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

// The fields of one record the collection reads, in the order it reads them: from the record's
// text when it is decoded, else from its bytes, walked character by character as the decoder
// splits them and decoded only where a field is taken out.
class RecordFields {
  public:
    explicit RecordFields(TextView text) : text_(text), cursor_(std::string_view()) {}
    explicit RecordFields(std::string_view bytes)
        : bytes_(bytes), cursor_(bytes), from_bytes_(true) {}

    // The characters at a 1-based position, fewer or none past the end. From bytes, positions
    // must come in ascending order and the characters are put in `buffer` (room for `len`).
    TextView field(std::size_t pos, std::size_t len, char32_t* buffer) {
        if (!from_bytes_) {
            return view(text_, pos, len);
        }
        cursor_.move_to(pos);
        if (cursor_.position() != pos) {
            return {};
        }
        const std::size_t start = cursor_.offset();
        const std::size_t count = cursor_.advance(len);
        const std::string_view bytes = bytes_.substr(start, cursor_.offset() - start);
        if (bytes.size() == count) {
            for (std::size_t i = 0; i < count; ++i) {
                buffer[i] = static_cast<unsigned char>(bytes[i]);
            }
        } else {
            const Text decoded = base::decode_cp932(bytes);
            std::copy(decoded.begin(), decoded.end(), buffer);
        }
        return {buffer, count};
    }

  private:
    TextView text_;
    std::string_view bytes_;
    horsedb::CharCursor cursor_;
    bool from_bytes_ = false;
};

// The most asked days and courses whose bytes are searched for in each record.
constexpr std::size_t kMostSlotStartsSearched = 8;

// Whether the bytes hold the needle (two bytes or more). Sixteen places are tried at once by their
// first and last bytes, and only the few where both agree are compared whole: a record is searched
// for each asked slot, and a general search costs more to set up than this whole scan.
bool holds(std::string_view bytes, std::string_view needle) {
    const std::size_t n = needle.size();
    if (bytes.size() < n) {
        return false;
    }
    std::size_t at = 0;
#ifdef __SSE2__
    const __m128i first = _mm_set1_epi8(needle[0]);
    const __m128i last = _mm_set1_epi8(needle[n - 1]);
    for (; at + (n - 1) + 16 <= bytes.size(); at += 16) {
        const __m128i starts = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at));
        const __m128i ends =
            _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes.data() + at + n - 1));
        auto candidates = static_cast<unsigned>(_mm_movemask_epi8(
            _mm_and_si128(_mm_cmpeq_epi8(starts, first), _mm_cmpeq_epi8(ends, last))));
        while (candidates != 0) {
            const auto k = static_cast<std::size_t>(__builtin_ctz(candidates));
            if (std::memcmp(bytes.data() + at + k, needle.data(), n) == 0) {
                return true;
            }
            candidates &= candidates - 1;
        }
    }
#endif
    for (; at + n <= bytes.size(); ++at) {
        if (std::memcmp(bytes.data() + at, needle.data(), n) == 0) {
            return true;
        }
    }
    return false;
}

MeetingRunIndex::Key key_of(TextView day, TextView course) {
    MeetingRunIndex::Key key;
    std::copy(day.begin(), day.end(), key.chars.begin());
    std::copy(course.begin(), course.end(), key.chars.begin() + 7);
    return key;
}

}  // namespace

std::size_t MeetingRunIndex::KeyHash::operator()(const Key& key) const {
    std::uint64_t h = 0xcbf29ce484222325ull;
    for (const char32_t c : key.chars) {
        h = (h ^ c) * 0x100000001b3ull;
    }
    return static_cast<std::size_t>(h ^ (h >> 29));
}

MeetingRunIndex::MeetingRunIndex(const horsedb::HorseTable& horses) {
    collect(horses, true);
}

MeetingRunIndex::MeetingRunIndex(const horsedb::HorseTable& horses,
                                 const std::vector<Text>& entries) {
    for (const Text& entry : entries) {
        if (entry.size() >= kEntryLength) {
            const TextView day = TextView(entry).substr(0, 7);
            const TextView course = TextView(entry).substr(7, 2);
            if (runs_.try_emplace(key_of(day, course)).second) {
                asked_slot_starts_.push_back(base::encode_cp932(Text(course) + Text(day)));
            }
        }
    }
    // Day mode asks for a day or two; month mode for hundreds, where the search would cost more
    // than it saves.
    if (asked_slot_starts_.size() > kMostSlotStartsSearched) {
        asked_slot_starts_.clear();
    }
    collect(horses, false);
}

// A slot's first nine characters are encoded as the codec encodes them, so a record whose slot
// begins with an asked course and day holds those very bytes.
bool MeetingRunIndex::may_hold_asked_run(std::string_view record_bytes) const {
    if (asked_slot_starts_.empty()) {
        return true;
    }
    // The slots follow the header's 80 characters, which take 80 bytes or more.
    const std::string_view slots =
        record_bytes.substr(std::min(record_bytes.size(), horsedb::kHeaderLength));
    return std::any_of(asked_slot_starts_.begin(), asked_slot_starts_.end(),
                       [&](const std::string& start) { return holds(slots, start); });
}

void MeetingRunIndex::collect(const horsedb::HorseTable& horses, bool every_key) {
    using horsedb::header_field::dirt_index;
    using horsedb::header_field::overall_index;
    using horsedb::header_field::turf_index;
    for (std::size_t i = 1; i <= horses.horse_count(); ++i) {
        const std::optional<std::string_view> bytes = horses.record_bytes(i);
        if (bytes && !every_key && !may_hold_asked_run(*bytes)) {
            continue;
        }
        RecordFields record = bytes ? RecordFields(*bytes) : RecordFields(horses.record(i).text);
        char32_t overall_chars[4];
        if (!overall_index_counts(record.field(overall_index.pos, 4, overall_chars))) {
            continue;
        }
        char32_t turf_chars[4];
        char32_t dirt_chars[4];
        const TextView turf = record.field(turf_index.pos, 4, turf_chars);
        const TextView dirt = record.field(dirt_index.pos, 4, dirt_chars);
        // The scan for a day stops at the first undated slot and at the first slot older than
        // that day, and at the first usable slot of that day and course. So a slot is reached
        // for its own day only when every slot before it is dated and no older than it, and it
        // counts only when no usable slot before it has the same day and course.
        double oldest_before = std::numeric_limits<double>::infinity();
        char32_t heads[horsedb::kSlotCount][kSlotHeadLength];
        TextView taken[horsedb::kSlotCount];
        int taken_count = 0;
        for (int k = 1; k <= horsedb::kSlotCount; ++k) {
            const std::size_t start = horsedb::kHeaderLength + horsedb::kSlotLength * (k - 1) + 1;
            const TextView head = record.field(start, kSlotHeadLength, heads[k - 1]);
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
            const Key key = key_of(day, course);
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
