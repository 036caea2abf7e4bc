/*
 * Counts the table's past runs on today's course, surface and distance that finished in the first
 * three, ran to an index of at least 970, met a field within six of today's runner count and lie
 * within 16 months, and sorts each into one of four early-position classes and one of three draw
 * classes. count_same_course walks every record's ten slots as views, and cell_of applies the
 * filters and picks the cell. show_same_course takes the race from the day settings and the Text1
 * date box, counts, prints the grid with its row and column shares on form7, and hides form7 once
 * the wait returns.
 */
#include "race/same_course.hpp"

#include <string>
#include <string_view>

#include "base/cp932.hpp"
#include "race/reference_races.hpp"
#include "race/runner_rating.hpp"

namespace turvane::race {

namespace {

using base::numeric_value;
using horsedb::Field;
using screen::Tab;
namespace slot_field = horsedb::slot_field;

// A field of a slot, shorter or empty where the slot is short; a view rather than a copy, as the
// walk over the whole table reads every slot.
TextView view(TextView slot, Field f) {
    // Positions are 1-based. A field starting past the slot's end gives an empty view, and one
    // running past the end is cut short by substr.
    if (f.pos > slot.size()) {
        return {};
    }
    return slot.substr(f.pos - 1, f.len);
}

// Slot k (1 to 10) of a record, shorter or empty where the record is short.
TextView slot_view(TextView record, int k) {
    // The slots follow the header back to back, so slot 3 starts two slot lengths after the
    // header.
    const std::size_t start =
        horsedb::kHeaderLength + horsedb::kSlotLength * static_cast<std::size_t>(k - 1);
    return start < record.size() ? record.substr(start, horsedb::kSlotLength) : TextView();
}

bool same_course_and_distance(TextView slot, const SameCourseRace& race) {
    return view(slot, slot_field::course) == race.course_code &&
           view(slot, slot_field::surface) == race.surface_symbol &&
           view(slot, slot_field::distance) == race.distance_text;
}

std::optional<SameCourseCell> cell_of(TextView slot, const SameCourseRace& race, int race_months) {
    if (!same_course_and_distance(slot, race)) {
        return std::nullopt;
    }
    // Only placings 1 to 3 with an index of 970 or more count, which drops runs below the average
    // class.
    if (numeric_value(view(slot, slot_field::finish_position)) > 3 ||
        numeric_value(view(slot, slot_field::run_index)) < 970) {
        return std::nullopt;
    }
    // A field of size 0 (a small race lets it within six runners) gives no position share.
    const double field = numeric_value(view(slot, slot_field::field_size));
    // With 12 runners today, fields of 6 to 18 are accepted. The zero test also keeps the division
    // below from running on an empty field.
    if (field > race.runner_count + 6 || field < race.runner_count - 6 || field == 0) {
        return std::nullopt;
    }
    if (race_months - month_count(view(slot, slot_field::race_date)) > 16) {
        return std::nullopt;
    }
    const double number = numeric_value(view(slot, slot_field::horse_number));
    // Horse numbers 1 to 4 are the inner draw, 5 to 10 the middle and 11 up the outer, matching
    // the legend print_table writes.
    const int draw = number < 5 ? 1 : number <= 10 ? 2 : 3;
    const double pct = numeric_value(view(slot, slot_field::early_position)) * 100 / field;
    // An early position of 5 in a field of 16 gives 31.25 %, class 2. Exactly 60 % still falls in
    // class 3.
    const int position = pct < 20 ? 1 : pct < 40 ? 2 : pct <= 60 ? 3 : 4;
    return SameCourseCell{position, draw};
}

int share(int part, int total) {
    if (total == 0) {
        return 0;
    }
    // The share is truncated: 1 of 3 gives 33. An empty grid gives 0 rather than dividing by zero.
    return static_cast<int>(base::whole_part(100.0 * part / total));
}

Text signed_number(int value) {
    return base::signed_text_double(value);
}

void print_table(screen::TextSurface& s, const SameCourseRace& race,
                 const SameCourseCounts& counts) {
    // The Tab values are the columns of the text surface. Each grid row and its share sit under
    // the draw headings printed at Tab 20, 30 and 40.
    s.print({});
    s.print({Tab{12}, U" " + race.course_code + U" " + race.surface_symbol + U" " +
                          race.distance_text + U"00M"});
    s.print({});
    s.print({Tab{10}, U"同じコース・距離で最近16ヶ月間に行われたレースにおける"});
    s.print({Tab{10}, U"３着以内入着馬の 枠順・前半位置取り別の分布を示します。"});
    s.print({});
    s.print({Tab{10}, Text(U"  該当馬合計") + signed_number(counts.total()) +
                          U"頭 (平均クラス未満のレースは除く)"});
    s.print({});
    s.print({});
    s.print({});
    s.print({Tab{20}, U" 内枠", Tab{30}, U" 中間枠", Tab{40}, U" 外枠", Tab{55}, U"位置率％"});
    s.print({});
    static constexpr const char32_t* kLabels[] = {U"先行", U"好位", U"中団", U"後方"};
    for (int p = 1; p <= 4; ++p) {
        s.print({Tab{10}, kLabels[p - 1], Tab{22}, signed_number(counts.count(p, 1)), Tab{32},
                 signed_number(counts.count(p, 2)), Tab{42}, signed_number(counts.count(p, 3)),
                 Tab{58}, signed_number(counts.position_share(p))});
        s.print({});
    }
    s.print({Tab{10}, U"-----------------------------------------------"});
    s.print({Tab{10}, U"枠率％", Tab{22}, signed_number(counts.draw_share(1)), Tab{32},
             signed_number(counts.draw_share(2)), Tab{42}, signed_number(counts.draw_share(3))});
    s.print({});
    s.print({Tab{10}, U" ( 内枠：1～4　　中間枠：5～10　　外枠: 11～ ）"});
}

}  // namespace

std::optional<SameCourseCell> same_course_cell(const horsedb::RunSlot& run,
                                               const SameCourseRace& race) {
    // Month gaps are counted from the date box, the same date count_same_course uses.
    return cell_of(run.text, race, month_count(race.date_box));
}

int SameCourseCounts::total() const {
    int sum = 0;
    for (const auto& row : counts) {
        for (const int f : row) {
            sum += f;
        }
    }
    return sum;
}

int SameCourseCounts::draw_share(int draw_class) const {
    int sum = 0;
    for (int p = 1; p <= 4; ++p) {
        sum += count(p, draw_class);
    }
    // This is the draw column's part of every counted cell, not of one position row.
    return share(sum, total());
}

int SameCourseCounts::position_share(int position_class) const {
    int sum = 0;
    for (int d = 1; d <= 3; ++d) {
        sum += count(position_class, d);
    }
    return share(sum, total());
}

SameCourseCounts count_same_course(const horsedb::HorseTable& horses, const SameCourseRace& race) {
    SameCourseCounts result;
    const int race_months = month_count(race.date_box);
    for (const horsedb::HorseRecord& horse : horses.records()) {
        const Text text = horse.text();
        const TextView record = text;
        // The runs are read from the latest until the first undated slot. Few slots are on
        // today's course and distance, so the dates are looked at only when one is: it counts
        // when every slot up to it is dated.
        int dated = 0;
        for (int k = 1; k <= horsedb::kSlotCount; ++k) {
            const TextView slot = slot_view(record, k);
            if (!same_course_and_distance(slot, race)) {
                continue;
            }
            // The dated count is kept across the matching slots of one record, so each slot's date
            // is read at most once. An undated slot ahead of a match ends the walk of that horse.
            while (dated < k &&
                   numeric_value(view(slot_view(record, dated + 1), slot_field::race_date)) != 0) {
                ++dated;
            }
            if (dated < k) {
                break;
            }
            if (const auto cell = cell_of(slot, race, race_months)) {
                // Classes run from 1, the grid indices from 0: position 1 to 4 picks the row and
                // draw 1 to 3 the column.
                ++result.counts[static_cast<std::size_t>(cell->position_class - 1)]
                               [static_cast<std::size_t>(cell->draw_class - 1)];
            }
        }
    }
    return result;
}

SameCourseRace same_course_race(const app::Program& program) {
    const app::DaySettings& s = program.settings;
    return SameCourseRace{s.course_code, s.surface_symbol, s.distance_text, s.runner_count,
                          program.form1.controls.at(U"Text1").text};
}

void show_same_course(app::Program& program) {
    const SameCourseRace race = same_course_race(program);
    const SameCourseCounts counts = count_same_course(program.horses, race);
    // record(horse_count()) is only read when the table holds at least one horse.
    if (program.horses.horse_count() > 0) {
        program.current_record = program.horses.record(program.horses.horse_count());
        program.run_slots = horsedb::UMASPLIT(program.current_record);
    }
    program.form1.surface.clear();
    app::TextWindow& window = program.form7;
    app::open_reference_window(window);
    window.caption = kSameCourseCaption;
    print_table(window.surface, race, counts);
    // form7 is hidden only after the wait returns.
    wait_on_form7(program);
    window.visible = false;
}

}  // namespace turvane::race
