// The provider's horse data (qel_uma): one runner of the meeting a line, with its pedigree, its
// trainer and up to five recent runs, newest first. The same layout in both kinds. The horse data
// import turns each line into a HorseRecord and an IdRecord.
#pragma once

#include <string_view>
#include <vector>

#include "import/provider_line.hpp"

namespace turvane::import {

// One run block, each field as the characters at its place.
struct HorseDataRun {
    Text course;               // provider course code, 2 characters
    Text race_date;            // YYYYMMDD
    Text race_kind;            // "1", "2" special, "3" graded
    Text jump_flag;            // "1" for a jump race
    Text race_short_name;      // 4 characters, or "＊＊＊＊" when the race has none
    Text grade;                // grade digit: blank, "0", "1", "2"
    Text surface;              // surface digit
    Text distance;             // hundreds of metres, 2
    Text field_size;           // 2
    Text pace;                 // pace digit
    Text going;                // going digit
    Text horse_number;         // 2
    Text weight_carried;       // tenths of a kilogram, 3
    Text body_weight;          // 3
    Text jockey_short;         // 3
    Text popularity;           // 2
    Text finish_position;      // 2
    Text abnormality;          // 2; above 30 the horse did not finish normally
    Text alt_finish_position;  // 2; the position used when the abnormality code is above 30
    Text race_time;            // MSST
    Text margin;               // 3
    Text extra_code3;          // 3
    Text last3f;               // last 600 m, tenths of a second, 3
    Text early_position;       // 2
    Text alt_early_position;   // 2; used when the early position is 0
    Text late_position;        // 2
    Text path_code;            // 1
    Text rival_name;           // 10

    friend bool operator==(const HorseDataRun&, const HorseDataRun&) = default;
};

// A block is this many bytes long; the first begins at byte 1065 of the line.
inline constexpr long kRunBlockBytes = 552;
inline constexpr long kFirstRunBlockByte = 1065;
inline constexpr int kMaxRunBlocks = 5;

struct HorseDataLine {
    Text name_window;    // 12 characters
    Text horse_name;     // the name window up to its first blank
    Text birth_date;     // YYYYMMDD
    Text birth_yy;       // characters 3-4 of the birth date
    Text coat_code;      // 2
    Text sex;            // sex digit
    Text sire;           // 12
    Text dam;            // 12
    Text dam_sire;       // 12
    Text trainer_short;  // 3
    // The non-empty run blocks before the first empty one, at most five.
    std::vector<HorseDataRun> runs;

    friend bool operator==(const HorseDataLine&, const HorseDataLine&) = default;
};

HorseDataLine read_horse_data_line(TextView line);
HorseDataLine read_horse_data_line(std::string_view bytes);

// Every line of a horse data file, in file order; blank lines carry no horse.
std::vector<HorseDataLine> read_horse_data(std::string_view file);

}  // namespace turvane::import
