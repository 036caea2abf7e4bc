/*
 * Finds the runs whose run index strays from the horse's own turf or dirt index, groups them by
 * race within three years, and scales the matching course data rows. The calls go in order:
 * deviating_runs builds the entries, record_deviating_races appends races to a caller-owned list,
 * and correct_recorded_days reads that list. The recorded list is shared, so it can carry races
 * from earlier calls.
 */
#include "course/time_series_adjustment.hpp"

#include <algorithm>
#include <array>

namespace turvane::course {

using base::Text;
using base::TextView;
using namespace horsedb;

namespace {

constexpr double kLeastRuns = 5;
constexpr double kWorstFinish = 10;
constexpr double kWidestMargin = 9;
constexpr std::size_t kYearsBack = 2;

double value_of(TextView text, Field field) {
    return base::numeric_value(base::mid(text, field.pos, field.len));
}

// The sign of the limit picks the direction. With limit 18, a run index of 1000 against a surface
// index of 980 deviates by 20, so it counts. With limit -12, a deviation of -15 counts because it
// is at most -12.
bool deviates(long long run_index, double surface_index, int limit) {
    const double deviation = static_cast<double>(run_index) - surface_index;
    return limit > 0 ? deviation >= limit : deviation <= limit;
}

// Each part is padded to its width so that key() and the year read at fixed positions.
DeviationEntry entry_of(const HorseRecord& record, const RunSlot& slot) {
    return {base::pad_right(record.horse_name(), 12) +
            base::pad_right(base::left(slot.text, 19), 19) + base::pad_right(slot.run_index(), 4) +
            base::pad_right(slot.finish_position(), 2) +
            base::pad_right(base::mid(slot.text, 35, 14), 14)};
}

// The entries of the newest year and of the two before it, each list in race order.
std::array<std::vector<DeviationEntry>, kYearsBack + 1> by_year(
    const std::vector<DeviationEntry>& entries, TextView newest_year) {
    std::array<std::vector<DeviationEntry>, kYearsBack + 1> years;
    const double newest = base::numeric_value(newest_year);
    for (const DeviationEntry& entry : entries) {
        // Characters 15-16 are the first two of the date. The newest year is matched as text and
        // the others by value: with newest "05", "04" goes to years[1], "03" to years[2], and
        // older years are dropped.
        const Text year = base::mid(entry.text, 15, 2);
        if (year == newest_year) {
            years[0].push_back(entry);
        } else if (base::numeric_value(year) == newest - 1) {
            years[1].push_back(entry);
        } else if (base::numeric_value(year) == newest - 2) {
            years[2].push_back(entry);
        }
    }
    for (auto& year : years) {
        // The stable sort brings equal races next to each other while keeping horse and slot order
        // within a race.
        std::stable_sort(year.begin(), year.end(), [](const auto& a, const auto& b) {
            return base::compare_text(a.key(), b.key()) < 0;
        });
    }
    return years;
}

}  // namespace

// 5000 gives 960; 6000 gives 950 + 15 = 965; 5001 gives whole_part(962.5025) = 962.
int overall_index_threshold(std::size_t horse_count) {
    if (horse_count <= 5000) {
        return 960;
    }
    return static_cast<int>(base::whole_part(950 + 0.0025 * static_cast<double>(horse_count)));
}

std::vector<DeviationEntry> deviating_runs(const HorseTable& horses, TextView newest_year,
                                           int threshold, int limit) {
    const double oldest_year = base::numeric_value(newest_year) - kYearsBack;
    std::vector<DeviationEntry> entries;
    for (const HorseRecord& record : horses.records()) {
        // A horse below the threshold or with fewer than 5 runs contributes no slot at all.
        if (base::numeric_value(record.field(header_field::overall_index)) < threshold ||
            base::numeric_value(record.field(header_field::run_count)) < kLeastRuns) {
            continue;
        }
        const double turf_index = base::numeric_value(record.field(header_field::turf_index));
        const double dirt_index = base::numeric_value(record.field(header_field::dirt_index));
        for (int i = 1; i <= kSlotCount; ++i) {
            const RunSlot slot = record.slot(i);
            const long long run_index =
                base::round_half_even(value_of(slot.text, slot_field::run_index));
            if (value_of(slot.text, slot_field::finish_position) > kWorstFinish ||
                value_of(slot.text, slot_field::margin) > kWidestMargin ||
                run_index <= kLowestCountedRunIndex ||
                base::numeric_value(base::left(slot.race_date(), 2)) < oldest_year) {
                continue;
            }
            const Text surface = slot.surface();
            if (surface != U"*" && surface != U"/") {
                continue;
            }
            if (deviates(run_index, surface == U"*" ? turf_index : dirt_index, limit)) {
                entries.push_back(entry_of(record, slot));
            }
        }
    }
    return entries;
}

void record_deviating_races(const std::vector<DeviationEntry>& entries, TextView newest_year,
                            std::vector<DeviationEntry>& recorded) {
    for (const auto& year : by_year(entries, newest_year)) {
        // The pair count runs on across races of the year. It only resets after each record, so
        // one race with 11 equal neighbours gives 10 pairs and one record.
        int pairs = 0;
        for (std::size_t j = 1; j < year.size(); ++j) {
            if (year[j - 1].key() != year[j].key()) {
                continue;
            }
            if (++pairs < kPairsPerRecord) {
                continue;
            }
            pairs = 0;
            // Only the last recorded race is checked, so the same race can return later in the
            // list.
            if (recorded.empty() || recorded.back().key() != year[j].key()) {
                recorded.push_back(year[j]);
            }
        }
    }
}

void correct_recorded_days(CourseDataTable& table, const std::vector<DeviationEntry>& recorded,
                           int limit) {
    // With limit 18 the factor is 1 - 0.009 = 0.991; with -12 it is 1.006.
    const float factor = 1.0f - static_cast<float>(limit) / 2000.0f;
    for (CourseDataRow& row : table.rows()) {
        for (std::size_t k = 0; k < recorded.size(); ++k) {
            const Text& entry = recorded[k].text;
            // A race that sits twice in a row in the list scales its row only once.
            if (k > 0 && recorded[k].key() == recorded[k - 1].key()) {
                continue;
            }
            // Characters 15-21 of the entry are the slot date and 13-14 the course, as laid out by
            // entry_of.
            if (row.date() != base::mid(entry, 15, 7) || row.course() != base::mid(entry, 13, 2)) {
                continue;
            }
            if (base::mid(entry, 22, 1) == U"*") {
                row.set_turf_field(value_field(static_cast<float>(row.turf_standard()) * factor));
            } else if (base::mid(entry, 22, 1) == U"/") {
                row.set_dirt_field(value_field(static_cast<float>(row.dirt_standard()) * factor));
            }
        }
    }
}

}  // namespace turvane::course
