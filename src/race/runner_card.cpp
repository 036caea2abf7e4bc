/*
 * Reads the runner card of one race. read_runners picks the card lines carrying the race number
 * and cuts each runner's name, horse number, weight, jockey and, on request, its three training
 * reports into 1-based card positions. attach_records then joins each runner to the first
 * HorseTable record bearing its name, falls back to a placeholder record when there is none, and
 * builds the runner's label. horse_number_of and position_of_number translate between card
 * positions and horse numbers.
 */
#include "race/runner_card.hpp"

#include <algorithm>

namespace turvane::race {

namespace {

using base::mid;
using base::numeric_value;

// Blanks are removed from both ends; only half-width ones, as the card's texts are trimmed.
Text trim_spaces(TextView text) {
    const std::size_t first = text.find_first_not_of(U' ');
    if (first == TextView::npos) {
        return Text();
    }
    const std::size_t last = text.find_last_not_of(U' ');
    return Text(text.substr(first, last - first + 1));
}

// 1-based position of the first c in the text, 0 when absent.
std::size_t position_of(TextView text, char32_t c) {
    const std::size_t at = text.find(c);
    return at == TextView::npos ? 0 : at + 1;
}

// A report shorter than four characters says nothing; otherwise two blanks set off its last
// `tail` characters (the trainer's rating of the work).
Text finish_report(Text report, std::size_t tail) {
    if (report.size() < 4) {
        return kNoRecord;
    }
    // A report of four characters or more gets two blanks before its last tail characters:
    // "ABCDEF" with tail 4 becomes "AB  CDEF". With tail 5 and a four-character report, the blanks
    // go in front.
    const std::size_t at = report.size() >= tail ? report.size() - tail : 0;
    report.insert(at, U"  ");
    return report;
}

char32_t training_mark(char32_t digit) {
    switch (digit) {
        case U'1':
            return U'☆';
        case U'2':
            return U'＄';
        case U'3':
            return U'▼';
        case U'4':
            return U'○';
        case U'5':
            return U'▽';
        default:
            return digit;
    }
}

// The name characters a runner is looked up by: 9-18 of the record (fewer for a short one).
TextView lookup_name(TextView record) {
    // substr stops at the end of the record, so a record of 9 to 17 characters gives a shorter
    // name.
    return record.size() < 9 ? TextView() : record.substr(8, 10);
}

}  // namespace

TrainingReports read_training_reports(TextView card_line) {
    // The reports start at character 31 of the line, and the positions below are 1-based within
    // this tail.
    const Text tail = mid(card_line, 31);
    std::size_t p = position_of(tail, U'%');
    const std::size_t d = position_of(tail, U'$');
    if (p == 0 && d == 0) {
        return {kNoRecord, kNoRecord, kNoRecord};
    }
    if (p == 0) {
        p = d;
    }
    Text prev;
    Text interim;
    Text now;
    // The previous report is characters 2 to p-1 of the tail, leaving out character 1; for
    // example, p = 10 gives 8 characters.
    if (p > 2) {
        prev = mid(tail, 2, p - 2);
    }
    if (p == d) {
        interim = trim_spaces(mid(tail, p + 1, d - 1));
    } else if (p < d) {
        // With "%" before "$", the interim report is what lies between them; a "$" before the "%"
        // leaves it empty, so it reads as kNoRecord.
        interim = trim_spaces(mid(tail, p + 1, d - p - 1));
    } else if (d == 0) {
        // No "$" part: the interim report runs to the end and there is no report of this week.
        interim = trim_spaces(mid(tail, p + 1));
    }
    if (interim.rfind(U"連闘", 0) == 0) {
        interim = base::left(interim, 16);
    }
    if (d > 0) {
        now = trim_spaces(mid(tail, d + 1, 85));
    }
    TrainingReports reports{finish_report(std::move(prev), 4), finish_report(std::move(interim), 4),
                            finish_report(std::move(now), 5)};
    // The last character of this week's report is the trainer's rating digit, which is replaced by
    // its mark.
    if (reports.now != kNoRecord) {
        reports.now.back() = training_mark(reports.now.back());
    }
    return reports;
}

int read_runners(RunnerCard& card, const std::vector<Text>& card_lines, const CardReading& how) {
    const int most = std::min(how.runner_count, kCardPositions);
    int n = 0;
    for (const Text& line : card_lines) {
        // n counts the runners taken; reading stops when n equals line_limit or reaches
        // runner_count capped at kCardPositions.
        if (static_cast<double>(n) == how.line_limit || n >= most) {
            break;
        }
        // Only lines whose characters 3-4 hold this race number belong to the race.
        if (numeric_value(mid(line, 3, 2)) != how.race_number) {
            continue;
        }
        ++n;
        CardEntry& runner = card.at(n);
        runner.runner_name = mid(line, 7, 10);
        runner.horse_number = mid(line, 5, 2);
        // Characters 22-24 such as "575" give the weight "57.5".
        runner.runner_weight = mid(line, 22, 2) + U"." + mid(line, 24, 1);
        runner.runner_jockey = mid(line, 25, 3);
        // Without training, the report fields keep whatever they held before.
        if (how.training) {
            TrainingReports reports = read_training_reports(line);
            runner.training_prev = std::move(reports.prev);
            runner.training_mid = std::move(reports.mid);
            runner.training_now = std::move(reports.now);
        }
    }
    return n;
}

int horse_number_of(const CardEntry& runner, int position) {
    // A horse number that is unreadable or does not round into 1-99 falls back to the card
    // position.
    const auto number = base::rounded_in_range(numeric_value(runner.horse_number), 1, 99);
    return number ? static_cast<int>(*number) : position;
}

int position_of_number(const RunnerCard& card, int runner_count, int number) {
    const int runners = std::min(runner_count, kCardPositions);
    for (int p = 1; p <= runners; ++p) {
        if (horse_number_of(card.at(p), p) == number) {
            return p;
        }
    }
    return 0;
}

horsedb::HorseRecord placeholder_record(TextView runner_name) {
    // The name starts at character 9 and is padded to 12 characters, matching the {9, 12} field
    // that runner_label reads.
    return horsedb::HorseRecord(U"00*00/00" + base::pad_right(runner_name, 12));
}

Text runner_label(const horsedb::HorseRecord& record, int position) {
    return record.field({9, 12}) +
           base::pad_left(base::signed_text(static_cast<float>(position)), 3);
}

void attach_records(RunnerCard& card, const horsedb::HorseTable& horses, std::size_t searched,
                    int runner_count) {
    const int runners = std::min(runner_count, kCardPositions);
    // One walk through the table finds every runner's first record by its first 18 characters.
    std::vector<std::size_t> found(static_cast<std::size_t>(runners) + 1, 0);
    int missing = runners;
    const std::size_t last = std::min(searched, horses.horse_count());
    // The walk stops once every runner is found; runners sharing a name all take the same first
    // record.
    for (std::size_t i = 1; i <= last && missing > 0; ++i) {
        const Text head = horses.record(i).field({1, 18});
        const TextView name = lookup_name(head);
        for (int s = 1; s <= runners; ++s) {
            if (found[static_cast<std::size_t>(s)] == 0 && name == card.at(s).runner_name) {
                found[static_cast<std::size_t>(s)] = i;
                --missing;
            }
        }
    }
    for (int s = 1; s <= runners; ++s) {
        CardEntry& runner = card.at(s);
        const std::size_t at = found[static_cast<std::size_t>(s)];
        // A runner absent from the searched records gets a placeholder record built from its name
        // on the card.
        runner.runner_record = at != 0 ? horses.record(at) : placeholder_record(runner.runner_name);
        runner.runner_label = runner_label(runner.runner_record, s);
    }
}

}  // namespace turvane::race
