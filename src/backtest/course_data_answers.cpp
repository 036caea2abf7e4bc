/*
 * Counts how far back the recomputation after a horse data import must reach, lists the days and
 * courses of a results import, and packs either into the scripted answers of month or day mode.
 * months_back_to_new_runs first puts every run the horse file holds into a set of keys. It then
 * measures each delivered run missing from that set against today's month, keeping the oldest.
 */
#include "backtest/course_data_answers.hpp"

#include <algorithm>
#include <string>
#include <unordered_set>

#include "course/meeting_days.hpp"
#include "horsedb/code_tables.hpp"
#include "import/horse_data_records.hpp"

namespace turvane::backtest {

namespace {

using base::Text;
using base::TextView;

constexpr std::size_t kRunKeyLength = 9;  // course and date, the first nine characters of a slot

// The key is the horse's name key, a bar, then the first nine characters of the slot. A slot
// shorter than nine characters goes in whole.
Text run_key(TextView name_field, TextView slot) {
    return import::name_key(name_field) + U"|" + Text(slot.substr(0, kRunKeyLength));
}

// Months on the two-digit year the files hold; a year past today's is of the century before.
int month_number(int yy, int month, int today_yy) {
    // Example: today in 2024 gives today_yy 24 and March gives 24*12+3 = 291. A run dated 98/05 is
    // taken as 1998 and gives (98-100)*12+5 = -19, so it is 310 months back.
    return (yy > today_yy ? yy - 100 : yy) * 12 + month;
}

}  // namespace

std::optional<int> months_back_to_new_runs(const horsedb::HorseTable& horses,
                                           const std::vector<import::HorseDataLine>& delivered,
                                           base::CalendarDate today) {
    std::unordered_set<Text> held;
    // Every slot of every record goes into the set, blank ones included, so lookups cost one hash
    // each.
    for (std::size_t i = 1; i <= horses.horse_count(); ++i) {
        const horsedb::HorseRecord& record = horses.record(i);
        const Text name = record.horse_name();
        for (int k = 1; k <= horsedb::kSlotCount; ++k) {
            held.insert(run_key(name, record.slot(k).text));
        }
    }
    const int today_yy = today.year % 100;
    const int this_month = month_number(today_yy, today.month, today_yy);
    std::optional<int> oldest;
    for (const import::HorseDataLine& line : delivered) {
        for (const horsedb::RunSlot& slot : import::delivered_runs(line).slots) {
            // Both sides pass the name through name_key, so a delivered name matches the stored
            // one whenever their keys agree.
            if (held.count(run_key(line.name_window, slot.text)) != 0) {
                continue;
            }
            const Text date = slot.race_date();
            // The race date's first two characters are read as the year and the next two as the
            // month. The day is not used.
            const int month =
                month_number(static_cast<int>(base::numeric_value(date.substr(0, 2))),
                             static_cast<int>(base::numeric_value(date.substr(2, 2))), today_yy);
            oldest = oldest ? std::min(*oldest, month) : month;
        }
    }
    if (!oldest) {
        return std::nullopt;
    }
    // A run dated after today's month gives a negative count and clamps to 0. Example: this_month
    // 291 and oldest 280 give 11.
    return std::clamp(this_month - *oldest, 0, course::kMaxMonthsBack);
}

std::vector<Text> result_entries(const std::vector<import::RunnerResultLine>& runners) {
    std::vector<Text> entries;
    for (const import::RunnerResultLine& runner : runners) {
        const TextView date = runner.race_date;
        // The date needs at least eight characters, since the entry reads characters up to index
        // 7.
        if (date.size() < 8) {
            continue;
        }
        // Example: race date "20240315" gives "2403.15" followed by the course's code.
        const Text entry = Text(date.substr(2, 4)) + U"." + Text(date.substr(6, 2)) +
                           horsedb::JOCODE(runner.course).code;
        // A linear search keeps the first occurrence of each entry in file order. The cost grows
        // with the square of the number of distinct entries.
        if (std::find(entries.begin(), entries.end(), entry) == entries.end()) {
            entries.push_back(entry);
        }
    }
    return entries;
}

Answers month_mode_answers(int months_back) {
    return {Text(U"M"), base::from_utf8(std::to_string(months_back)), Text(U"N"), Text(U"Y")};
}

Answers day_mode_answers(const std::vector<Text>& entries) {
    Answers answers{Text(U"D")};
    answers.insert(answers.end(), entries.begin(), entries.end());
    // The blank answer ends the list of entries; the three answers after it confirm the
    // computation, decline the listing and merge.
    answers.insert(answers.end(), {Text(), Text(U"Y"), Text(U"N"), Text(U"Y")});
    return answers;
}

}  // namespace turvane::backtest
