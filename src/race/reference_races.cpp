/*
 * Builds the reference-races view on Form7 from ReferenceRaces, where each key groups the member
 * texts of one earlier race and each member is a runner's 12-character name followed by a stored
 * run slot. listed_races takes each key's date from its first member, orders the dates newest
 * first, maps each date back to the first key that carries it, and drops repeats and races with
 * fewer than two members. show_reference_races then prints one race line per listed key, taken
 * from the first member's run, followed by one line per member. Once more than 50 lines are used
 * it stops, waits on the Form7 prompt and hides the window.
 */
#include "race/reference_races.hpp"

#include "app/prompting.hpp"
#include "horsedb/code_tables.hpp"

namespace turvane::race {

namespace {

using base::left;
using base::mid;
using base::numeric_value;
using screen::Tab;

// A member: the runner's 12-character name followed by the 80 characters of its run.
constexpr std::size_t kMemberNameLength = 12;

Text member_name(TextView member) {
    return left(member, kMemberNameLength);
}

// The run starts at character 13, right after the 12-character name, because mid counts from 1.
horsedb::RunSlot member_run(TextView member) {
    return horsedb::RunSlot{mid(member, kMemberNameLength + 1, horsedb::kSlotLength)};
}

Text surface_name(TextView surface) {
    if (surface == U"*") {
        return U"芝";
    }
    if (surface == U"/") {
        return U"ダ";
    }
    return Text(surface);
}

// Codes 0 to 3 become two-character going names, with a full-width blank padding the one-character
// ones; any other code prints as stored.
Text going_name(TextView going) {
    if (going == U"0") {
        return U"良　";
    }
    if (going == U"1") {
        return U"や重";
    }
    if (going == U"2") {
        return U"重　";
    }
    if (going == U"3") {
        return U"不良";
    }
    return Text(going);
}

// Where the horse ran in the straight: inside, middle, outside; a code the table does not know
// shows as "＊".
Text path_name(TextView path) {
    // Only a single digit is mapped: 0 and 1 give 内, 2 gives 中, and 3 and 4 give 外. Digits 5 to 9,
    // other characters and longer codes all fall through to ＊.
    if (path.size() == 1 && path[0] >= U'0' && path[0] <= U'9') {
        if (path[0] <= U'1') {
            return U"内";
        }
        if (path[0] == U'2') {
            return U"中";
        }
        if (path[0] <= U'4') {
            return U"外";
        }
    }
    return U"＊";
}

void print_race_line(screen::TextSurface& s, const std::vector<Text>& members) {
    const Text& first = members.front();
    const horsedb::RunSlot run = member_run(first);
    const Text date = run.race_date();
    // The winner is the first member itself when it finished first, otherwise the rival name
    // stored in its run; either is cut to 8 characters.
    const Text winner = numeric_value(run.finish_position()) == 1 ? left(member_name(first), 8)
                                                                  : left(run.rival_name(), 8);
    // The date shows characters 1-2, 3-4 and 6-7 as year, month and day, skipping character 5. The
    // distance gets "00M" appended, so "16" prints as 1600M.
    s.print({Tab{2}, run.race_short_name(), Tab{12},
             U"(" + run.race_class() + U")  " + run.course(), Tab{24},
             mid(date, 1, 2) + U"年" + mid(date, 3, 2) + U"月" + mid(date, 6, 2) + U"日", Tab{40},
             surface_name(run.surface()) + run.distance() + U"00M", Tab{50},
             going_name(run.going_code()), Tab{57},
             run.field_size() + U"頭  P=" + horsedb::pace_symbol(run.pace()), Tab{70},
             U"①= " + winner});
}

void print_member_line(screen::TextSurface& s, TextView member) {
    const horsedb::RunSlot run = member_run(member);
    s.print({Tab{4},  left(member_name(member), 10),
             Tab{26}, run.race_time(),
             Tab{36}, run.early_position() + U"-",
             Tab{40}, run.late_position() + U"-",
             Tab{44}, run.finish_position(),
             Tab{50}, run.horse_number() + U"枠",
             Tab{60}, run.last3f() + U"  (",
             Tab{67}, path_name(run.path_code()) + U")",
             Tab{75}, left(run.weight_carried(), 2) + U"/",
             Tab{80}, run.body_weight() + U"kg",
             Tab{90}, left(run.jockey_short(), 2)});
}

}  // namespace

Text reference_date(const ReferenceRaces& references, std::size_t key) {
    const std::vector<Text>& members = references.members.at(key);
    if (members.empty()) {
        return Text();
    }
    return member_run(members.front()).race_date();
}

std::vector<Text> newest_first(std::vector<Text> dates) {
    const std::size_t k = dates.size();
    // This is a bubble sort, descending, on the 1-based entries j-1 and j. Because i starts at 2,
    // j-2 never underflows, and fewer than two dates leave both loops empty. For example, [230101,
    // 240505] with i=2, j=2 swaps to [240505, 230101]. Equal values are never swapped.
    for (std::size_t i = 2; i <= k; ++i) {
        for (std::size_t j = k; j >= i; --j) {
            if (numeric_value(dates[j - 2]) < numeric_value(dates[j - 1])) {
                std::swap(dates[j - 2], dates[j - 1]);
            }
        }
    }
    return dates;
}

std::vector<std::size_t> listed_races(const ReferenceRaces& references) {
    std::vector<Text> dates;
    for (std::size_t key = 0; key < references.keys.size(); ++key) {
        dates.push_back(reference_date(references, key));
    }
    std::vector<std::size_t> listed;
    // The first two characters of the race handled just before; keys are never empty.
    Text previous;
    for (const Text& date : newest_first(dates)) {
        std::size_t key = 0;
        // Two keys with the same date text both resolve here to the earlier key, so the later key
        // is never listed; the repeated date is then dropped by the two-character check below.
        while (key < references.keys.size() && reference_date(references, key) != date) {
            ++key;
        }
        if (key == references.keys.size()) {
            continue;
        }
        const Text beginning = left(references.keys[key], 2);
        if (beginning == previous) {
            continue;
        }
        // previous is set before the member check, so a one-member race still blocks the next key
        // that begins with the same two characters.
        previous = beginning;
        if (references.members[key].size() < 2) {
            continue;
        }
        listed.push_back(key);
    }
    return listed;
}

void wait_on_form7(app::Program& program) {
    (void)app::ask(program, U"  予想結果画面に戻る　==>　Enter", U"レース分析", 1500, 400);
}

void show_reference_races(app::Program& program, const ReferenceRaces& references) {
    app::TextWindow& window = program.form7;
    app::open_reference_window(window);
    window.caption = kReferenceRacesCaption;
    screen::TextSurface& s = window.surface;
    s.print({Tab{10}, U"< 当レース出走馬が２頭以上出走した最近の特別レースの実績 >"});
    s.print({});
    // The line check runs only after a whole race block, so the block that passes 50 lines is
    // printed in full.
    int lines = 3;
    // The no-races line depends only on keys being empty; when keys exist but all are filtered
    // out, nothing follows the heading.
    if (references.keys.empty()) {
        s.print({U"該当するレースはありません"});
    }
    for (const std::size_t key : listed_races(references)) {
        const std::vector<Text>& members = references.members[key];
        print_race_line(s, members);
        ++lines;
        for (const Text& member : members) {
            print_member_line(s, member);
            ++lines;
        }
        s.print({});
        ++lines;
        if (lines > 50) {
            break;
        }
    }
    wait_on_form7(program);
    window.visible = false;
}

}  // namespace turvane::race
