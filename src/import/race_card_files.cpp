/*
 * Builds RACENAME.BAS lines and DENMA.BAS records by padding each provider field to its fixed
 * width and joining the fields, with codes turned into the card's texts through the horsedb
 * tables, then encodes them to the file bytes.
 */
#include "import/race_card_files.hpp"

#include "base/cp932.hpp"
#include "horsedb/code_tables.hpp"

namespace turvane::import {

using base::Text;
using base::TextView;

namespace {

// A field of a well-formed line fills its width; a short provider line still keeps every later
// field at its position.
Text width(TextView text, std::size_t n) {
    return base::pad_right(text, n);
}

}  // namespace

Text race_name_line(const RaceListLine& race, TextView course_code) {
    Text line = width(course_code, 2);
    line += width(base::mid(race.race_date, 3, 6), 6);
    line += width(race.race_no, 2);
    line += width(race.race_name, 8);
    line += width(horsedb::race_card_class(race.grade, race.class_field), 2);
    line += width(horsedb::weight_terms_text(race.weight_terms), 3);
    line += width(horsedb::surface_symbol(race.jump_flag, race.surface), 1);
    line += width(race.distance, 2);
    line += width(race.runners, 2);
    line += width(horsedb::course_loop_text(race.course_loop), 1);
    // Appended unpadded as the last field, so the line ends where the rail text does.
    line += horsedb::rail_setting_text(race.rail);
    return line;
}

Text race_card_record(const RunnerListLine& runner, TextView course_code) {
    Text number = width(runner.horse_number, 2);
    // Only a leading blank is replaced: " 5" becomes "05", and "12" stays as it is.
    if (number[0] == U' ') {
        number[0] = U'0';
    }
    Text record = width(course_code, 2);
    record += width(runner.race_no, 2);
    record += number;
    record += width(runner.horse_name, 12);
    record += width(horsedb::sex_card_name(runner.sex), 1);
    record += width(runner.age, 2);
    record += width(runner.weight_carried, 3);
    record += width(runner.jockey_short, 3);
    record += width(runner.trainer_short, 3);
    record += U'#';
    // "#" and the previous report are always written, even when that report is empty; the other
    // two reports come with their markers only when they hold something.
    record += runner.training_prev;
    if (!runner.training_mid.empty()) {
        record += U'%';
        record += runner.training_mid;
    }
    if (!runner.training_now.empty()) {
        record += U'$';
        record += runner.training_now;
    }
    return record;
}

std::string race_name_file_bytes(const std::vector<Text>& lines) {
    std::string bytes;
    for (const Text& line : lines) {
        bytes += base::encode_cp932(line);
        bytes += "\r\n";
    }
    return bytes;
}

std::string race_card_file_bytes(const std::vector<Text>& records) {
    std::string bytes;
    for (const Text& record : records) {
        bytes += base::encode_cp932(record);
        // A file of two records therefore holds four CR LF pairs.
        bytes += "\r\n\r\n";
    }
    return bytes;
}

}  // namespace turvane::import
