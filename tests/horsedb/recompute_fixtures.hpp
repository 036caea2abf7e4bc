// Run slots, records and course data made field by field for the recomputation tests.
#pragma once

#include <string>
#include <vector>

#include "base/text_number.hpp"
#include "course/course_data_file.hpp"
#include "horsedb/horse_record.hpp"

namespace turvane::horsedb::test_fixtures {

using base::Text;

// One run, every field at its width. The defaults make a plain turf run at Tokyo, 1600 m in
// 1:34.5 under 57.0 kg, that gains nothing, finishes 12th of 16 without a margin and has no
// closing time: its index is the pace against the standard and nothing more.
struct SlotFields {
    Text course = U"TO";
    Text race_date = U"2410.05";
    Text surface = U"*";
    Text distance = U"16";
    Text race_time = U"1345";
    Text weight_carried = U"570";
    Text early_position = U"12";
    Text finish_position = U"12";
    Text field_size = U"16";
    Text horse_number = U"08";
    Text last3f = U"000";
    Text going_code = U"1";
    Text body_weight = U"480";
    Text rival_name = U"ライバルホース　　　";
    Text margin = U"000 ";
    Text run_index = U"****";
    Text jockey_short = U"武豊　";
    Text race_class = U"0";
    Text pace = U"M";
    Text extra_code3 = U"000";
    Text race_short_name = U"＊＊＊＊";
    Text late_position = U"10";
    Text path_code = U"1";
    Text popularity = U"05";

    Text text() const {
        Text t;
        const auto add = [&t](const Text& value, std::size_t width) {
            t += base::pad_right(value, width);
        };
        add(course, 2);
        add(race_date, 7);
        add(surface, 1);
        add(distance, 2);
        add(race_time, 4);
        add(weight_carried, 3);
        add(early_position, 2);
        add(finish_position, 2);
        add(field_size, 2);
        add(horse_number, 2);
        add(last3f, 3);
        add(going_code, 1);
        add(body_weight, 3);
        add(rival_name, 10);
        add(margin, 4);
        add(run_index, 4);
        add(jockey_short, 3);
        add(race_class, 1);
        add(pace, 1);
        add(extra_code3, 3);
        add(race_short_name, 4);
        add(late_position, 2);
        add(path_code, 1);
        add(popularity, 2);
        t += Text(11, U'$');
        return t;
    }
};

// A provisional header as the horse data import writes it.
inline Text provisional_header(const Text& name = U"テストホース") {
    return Text(U"--------") + base::pad_right(name, 12) + base::pad_right(U"サイアー", 12) +
           base::pad_right(U"ダム", 12) + base::pad_right(U"ダムサイアー", 12) + U"1.0322" +
           Text(15, U'*') + U"Y22";
}

// A computed header with the given old turf and dirt indices.
inline Text computed_header(const Text& turf_index, const Text& dirt_index,
                            const Text& name = U"テストホース") {
    return Text(U" 0* 0/ 0") + base::pad_right(name, 12) + Text(7 * 4, U'0') + Text(14, U'*') +
           U" 900 " + base::pad_left(turf_index, 4) + U" " + base::pad_left(dirt_index, 4) +
           U" Y22";
}

// A record of the header and the slots, the rest empty.
inline HorseRecord record_of(const Text& header, const std::vector<SlotFields>& runs) {
    Text text = header;
    for (int i = 0; i < kSlotCount; ++i) {
        const std::size_t n = static_cast<std::size_t>(i);
        text += n < runs.size() ? runs[n].text() : RunSlot::empty().text;
    }
    return HorseRecord(text);
}

// A course data row with the two standards as they would be written.
inline course::CourseDataRow course_row(const Text& date, const Text& course, float turf,
                                        float dirt) {
    return course::CourseDataRow::make(date, course, course::value_field(turf),
                                       course::value_field(dirt));
}

inline course::CourseDataTable course_table(const std::vector<course::CourseDataRow>& rows) {
    course::CourseDataTable table;
    for (const auto& row : rows)
        (void)table.append(row);
    return table;
}

}  // namespace turvane::horsedb::test_fixtures
