/*
 * Builds the ranking tables from the horse records. open_class_lists walks the records from last
 * to first and files each horse whose index clears 989 with enough runs into up to four capped
 * lists, then stable-sorts each list by its value text, so equal values keep that reversed order.
 * class_counts puts every record in the ability_class of one rounded index. distance_table walks
 * the run slots of horses whose rounded overall index lies in 950-1100 and counts their recent
 * runs per surface total and per distance row.
 */
#include "horsedb/ability_ranking.hpp"

#include <algorithm>
#include <optional>

namespace turvane::horsedb {

using base::Text;
using base::TextView;

namespace {

// Reads a header field as a number through base::numeric_value; every threshold test below goes
// through it.
double value_of(const HorseRecord& record, Field field) {
    return base::numeric_value(record.field(field));
}

// record_number is 1-based, as open_class_lists passes it, so the first record of the file is
// labelled 1.
Text ranked_label(std::size_t record_number, TextView name) {
    return base::pad_right(base::signed_text_double(static_cast<double>(record_number)), 6) + U" " +
           Text(name);
}

// Anything past kOpenClassListCapacity is dropped without notice. Records are offered from last to
// first and sorting comes only afterwards, so a full list holds the horses nearest the end of the
// file, whatever their values.
void add(std::vector<RankedHorse>& list, const Text& label, Text value) {
    if (list.size() < kOpenClassListCapacity) {
        list.push_back({label, std::move(value)});
    }
}

// std::stable_sort with a strict greater-than puts the highest value first and leaves ties in the
// order they were added. The comparison is on the value texts, not on their numbers.
void highest_first(std::vector<RankedHorse>& list) {
    std::stable_sort(list.begin(), list.end(), [](const RankedHorse& a, const RankedHorse& b) {
        return base::compare_text(a.value, b.value) > 0;
    });
}

// The row of a distance text: the row of its exact text, else the last row, which takes every
// distance from `open_from` on.
template <std::size_t N>
std::optional<std::size_t> distance_row(TextView distance, const std::array<TextView, N>& rows,
                                        double open_from) {
    // Only an exact text match finds a row; any other text falls to the numeric test below.
    const auto found = std::find(rows.begin(), rows.end(), distance);
    if (found != rows.end()) {
        return static_cast<std::size_t>(found - rows.begin());
    }
    // N is one past the listed rows, which is the array's last slot: kTurfRows holds 8 texts, so N
    // = 8 selects table.turf[8]. A distance below open_from that matches no row counts in no row,
    // e.g. turf "26", since 26 < 30.
    if (base::numeric_value(distance) >= open_from) {
        return N;
    }
    return std::nullopt;
}

constexpr std::array<TextView, kTurfDistanceRows - 1> kTurfRows = {U"10", U"12", U"14", U"16",
                                                                   U"18", U"20", U"22", U"24"};
constexpr std::array<TextView, kDirtDistanceRows - 1> kDirtRows = {U"10", U"12", U"14", U"17",
                                                                   U"18"};

// DistanceRow::average later divides index_sum by runs.
void count(DistanceRow& row, long long value) {
    ++row.runs;
    row.index_sum += value;
}

}  // namespace

OpenClassLists open_class_lists(const std::vector<HorseRecord>& records, bool three_year_olds,
                                double analysis_yy) {
    OpenClassLists lists;
    // i counts down from records.size() to 1, so i is the 1-based record number and i - 1 the
    // vector index. An empty vector skips the loop, since 0 >= 1 is false.
    for (std::size_t i = records.size(); i >= 1; --i) {
        const HorseRecord& r = records[i - 1];
        if (r.field({78, 2}) == U"AB") {
            continue;
        }
        // An exact test on doubles: with analysis_yy 25, only a horse whose birth_yy reads 22 is
        // kept.
        if (three_year_olds && analysis_yy - value_of(r, header_field::birth_yy) != 3) {
            continue;
        }
        const Text label = ranked_label(i, r.horse_name());
        // The summer and winter tests below both use this overall run count, not a count per
        // season.
        const double runs = value_of(r, header_field::run_count);
        // Turf needs an index above 989 and more than two turf runs. The value filed is the five
        // characters of field {68, 5} as they stand, not a converted number.
        if (value_of(r, header_field::turf_index) > 989 &&
            value_of(r, header_field::turf_run_count) > 2) {
            add(lists.turf, label, r.field({68, 5}));
        }
        if (value_of(r, header_field::dirt_index) > 989 &&
            value_of(r, header_field::dirt_run_count) > 2) {
            add(lists.dirt, label, r.field({73, 5}));
        }
        if (value_of(r, header_field::apt_summer) > 989 && runs > 3) {
            add(lists.summer, label, r.apt_summer());
        }
        if (value_of(r, header_field::apt_winter) > 989 && runs > 3) {
            add(lists.winter, label, r.apt_winter());
        }
    }
    // Sorting happens once, after every record has been filed.
    for (auto* list : {&lists.turf, &lists.dirt, &lists.summer, &lists.winter}) {
        highest_first(*list);
    }
    return lists;
}

// Worked cases: 1000 gives 2 + 0 = 2; 991 gives 2 + 9/10, which truncates to 2; 990 gives 2 + 1 =
// 3; 911 gives 2 + 89/10, which truncates to 10; 910 falls to the last test and gives 11; 899 and
// any negative value give 12.
int ability_class(long long v) {
    if (v == 0) {
        return 0;
    }
    if (v >= 1001) {
        return 1;
    }
    if (v >= 911) {
        return 2 + static_cast<int>((1000 - v) / 10);
    }
    return v >= 900 ? 11 : 12;
}

std::array<std::size_t, kAbilityClasses> class_counts(const std::vector<HorseRecord>& records,
                                                      Field index) {
    std::array<std::size_t, kAbilityClasses> counts{};
    for (const HorseRecord& r : records) {
        // The index is rounded by base::round_half_even before classing. Class 0, a zero index, is
        // skipped, which keeps k - 1 within 0..11.
        if (const int k = ability_class(base::round_half_even(value_of(r, index))); k > 0) {
            ++counts[static_cast<std::size_t>(k - 1)];
        }
    }
    return counts;
}

DistanceTable distance_table(const std::vector<HorseRecord>& records, double from_yy) {
    DistanceTable table;
    for (const HorseRecord& r : records) {
        // The overall index is rounded before the 950-1100 window is tested. The turf and dirt
        // indices below are truncated by the cast instead.
        const long long overall = base::round_half_even(value_of(r, header_field::overall_index));
        if (overall <= 949 || overall >= 1101) {
            continue;
        }
        const long long turf_index = static_cast<long long>(value_of(r, header_field::turf_index));
        const long long dirt_index = static_cast<long long>(value_of(r, header_field::dirt_index));
        // Slots are numbered from 1 to kSlotCount.
        const RunSlots slots = UMASPLIT(r);
        for (int i = 1; i <= kSlotCount; ++i) {
            const RunSlot& run = slots.slot(i);
            const double index = base::numeric_value(run.run_index());
            // The year is the first two characters of the race date read as a number, so with
            // from_yy 20 a date starting "19" is skipped.
            if (index < 900 || index > 1100 ||
                base::numeric_value(base::left(run.race_date(), 2)) < from_yy) {
                continue;
            }
            const auto run_index = static_cast<long long>(index);
            // "*" and "/" are the turf and dirt symbols that surface_symbol builds; any other
            // symbol, such as "\" for a jump, counts nowhere. The surface total adds the horse's
            // own turf or dirt index once per qualifying run, while the distance row adds the
            // run's index.
            if (run.surface() == U"*") {
                count(table.turf_total, turf_index);
                // The last turf row opens at 30 and the last dirt row at 20. Dirt "20" matches no
                // listed row, reads 20 >= 20, and so lands in dirt[5].
                if (const auto row = distance_row(run.distance(), kTurfRows, 30)) {
                    count(table.turf[*row], run_index);
                }
            } else if (run.surface() == U"/") {
                count(table.dirt_total, dirt_index);
                if (const auto row = distance_row(run.distance(), kDirtRows, 20)) {
                    count(table.dirt[*row], run_index);
                }
            }
        }
    }
    return table;
}

}  // namespace turvane::horsedb
