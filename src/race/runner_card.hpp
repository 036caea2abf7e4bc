// The runner card of the analysed race: for each card position 1 to 20 the runner's name, its
// record from the horse file (or a placeholder without runs), the weight carried, the jockey,
// the three training reports and the runner label; and how it is filled from the lines of the
// race card DENMA.BAS and from HorseTable.
#pragma once

#include <array>
#include <cstddef>
#include <vector>

#include "base/text_number.hpp"
#include "horsedb/horse_file.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::race {

using base::Text;
using base::TextView;

inline constexpr int kCardPositions = 20;

struct CardEntry {
    Text runner_name;   // characters 7-16 of the card line
    Text horse_number;  // characters 5-6 ("05")
    horsedb::HorseRecord runner_record;
    Text runner_weight;  // "55.0"
    Text runner_jockey;  // three characters
    Text training_prev;
    Text training_mid;
    Text training_now;
    // The record's 12-character name followed by the card position in 3 characters (" 12").
    Text runner_label;
};

class RunnerCard {
  public:
    // Card position 1 to 20.
    CardEntry& at(int position) { return entries_.at(static_cast<std::size_t>(position - 1)); }
    const CardEntry& at(int position) const {
        return entries_.at(static_cast<std::size_t>(position - 1));
    }

  private:
    std::array<CardEntry, kCardPositions> entries_;
};

struct TrainingReports {
    Text prev;
    Text mid;
    Text now;
};

// The text shown for a report the card does not hold.
inline constexpr char32_t kNoRecord[] = U"記録なし";

// The three training reports of a card line (its tail from character 31: "#", "%", "$" parts).
TrainingReports read_training_reports(TextView card_line);

struct CardReading {
    double race_number = 0;  // numeric value of the race number box
    double line_limit = 0;   // card_line_count
    int runner_count = 0;
    bool training = true;  // outside a virtual race the training reports are read too
};

// Fills runners 1, 2, ... from the card lines of the race, in file order, until the line limit
// or the runner count is reached or the lines end. Returns the number of runners read.
int read_runners(RunnerCard& card, const std::vector<Text>& card_lines, const CardReading& how);

// The runner's own number from its card line (characters 5-6), which differs from its card
// position once a horse is scratched; the card position where the line holds no number.
int horse_number_of(const CardEntry& runner, int position);

// The card position of the runner that bears the number among runners 1 to runner_count, or 0.
int position_of_number(const RunnerCard& card, int runner_count, int number);

// The record of a runner whose name is not in the horse file: no runs and zero indices.
horsedb::HorseRecord placeholder_record(TextView runner_name);

// "ｱｲｳｴｵ      " + "  5": the record's name (characters 9-20) and the card position.
Text runner_label(const horsedb::HorseRecord& record, int position);

// Gives runners 1 to runner_count their records: the first of the first `searched` records of
// the table whose characters 9-18 equal the runner's name, else a placeholder; then the labels.
void attach_records(RunnerCard& card, const horsedb::HorseTable& horses, std::size_t searched,
                    int runner_count);

}  // namespace turvane::race
