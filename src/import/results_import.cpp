/*
 * Appends the day's results to the horse database. The race results become fixed-width race rows,
 * the runner results put each race's winner and second into its row, and each registered runner
 * with a finish and a time gets a new newest run slot built from its line and its race's row. Each
 * refusal before the write sets the status line and returns without touching the horse file; the
 * recorded predictions are scored after the write.
 */
#include "import/results_import.hpp"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "app/main_screen.hpp"
#include "base/text_file.hpp"
#include "horsedb/code_tables.hpp"
#include "import/after_import.hpp"
#include "import/import_steps.hpp"
#include "import/registered_names.hpp"
#include "import/results_scoring.hpp"

namespace turvane::import {

namespace {

using base::numeric_value;
using base::Text;
using base::TextView;
using horsedb::RunSlot;

constexpr char32_t kNoResults[] =
    U"適合する成績ファイルが見つかりません\r\n成績ファイルを正しくセットして、やり直してください。";

// Writes value cut or blank-padded to exactly width characters, so every later field keeps its
// position: "5" at width 2 adds "5 ", and "ABC" at width 2 adds "AB".
void add(Text& out, TextView value, std::size_t width) {
    const std::size_t kept = std::min(width, value.size());
    out.append(value.data(), kept);
    out.append(width - kept, U' ');
}

// The row of the line's race: the last one of its course and race number.
template <class Rows>
auto row_of(Rows& rows, TextView course, TextView race_no) -> decltype(&rows.back()) {
    // Searched from the end, so of two rows with the same course and race number the later one is
    // used; rows hold the course in characters 1-2 and the race number in 3-4.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        if (TextView(*row).substr(0, 2) == course && TextView(*row).substr(2, 2) == race_no) {
            return &*row;
        }
    }
    return nullptr;
}

// The course code and race number of a runner line, as the rows hold them.
Text row_key_course(const RunnerResultLine& runner) {
    // Built as race_row builds its first four characters, so a runner line finds the row of its
    // race.
    return base::pad_right(horsedb::JOCODE(runner.course).code, 2);
}
Text row_key_race(const RunnerResultLine& runner) {
    return base::pad_right(runner.race_no, 2);
}

// The race rows of the results file, or the status line of a file of more races than the
// import holds.
base::Result<std::vector<Text>> race_rows(std::string_view file, ProviderKind kind) {
    std::vector<Text> rows;
    // Every line is offered, blank or not: a line too short to hold a race is passed over.
    for (const std::string& bytes : base::split_lines(file)) {
        const auto race = read_race_result_line(bytes, kind);
        if (!race) {
            continue;
        }
        // Checked before each push, so a file of exactly kMaxResultRaces races is taken, and one
        // race more refuses the whole import.
        if (rows.size() == kMaxResultRaces) {
            return base::Failure{
                U"成績ファイルのレース数が" + base::from_utf8(std::to_string(kMaxResultRaces)) +
                U"を超えています。\r\n成績ファイルを確かめて、やり直してください。"};
        }
        rows.push_back(race_row(*race));
    }
    return rows;
}

void date_error(app::Program& program) {
    program.form1.surface.clear();
    program.form1.status.set(kDateError);
    app::set_focus(program, U"Text1");
}

}  // namespace

Text race_row(const RaceResultLine& race) {
    Text row;
    // The row is 36 characters: course 1-2, race number 3-4, short name 5-8, class 9, surface 10,
    // distance 11-12, field size 13-14, pace 15, going 16, then the winner's name at 17-26 and the
    // second's at 27-36, held by asterisks until enter_first_two writes them.
    row.reserve(36);
    add(row, horsedb::JOCODE(race.course).code, 2);
    add(row, race.race_no, 2);
    add(row, race.race_short_name, 4);
    add(row, horsedb::race_class_from_results(race.grade, race.named), 1);
    add(row, horsedb::surface_symbol(U"", race.surface), 1);
    add(row, race.distance, 2);
    add(row, race.field_size, 2);
    add(row, horsedb::pace_symbol(race.pace), 1);
    add(row, race.going, 1);
    row += U"********************";
    return row;
}

RunSlot result_slot(const RunnerResultLine& runner, TextView row) {
    const TextView date = runner.race_date;
    const TextView early = numeric_value(runner.early_position) == 0 ? runner.alt_early_position
                                                                     : runner.early_position;
    const bool won = numeric_value(runner.finish_position) == 1;
    Text s;
    s.reserve(horsedb::kSlotLength);
    add(s, horsedb::JOCODE(runner.course).code, 2);
    // "20240512" gives "2405.12", exactly seven characters.
    add(s, base::mid(date, 3, 4) + U"." + base::mid(date, 7, 2), 7);
    add(s, base::mid(row, 10, 1), 1);
    add(s, base::mid(row, 11, 2), 2);
    add(s, runner.race_time, 4);
    add(s, runner.weight_carried, 3);
    add(s, early, 2);
    add(s, runner.finish_position, 2);
    add(s, base::mid(row, 13, 2), 2);
    add(s, runner.horse_number, 2);
    add(s, runner.last3f, 3);
    add(s, base::mid(row, 16, 1), 1);
    add(s, runner.body_weight, 3);
    // A winner takes the second's name from row characters 27-36 as its rival; every other runner
    // takes the winner's name from 17-26.
    add(s, won ? base::mid(row, 27, 10) : base::mid(row, 17, 10), 10);
    add(s, base::pad_right(runner.margin, 3) + U" ", 4);
    add(s, U"****", 4);
    add(s, runner.jockey_short, 3);
    add(s, base::mid(row, 9, 1), 1);
    add(s, base::mid(row, 15, 1), 1);
    add(s, runner.extra_code3, 3);
    add(s, base::mid(row, 5, 4), 4);
    add(s, runner.late_position, 2);
    add(s, runner.path_code, 1);
    add(s, runner.popularity, 2);
    add(s, U"$$$$$$$$$$$", 11);
    return RunSlot{std::move(s)};
}

bool push_result(horsedb::HorseRecord& record, const RunSlot& slot) {
    // The slot goes in only when its date is later than that of the newest slot and its text
    // differs, so the same results imported twice add nothing.
    const RunSlot latest = record.slot(1);
    if (numeric_value(slot.race_date()) <= numeric_value(latest.race_date()) ||
        slot.text == latest.text) {
        return false;
    }
    // Rebuilt as the header, the new slot, then the first kSlotCount - 1 old slots, so the oldest
    // slot drops off and the record keeps its length.
    record = horsedb::HorseRecord(record.field({1, horsedb::kHeaderLength}) + slot.text +
                                  record.field({horsedb::kHeaderLength + 1,
                                                horsedb::kSlotLength * (horsedb::kSlotCount - 1)}));
    return true;
}

namespace {

// The first two of every race go into its row, where a slot takes the winner's name as the rival
// of every other runner and the second's as the winner's. Gives the date of the last runner line.
Text enter_first_two(std::vector<Text>& rows, const std::vector<RunnerResultLine>& runners) {
    Text last_date;
    for (const RunnerResultLine& runner : runners) {
        last_date = runner.race_date;
        // A runner line whose race has no row is passed over, but its date is still taken.
        Text* row = row_of(rows, row_key_course(runner), row_key_race(runner));
        if (row == nullptr) {
            continue;
        }
        const double finish = numeric_value(runner.finish_position);
        // A later line with the same place overwrites the name, so the last such line's name
        // stays.
        if (finish == 1) {
            base::put_field(*row, 17, 10, base::pad_right(runner.rival_name, 10));
        } else if (finish == 2) {
            base::put_field(*row, 27, 10, base::pad_right(runner.rival_name, 10));
        }
    }
    return last_date;
}

// Each registered runner that finished with a time gets its run as its newest slot. The name is
// all twelve characters of the field.
void add_runs_of_registered_horses(horsedb::HorseTable& horses, const std::vector<Text>& rows,
                                   const std::vector<RunnerResultLine>& runners) {
    NameNumbers names;
    for (const RunnerResultLine& runner : runners) {
        names.add(runner.horse_name);
    }
    const std::vector<std::size_t> registered =
        first_horse_records(horses, names, TrailingBlanks::kept);
    for (const RunnerResultLine& runner : runners) {
        // Every runner's name was added above, so find never gives 0 here; a 0 in registered means
        // no horse record holds the name.
        const std::size_t found = registered[names.find(runner.horse_name)];
        if (found == 0) {
            continue;
        }
        const Text* row = row_of(rows, row_key_course(runner), row_key_race(runner));
        if (row == nullptr) {
            continue;
        }
        if (numeric_value(runner.finish_position) == 0 || numeric_value(runner.race_time) == 0) {
            continue;
        }
        // A slot refused by push_result is dropped without notice.
        push_result(horses.record(found), result_slot(runner, *row));
    }
}

}  // namespace

void SEISEKI_click(app::Program& program) {
    app::Form1& form = program.form1;
    hide_opening_picture(program);
    const auto kind = provider_kind(program);
    if (!kind) {
        form.status.set(no_provider_kind_status(program));
        return;
    }
    const auto race_file = read_provider_file(program, ProviderFile::race_results, *kind);
    if (!race_file) {
        form.status.set(kNoResults);
        return;
    }
    // The date box is checked only after the race results file is found, so a missing file is
    // reported ahead of a bad date.
    if (!date_box_complete(program)) {
        date_error(program);
        return;
    }
    form.status.set(U"");
    // The race rows are built and the horse table is loaded before the runner file is read, so a
    // refusal at any of these steps leaves the horse file untouched.
    auto rows = race_rows(*race_file, *kind);
    if (!rows) {
        form.status.set(rows.message());
        return;
    }
    auto loaded = horsedb::UDLOAD(program.data());
    if (!loaded) {
        form.status.set(loaded.message());
        return;
    }
    horsedb::HorseTable horses = std::move(*loaded);
    form.surface.setForeColor(1);
    const auto runner_file = read_provider_file(program, ProviderFile::runner_results, *kind);
    if (!runner_file) {
        form.status.set(kNoResults);
        return;
    }
    const std::vector<RunnerResultLine> runners = read_runner_results(*runner_file);

    // The rows must get their first two before any slot is built, since result_slot copies the
    // rival names out of the row.
    const Text last_date = enter_first_two(*rows, runners);
    form.status.set(date_in_words(last_date) + U"の成績データを馬データベースに追記します。");
    add_runs_of_registered_horses(horses, *rows, runners);

    // program.horses is replaced only after the file is written, so a failed write leaves both the
    // file and the program's table as they were.
    if (auto done = horsedb::write_horse_file(horses); !done) {
        form.status.set(done.message());
        return;
    }
    program.horses = std::move(horses);
    form.surface.clear();
    // The count reported is that of the race rows, not of the slots added.
    form.status.set(form.status.text() + U"\r\n" +
                    base::signed_text_double(static_cast<double>(rows->size())) +
                    U"個の成績データを馬データベースに追加しました。 ");
    // The day's recorded predictions are scored against the same results; a scorecard that
    // cannot be written is told and the import goes on.
    if (const auto scored = score_recorded_predictions(program.data(), runners); !scored) {
        form.status.set(form.status.text() + U"\r\n" + scored.message());
    }
    // Run last, after the scoring, whether or not the scorecard could be written.
    refresh_course_data_and_indices(program, FinalClear::no);
}

}  // namespace turvane::import
