/*
 * Turns the horse table into two CSV tables: one row per horse with its identity, indices and
 * number of dated runs, and one row per dated run slot. A horse row takes sex, sire, dam and
 * trainer from the last IdRecord with the same name field. Without one, a provisional record falls
 * back on its own header fields, while a computed record leaves them blank. Only computed records
 * show their indices. The folder overloads load the horse file, and load the ID file only when it
 * exists.
 */
#include "horsedb/horse_csv.hpp"

#include <map>

#include "base/short_date.hpp"
#include "horsedb/code_tables.hpp"

namespace turvane::horsedb {

namespace {

using base::Text;
using base::TextView;

// The column order must match the cells horse_row returns, one for one.
const std::vector<Text> kHorseHeader = {U"馬名", U"性別",   U"生年", U"父",   U"母",    U"厩舎",
                                        U"総合", U"芝",     U"ダ",   U"芝短", U"芝長",  U"芝重",
                                        U"ダ重", U"左回り", U"夏場", U"冬場", U"出走数"};

// The column order must match the cells run_row returns, one for one.
const std::vector<Text> kRunHeader = {U"馬名",     U"日付", U"競馬場", U"芝ダ", U"距離",
                                      U"クラス",   U"馬場", U"着順",   U"頭数", U"タイム",
                                      U"上がり3F", U"着差", U"指数",   U"人気"};

Text index_cell(TextView field) {
    return base::field_number_cell(field, true);
}

// Only two ASCII digits give a year, widened to four by full_year; a blank, short or non-digit
// field gives an empty cell.
Text birth_year_cell(TextView yy) {
    const auto digit = [](char32_t c) { return c >= U'0' && c <= U'9'; };
    if (yy.size() != 2 || !digit(yy[0]) || !digit(yy[1])) {
        return Text();
    }
    return base::number_cell(base::full_year(static_cast<int>(base::numeric_value(yy))));
}

// The same dated() test that runs_csv applies, so this count equals the number of run rows the
// horse gets.
int dated_runs(const HorseRecord& record) {
    int runs = 0;
    for (int i = 1; i <= kSlotCount; ++i) {
        runs += record.slot(i).dated() ? 1 : 0;
    }
    return runs;
}

// Reverses the symbols of surface_symbol; any other surface text is trimmed and shown as it is.
Text surface_name(TextView surface) {
    if (surface == U"*") {
        return U"芝";
    }
    if (surface == U"/") {
        return U"ダ";
    }
    if (surface == U"\\") {
        return U"障";
    }
    return base::trim(surface);
}

// Going digits to their names; an unknown code is trimmed and shown as it is.
Text going_name(TextView going_code) {
    static const std::map<Text, Text> names = {
        {U"0", U"良"}, {U"1", U"稍重"}, {U"2", U"重"}, {U"3", U"不良"}};
    const auto found = names.find(Text(going_code));
    return found == names.end() ? base::trim(going_code) : found->second;
}

std::vector<Text> horse_row(const HorseRecord& record, const IdRecord* id) {
    // A provisional record's aptitude and index positions are not filled by the recomputation, so
    // its index cells stay empty.
    const bool computed = !record.provisional();
    // An IdRecord always decides; without one a computed record has no sex field to read, and an
    // empty code gives an empty cell, not a sex_name of blank.
    const Text sex_code = id ? id->sex_code() : computed ? Text() : record.sex_code();
    const auto computed_index = [&](Text field) { return computed ? index_cell(field) : Text(); };
    return {base::trim(record.horse_name()),
            sex_code.empty() ? Text() : sex_name(sex_code),
            birth_year_cell(record.birth_yy()),
            base::trim(id         ? id->sire_name()
                       : computed ? Text()
                                  : record.sire_name()),
            base::trim(id         ? id->dam_name()
                       : computed ? Text()
                                  : record.dam_name()),
            base::trim(id ? id->trainer_short() : Text()),
            computed_index(record.overall_index()),
            computed_index(record.turf_index()),
            computed_index(record.dirt_index()),
            computed_index(record.apt_turf_short()),
            computed_index(record.apt_turf_long()),
            computed_index(record.apt_turf_heavy()),
            computed_index(record.apt_dirt_heavy()),
            computed_index(record.apt_left_turn()),
            computed_index(record.apt_summer()),
            computed_index(record.apt_winter()),
            base::number_cell(dated_runs(record))};
}

std::vector<Text> run_row(const Text& name, const RunSlot& slot) {
    const std::optional<double> time = race_time_seconds(slot.race_time());
    // The distance field counts hundreds: a field of 16 gives the cell 1600, and an empty or
    // non-numeric field leaves the cell empty.
    const Text distance = base::field_number_cell(slot.distance(), true);
    return {name,
            base::date_cell(slot.race_date()),
            course_display(base::trim(slot.course())),
            surface_name(slot.surface()),
            distance.empty() ? Text() : base::number_cell(base::numeric_value(distance) * 100),
            base::trim(class_symbol(slot.race_class())),
            going_name(slot.going_code()),
            base::field_number_cell(slot.finish_position(), true),
            base::field_number_cell(slot.field_size(), true),
            time ? base::number_cell(*time) : Text(),
            base::tenths_cell(slot.last3f(), true),
            base::tenths_cell(base::left(slot.margin(), 3), false),
            index_cell(slot.run_index()),
            base::field_number_cell(slot.popularity(), true)};
}

}  // namespace

std::optional<double> race_time_seconds(TextView race_time) {
    if (race_time.size() != 4) {
        return std::nullopt;
    }
    for (const char32_t c : race_time) {
        if (c < U'0' || c > U'9') {
            return std::nullopt;
        }
    }
    const auto digit = [&](std::size_t i) { return static_cast<int>(race_time[i] - U'0'); };
    const int tenths = digit(0) * 600 + (digit(1) * 10 + digit(2)) * 10 + digit(3);
    if (tenths == 0) {
        return std::nullopt;
    }
    return tenths / 10.0;
}

base::CsvTable horses_csv(const HorseTable& horses, const IdTable& ids) {
    // The display's rule: the last IdRecord whose name field equals the record's.
    std::map<Text, const IdRecord*> by_name;
    for (const IdRecord& id : ids.records()) {
        // Assigning rather than inserting lets each later IdRecord of the same name replace the
        // one before.
        by_name[id.horse_name()] = &id;
    }
    base::CsvTable table{kHorseHeader, {}};
    for (const HorseRecord& record : horses.records()) {
        // Names are compared as stored, untrimmed, so the padding of both fields must agree for a
        // match.
        const auto found = by_name.find(record.horse_name());
        table.rows.push_back(horse_row(record, found == by_name.end() ? nullptr : found->second));
    }
    return table;
}

base::CsvTable runs_csv(const HorseTable& horses) {
    base::CsvTable table{kRunHeader, {}};
    for (const HorseRecord& record : horses.records()) {
        // Trimmed once per horse and repeated on each of its run rows.
        const Text name = base::trim(record.horse_name());
        for (int i = 1; i <= kSlotCount; ++i) {
            const RunSlot slot = record.slot(i);
            if (slot.dated()) {
                table.rows.push_back(run_row(name, slot));
            }
        }
    }
    return table;
}

base::Result<base::CsvTable> horses_csv(const base::DataFolder& data) {
    auto horses = UDLOAD(data);
    if (!horses) {
        return base::Failure{horses.message()};
    }
    // Without UID.BAS the horses are written with what their headers hold.
    auto ids = data.exists(kIdFileName) ? IDLOAD(data) : IdTable();
    // A failed load of an ID file that does exist ends the export with its message; an absent file
    // only leaves the ID columns to the headers.
    if (!ids) {
        return base::Failure{ids.message()};
    }
    return horses_csv(*horses, *ids);
}

base::Result<base::CsvTable> runs_csv(const base::DataFolder& data) {
    auto horses = UDLOAD(data);
    if (!horses) {
        return base::Failure{horses.message()};
    }
    return runs_csv(*horses);
}

}  // namespace turvane::horsedb
