// The ability ranking of the database management window, computed from the horse table: the
// lists of open-class horses (an index of 990 or more) on turf, on dirt, in summer and in winter,
// the count of horses per ability class, and the average run index per distance of the recent
// runs of strong horses.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "horsedb/horse_record.hpp"

namespace turvane::horsedb {

// One horse of an open-class list. The label is the record number in six characters (its signed
// text, then blanks), a blank and the 12-character name; the value is the index text, whose
// digits are right-aligned so that text order is number order.
struct RankedHorse {
    base::Text label;
    base::Text value;
};

struct OpenClassLists {
    std::vector<RankedHorse> turf;
    std::vector<RankedHorse> dirt;
    std::vector<RankedHorse> summer;
    std::vector<RankedHorse> winter;
};

inline constexpr std::size_t kOpenClassListCapacity = 2000;

// The lists, each highest value first; horses of one value in the reverse of their file order.
// Records marked "AB" at positions 78-79 are left out; with three_year_olds, so is every horse
// whose birth year is not three before analysis_yy.
OpenClassLists open_class_lists(const std::vector<HorseRecord>& records, bool three_year_olds,
                                double analysis_yy);

// The ability class of an index value (rounded): 1 for 1001 and above, 2 to 10 for the ten-point
// bands from 991-1000 down to 911-920, 11 for 900-910, 12 below 900; 0 for 0, which counts in no
// class.
int ability_class(long long value);
inline constexpr int kAbilityClasses = 12;

// The horses per class by the index at `index` (overall, turf or dirt), classes 1 to 12 at 0-11.
std::array<std::size_t, kAbilityClasses> class_counts(const std::vector<HorseRecord>& records,
                                                      Field index);

// The runs of the distance table: count and sum of run indices per distance row, and the totals
// of each surface (summing the horse's turf or dirt index).
struct DistanceRow {
    std::size_t runs = 0;
    long long index_sum = 0;
    long long average() const { return runs == 0 ? 0 : index_sum / static_cast<long long>(runs); }
};
inline constexpr std::size_t kTurfDistanceRows = 9;  // 1000 to 2400 m and 3000 m on
inline constexpr std::size_t kDirtDistanceRows = 6;  // 1000 to 1800 m and 2000 m on
struct DistanceTable {
    std::array<DistanceRow, kTurfDistanceRows> turf;
    std::array<DistanceRow, kDirtDistanceRows> dirt;
    DistanceRow turf_total;
    DistanceRow dirt_total;
};

// The runs of horses with an overall index of 950 to 1100 whose run index is 900 to 1100 and
// whose year is at least from_yy.
DistanceTable distance_table(const std::vector<HorseRecord>& records, double from_yy);

}  // namespace turvane::horsedb
