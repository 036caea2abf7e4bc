/*
 * Prints the result table of program.current_record. It begins with a head showing the horse's
 * name, the pedigree from its ID record, its stored indices and its aptitudes, followed by a
 * column heading and one row per dated run slot, up to 10. print_table serves both screens, and
 * TableLayout carries their differences in font size, rule lengths, stable column and course
 * display. SEISEKIHYO1 reloads the ID table and sets the picture before printing on the main
 * screen, while SEISEKIHYO prints on the management window with whatever ID table is already
 * loaded. The run slots must be split from the record first, which show_horse does before
 * printing.
 */
#include "race/result_table.hpp"

#include "horsedb/code_tables.hpp"
#include "race/notebook_lookup.hpp"
#include "screen/window_clean.hpp"

namespace turvane::race {

namespace {

using base::left;
using base::mid;
using base::Text;
using base::TextView;
using screen::Tab;

Text repeated(char32_t c, std::size_t n) {
    return Text(n, c);
}

// The index line prints each index with the blank that follows it in the header, as stored.
constexpr horsedb::Field kOverallAsStored{63, 5};
constexpr horsedb::Field kTurfAsStored{68, 5};
constexpr horsedb::Field kDirtAsStored{73, 5};

// The picture's file name is the horse name without its surrounding half-width blanks; a
// full-width blank is part of the name.
Text picture_name(TextView name) {
    // Only half-width blanks are trimmed, and an all-blank name gives an empty file name; for
    // example, "ABC  " gives ABC.jpg.
    const std::size_t first = name.find_first_not_of(U' ');
    if (first == TextView::npos) {
        return Text();
    }
    return Text(name.substr(first, name.find_last_not_of(U' ') - first + 1));
}

// The ID record of the horse: the last line of UID.BAS whose name field equals the name.
std::optional<horsedb::IdRecord> id_record_of(const horsedb::IdTable& ids, TextView name) {
    // Every match overwrites found, so the last matching record wins; the record is rebuilt from
    // its first 80 characters.
    std::optional<horsedb::IdRecord> found;
    for (std::size_t i = 1; i <= ids.id_count(); ++i) {
        const horsedb::IdRecord& id = ids.record(i);
        if (id.field({1, 12}) == name) {
            found = horsedb::IdRecord(id.field({1, 80}));
        }
    }
    return found;
}

void show_picture(app::Program& program, TextView name) {
    const Text file = U"C:\\TURVA\\picture\\" + picture_name(name) + U".jpg";
    app::Control& picture = program.form1.controls.at(U"Picture1");
    // The existence check uses the full path under C:\TURVA\picture, while the control gets the
    // path relative to it. Without the file, the control is cleared and hidden, so no earlier
    // horse's picture stays on screen.
    if (program.data().exists(base::to_utf8(file))) {
        picture.picture = U"picture\\" + picture_name(name) + U".jpg";
        picture.visible = true;
    } else {
        picture.picture.clear();
        picture.visible = false;
    }
}

// How the main screen's table and the management window's differ.
struct TableLayout {
    // This is the font size of the head lines only; the column heading and the rows are printed at
    // 9 points.
    float head_points;
    std::size_t head_rule;     // the "=" lines of the head
    std::size_t heading_rule;  // the "=" line under the heading and after the last run
    std::size_t run_rule;      // the "-" line between runs
    int stable_column;
    bool course_as_stored;
};

// The main screen uses a 10-point head, rules of 132, 152 and 148 characters, the stable at column
// 124 and courses through course_display. The management window uses 9 points, 150-character rules
// throughout, column 122 and courses as stored.
constexpr TableLayout kMainScreenTable{10, 132, 152, 148, 124, false};
constexpr TableLayout kManagementTable{9, 150, 150, 150, 122, true};

void print_identity(screen::TextSurface& s, TextView name,
                    const std::optional<horsedb::IdRecord>& id, int stable_column) {
    if (!id) {
        // No ID record: the pedigree places stay blank.
        s.print({Tab{4}, Text(name)});
        return;
    }
    // The coat code is numeric text; it is rounded half to even before being passed to KEIRO.
    const long long coat =
        base::round_half_even(base::numeric_value(id->field(horsedb::id_field::coat_code)));
    s.print({Tab{4}, Text(name), Tab{26}, horsedb::sex_name(id->field(horsedb::id_field::sex_code)),
             Tab{30}, horsedb::KEIRO(coat), Tab{38},
             id->field(horsedb::id_field::birth_yy) + U"年生", Tab{47},
             U"父=" + left(id->field(horsedb::id_field::sire_name), 11),
             U"  母=" + left(id->field(horsedb::id_field::dam_name), 11),
             U"  母の父=" + left(id->field(horsedb::id_field::dam_sire_name), 11),
             Tab{stable_column}, U"厩舎= " + id->field(horsedb::id_field::trainer_short)});
}

void print_run(screen::TextSurface& s, int i, const horsedb::RunSlot& run, bool course_as_stored) {
    s.print({Tab{4},
             i,
             Tab{8},
             course_as_stored ? run.course() : horsedb::course_display(run.course()),
             Tab{13},
             run.race_date(),
             Tab{22},
             horsedb::going_symbol(run.going_code()),
             Tab{24},
             run.surface(),
             Tab{27},
             run.distance(),
             Tab{33},
             run.race_short_name() + U" " + horsedb::class_symbol(run.race_class()),
             Tab{47},
             time_display(run.race_time()),
             Tab{59},
             weight_display(run.weight_carried()),
             Tab{67},
             run.jockey_short(),
             Tab{77},
             run.horse_number() + U"/" + run.field_size(),
             Tab{87},
             run.early_position() + U"-" + late_position_display(run.late_position()) + U"-" +
                 run.finish_position(),
             Tab{99},
             run.pace() + U" " + run.last3f(),
             Tab{108},
             run.rival_name(),
             Tab{129},
             margin_display(run.margin(), run.finish_position()),
             Tab{138},
             run.body_weight(),
             Tab{146},
             run.run_index()});
}

}  // namespace

Text time_display(TextView t) {
    // Character 1 gives the minutes, characters 2-3 the seconds and character 4 the tenths.
    return mid(t, 1, 1) + U"分" + mid(t, 2, 2) + U"秒" + mid(t, 4, 1);
}

Text weight_display(TextView w) {
    return mid(w, 1, 2) + U"." + mid(w, 3, 1);
}

Text margin_display(TextView margin, TextView finish_position) {
    const bool winner = base::numeric_value(finish_position) == 1;
    // The first margin character is dropped. For example, a winner's "005 " becomes "-05 " and
    // then "-0.5".
    const Text shown = Text(winner ? U"-" : U" ") + mid(margin, 2, 3);
    return mid(shown, 1, 2) + U"." + mid(shown, 3, 1);
}

Text late_position_display(TextView late) {
    return late == U"？？" ? Text(U"--") : Text(late);
}

namespace {

void print_table(app::Program& program, screen::TextSurface& s, const TableLayout& layout) {
    const horsedb::HorseRecord& record = program.current_record;
    // The run count is capped at 10 slots; the cast truncates, and a count of zero or below prints
    // no rows.
    long long c = static_cast<long long>(base::numeric_value(record.run_count()));
    if (c > 10) {
        c = 10;
    }
    const Text name = record.horse_name();
    const auto id = id_record_of(program.ids, name);

    s.setFontSize(layout.head_points);
    s.print({});
    s.print({U"  " + repeated(U'=', layout.head_rule)});
    print_identity(s, name, id, layout.stable_column);
    s.print({});
    s.print({Tab{7},
             U"総合=" + record.field(kOverallAsStored) + U"   芝=" + record.field(kTurfAsStored) +
                 U"   ダ=" + record.field(kDirtAsStored),
             Tab{43},
             U"[ 芝短=" + record.apt_turf_short() + U"   芝長=" + record.apt_turf_long() +
                 U"     芝重=" + record.apt_turf_heavy() + U"   ダ重=" + record.apt_dirt_heavy(),
             Tab{95},
             U"左回り=" + record.apt_left_turn() + U"   夏場=" + record.apt_summer() + U"   冬場=" +
                 record.apt_winter() + U" ]"});
    // This rule opens with a full-width blank, whereas the one above opens with two half-width
    // blanks.
    s.print({U"　" + repeated(U'=', layout.head_rule)});
    s.setFontSize(9);
    s.print({Tab{3},   U" 前",       Tab{8},   U"場",           Tab{13},  U"年月日",
             Tab{21},  U"馬場:距離", Tab{33},  U"レース名(格)", Tab{47},  U"タイム",
             Tab{58},  U"重量",      Tab{67},  U"騎手",         Tab{77},  U"枠順",
             Tab{87},  U"展開",      Tab{99},  U"P&上り",       Tab{110}, U"勝馬 (2着馬)",
             Tab{129}, U"着差",      Tab{137}, U"体重",         Tab{144}, U"能力指数"});
    s.print({U"  " + repeated(U'=', layout.heading_rule)});
    for (int i = 1; i <= c; ++i) {
        const horsedb::RunSlot& run = program.run_slots.slot(i);
        // An undated slot is skipped, but the later rows still show their own slot number i in the
        // first column.
        if (!run.dated()) {
            continue;
        }
        print_run(s, i, run, layout.course_as_stored);
        // The closing "=" rule comes only with row c, so if slot c is undated the table ends on
        // the "-" rule of the last printed row.
        if (i == c) {
            s.print({U"  " + repeated(U'=', layout.heading_rule)});
        } else {
            s.print({U"　" + repeated(U'-', layout.run_rule)});
        }
    }
}

}  // namespace

void SEISEKIHYO1(app::Program& program) {
    // A missing ID file reads as empty; a refused one is said on the status line.
    auto ids = horsedb::IDLOAD_if_present(program.data());
    if (!ids)
        program.note_refusal(program.form1.status, ids.message());
    // The ID table is replaced on every call, so the pedigree shown is UID.BAS as read now.
    program.ids = ids ? std::move(*ids) : horsedb::IdTable();
    show_picture(program, program.current_record.horse_name());
    print_table(program, program.form1.surface, kMainScreenTable);
    // The table rows were printed at 9 points; the main screen is set back to 11 afterwards.
    program.form1.surface.setFontSize(11);
}

void SEISEKIHYO(app::Program& program) {
    // This uses program.ids as it stands; nothing here reloads it.
    print_table(program, program.form4.surface, kManagementTable);
}

void show_horse(app::Program& program, const horsedb::HorseRecord& record) {
    // current_record must be set before UMASPLIT splits it, and run_slots must be filled before
    // SEISEKIHYO1 prints them.
    program.current_record = record;
    program.shown_horse = record;
    screen::CLEAN(program.form1.surface);
    program.run_slots = horsedb::UMASPLIT(program.current_record);
    SEISEKIHYO1(program);
    LDLOOK(program);
}

}  // namespace turvane::race
