/*
 * Checks the race chosen in the boxes against the loaded race list and builds the SelectedRace
 * from fixed-position fields of its list line. select_race runs its checks in order: the size of
 * the list, a line with the race number, a well-formed date and course, matching course and date
 * boxes, not a jump race, not a newcomer race, and the runner count. Each failing check returns a
 * message instead of a race. analysis_status formats the status line shown while the selected race
 * is being analysed.
 */
#include "race/race_selection.hpp"

#include <algorithm>

#include "base/file_check.hpp"
#include "race/runner_card.hpp"

namespace turvane::race {

namespace {

using base::Failure;
using base::mid;
using base::numeric_value;

// A course code of the race list: two letters or full-width characters, never control bytes.
bool is_course_text(TextView text) {
    // Accepts exactly two characters, none of them a space, an ASCII control character, DEL or a
    // C1 control character.
    return text.size() == 2 && std::all_of(text.begin(), text.end(), [](char32_t c) {
               return c > U' ' && c != 0x7F && !(c >= 0x80 && c < 0xA0);
           });
}

}  // namespace

bool race_number_in_range(TextView race_number_box) {
    const double r = numeric_value(race_number_box);
    return r != 0 && r <= 12;
}

base::Result<SelectedRace> select_race(const std::vector<Text>& race_list, const RaceBoxes& boxes) {
    if (race_list.size() > kRaceListCapacity) {
        return Failure{
            U"RACENAME.BAS のレース数が多すぎます（99レースまで）。開催データを読み込み"
            U"直してください。"};
    }
    const double r = numeric_value(boxes.race_number);
    const Text* found = nullptr;
    for (const Text& line : race_list) {
        // The race number is read from characters 9–10, and the first matching line wins.
        if (numeric_value(mid(line, 9, 2)) == r) {
            found = &line;
            break;
        }
        // A line of nine characters or fewer is checked against the number first and then ends the
        // search.
        if (line.size() <= 9) {
            break;
        }
    }
    if (found == nullptr) {
        return Failure{U"そのレースのデータはありません。他のレースを選んでください。"};
    }
    const Text& line = *found;
    const Text line_course = mid(line, 1, 2);
    // The date is built from characters 3–6, a point, and characters 7–8 of the line.
    const Text race_date = mid(line, 3, 4) + U"." + mid(line, 7, 2);
    // A damaged race list must not put its bytes on the status line as a course or a date.
    if (!base::is_date_text(race_date) || !is_course_text(line_course)) {
        return Failure{
            U"レース一覧ファイル RACENAME.BAS が正しくありません。開催データを読み込み直して"
            U"ください。"};
    }
    if (boxes.course != line_course) {
        return Failure{U"開催場の設定が違います。正しくは " + line_course};
    }
    if (boxes.date != race_date) {
        return Failure{U"開催日の設定が違います。正しくは" + race_date};
    }
    SelectedRace race;
    race.analysis_date = race_date;
    race.course_code = boxes.course;
    race.race_no = mid(line, 9, 2);
    race.surface_symbol = mid(line, 24, 1);
    // A backslash as the surface symbol marks a jump race.
    if (race.surface_symbol == U"\\") {
        return Failure{U"そのレースは障碍競走です。他のレースを選んでください。"};
    }
    race.info.class_text = mid(line, 19, 2);
    if (race.info.class_text == U"新馬") {
        return Failure{U"新馬戦は予想できません。他のレースを選んでください。"};
    }
    race.info.race_name = mid(line, 11, 8);
    race.distance_text = mid(line, 25, 2);
    // The runner count comes from characters 27–28, rounded half to even.
    race.runner_count = static_cast<int>(base::round_half_even(numeric_value(mid(line, 27, 2))));
    if (race.runner_count > kCardPositions) {
        return Failure{U"出走頭数が" + base::plain_text(static_cast<float>(race.runner_count)) +
                       U"頭と多すぎます（20頭まで）。開催データを読み込み直してください。"};
    }
    race.info.course_loop = mid(line, 29, 1);
    race.info.rail_setting = mid(line, 30, 2);
    // A leading zero becomes a blank, so "05" is shown as " 5".
    if (!race.race_no.empty() && race.race_no[0] == U'0') {
        race.race_no[0] = U' ';
    }
    // An empty race number falls back to the text in the race-number box.
    if (race.race_no.empty()) {
        race.race_no = boxes.race_number;
    }
    return race;
}

Text analysis_status(const SelectedRace& race) {
    return U"第" + race.race_no + U"レース  （" + race.info.class_text + U"）" +
           race.info.race_name + race.surface_symbol + race.distance_text + U"00M  " +
           base::plain_text(static_cast<float>(race.runner_count)) + U"頭出走  分析中・・・";
}

}  // namespace turvane::race
