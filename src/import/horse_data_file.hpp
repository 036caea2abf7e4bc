// The provider's horse data (qel_uma): one runner of the meeting a line, with its pedigree, its
// trainer and up to five recent runs, newest first. The same layout in both kinds. The horse data
// import turns each line into a HorseRecord and an IdRecord.
#pragma once

#include <algorithm>
#include <array>
#include <string_view>
#include <vector>

#include "import/provider_line.hpp"

namespace turvane::import {

// One run block, each field as the characters at its place.
struct HorseDataRun {
    FieldText<2> course;               // provider course code, 2 characters
    FieldText<8> race_date;            // YYYYMMDD
    FieldText<1> race_kind;            // "1", "2" special, "3" graded
    FieldText<1> jump_flag;            // "1" for a jump race
    FieldText<4> race_short_name;      // 4 characters, or "＊＊＊＊" when the race has none
    FieldText<1> grade;                // grade digit: blank, "0", "1", "2"
    FieldText<1> surface;              // surface digit
    FieldText<2> distance;             // hundreds of metres, 2
    FieldText<2> field_size;           // 2
    FieldText<1> pace;                 // pace digit
    FieldText<1> going;                // going digit
    FieldText<2> horse_number;         // 2
    FieldText<3> weight_carried;       // tenths of a kilogram, 3
    FieldText<3> body_weight;          // 3
    FieldText<3> jockey_short;         // 3
    FieldText<2> popularity;           // 2
    FieldText<2> finish_position;      // 2
    FieldText<2> abnormality;          // 2; above 30 the horse did not finish normally
    FieldText<2> alt_finish_position;  // 2; the position used when the abnormality code is above 30
    FieldText<4> race_time;            // MSST
    FieldText<3> margin;               // 3
    FieldText<3> extra_code3;          // 3
    FieldText<3> last3f;               // last 600 m, tenths of a second, 3
    FieldText<2> early_position;       // 2
    FieldText<2> alt_early_position;   // 2; used when the early position is 0
    FieldText<2> late_position;        // 2
    FieldText<1> path_code;            // 1
    FieldText<10> rival_name;          // 10

    friend bool operator==(const HorseDataRun&, const HorseDataRun&) = default;
};

// A block is this many bytes long; the first begins at byte 1065 of the line.
inline constexpr long kRunBlockBytes = 552;
inline constexpr long kFirstRunBlockByte = 1065;
inline constexpr int kMaxRunBlocks = 5;

// The run blocks of a line, held in place: a line has at most five, and a meeting's horse data
// would otherwise cost an allocation a horse. Used as a vector is; a block past the fifth is not
// kept.
class HorseDataRuns {
  public:
    using value_type = HorseDataRun;
    using iterator = HorseDataRun*;
    using const_iterator = const HorseDataRun*;

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    static constexpr std::size_t capacity() { return kMaxRunBlocks; }

    HorseDataRun& operator[](std::size_t k) { return runs_[k]; }
    const HorseDataRun& operator[](std::size_t k) const { return runs_[k]; }
    HorseDataRun& front() { return runs_[0]; }
    const HorseDataRun& front() const { return runs_[0]; }
    HorseDataRun& back() { return runs_[size_ - 1]; }
    const HorseDataRun& back() const { return runs_[size_ - 1]; }
    iterator begin() { return runs_.data(); }
    iterator end() { return runs_.data() + size_; }
    const_iterator begin() const { return runs_.data(); }
    const_iterator end() const { return runs_.data() + size_; }

    // The next block, as made (empty fields); none past the fifth.
    HorseDataRun& emplace_back() {
        if (size_ < kMaxRunBlocks) {
            ++size_;
        }
        return runs_[size_ - 1];
    }
    void push_back(const HorseDataRun& run) { emplace_back() = run; }
    void clear() { size_ = 0; }

    friend bool operator==(const HorseDataRuns& a, const HorseDataRuns& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    std::array<HorseDataRun, kMaxRunBlocks> runs_;
    std::size_t size_ = 0;
};

struct HorseDataLine {
    FieldText<12> name_window;   // 12 characters
    FieldText<12> horse_name;    // the name window up to its first blank
    FieldText<8> birth_date;     // YYYYMMDD
    FieldText<2> birth_yy;       // characters 3-4 of the birth date
    FieldText<2> coat_code;      // 2
    FieldText<1> sex;            // sex digit
    FieldText<12> sire;          // 12
    FieldText<12> dam;           // 12
    FieldText<12> dam_sire;      // 12
    FieldText<3> trainer_short;  // 3
    HorseDataRuns runs;          // the non-empty run blocks before the first empty one

    friend bool operator==(const HorseDataLine&, const HorseDataLine&) = default;
};

HorseDataLine read_horse_data_line(const ProviderLine& line);
// The same into a record just made, so a file's records are filled where they stay.
void read_horse_data_line(const ProviderLine& line, HorseDataLine& into);
HorseDataLine read_horse_data_line(std::string_view bytes);

// Every line of a horse data file, in file order; blank lines carry no horse.
std::vector<HorseDataLine> read_horse_data(std::string_view file);

}  // namespace turvane::import
