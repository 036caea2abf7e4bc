#include "import/horse_data_import.hpp"

#include <optional>
#include <string>

#include "app/main_screen.hpp"
#include "base/text_file.hpp"
#include "import/after_import.hpp"
#include "import/horse_data_records.hpp"
#include "import/import_steps.hpp"
#include "import/registered_names.hpp"
#include "screen/window_clean.hpp"

namespace turvane::import {

namespace {

using base::Text;
using base::TextView;
using horsedb::HorseTable;
using horsedb::IdTable;

Text decimal(std::size_t n) {
    return base::signed_text_double(static_cast<double>(n));
}

// The ID file, or an empty one when there is none yet: the import makes it.
base::Result<IdTable> load_ids(const app::Program& program) {
    if (!program.data().exists(horsedb::kIdFileName)) {
        return IdTable();
    }
    return horsedb::IDLOAD(program.data());
}

// Keeps the IdRecords the reduction keeps, in order, and writes UID.BAS with them.
base::Outcome reduce_ids(const app::Program& program, IdTable& ids) {
    const double year =
        base::numeric_value(base::left(program.form1.controls.at(U"Text1").text, 2));
    auto& records = ids.records();
    std::erase_if(records, [&](const horsedb::IdRecord& r) { return !kept_by_reduction(r, year); });
    return horsedb::write_id_file(ids, program.data());
}

// "09年12月20日": the meeting's date, from the first line of the race list.
Text meeting_date(const app::Program& program, ProviderKind kind) {
    const auto file = read_provider_file(program, ProviderFile::race_list, kind);
    if (!file) {
        return date_in_words(U"");
    }
    const std::vector<std::string> lines = base::split_lines(*file);
    if (lines.empty()) {
        return date_in_words(U"");
    }
    return date_in_words(part(base::decode_cp932(lines.front()), 13, 8));
}

void date_error(app::Program& program) {
    program.form1.surface.clear();
    program.form1.status.set(kDateError);
    app::set_focus(program, U"Text1");
}

// The horse and ID files the import brings up to date.
struct HorseDatabase {
    HorseTable horses;
    IdTable ids;
};

base::Result<HorseDatabase> load_database(const app::Program& program) {
    auto horses = horsedb::UDLOAD(program.data());
    if (!horses) {
        return base::Failure{horses.message()};
    }
    auto ids = load_ids(program);
    if (!ids) {
        return base::Failure{ids.message()};
    }
    return HorseDatabase{std::move(*horses), std::move(*ids)};
}

// Refuses a horse file near its capacity, and reduces an ID file near its own (writing UID.BAS
// at once), so the meeting's new horses fit.
base::Outcome make_room(app::Program& program, HorseDatabase& database) {
    app::Form1& form = program.form1;
    if (database.horses.horse_count() > kHorseImportLimit) {
        return base::Failure{U"馬データ数が限界に近づいています。減量してください。"};
    }
    if (database.ids.id_count() > kIdReductionLimit) {
        form.status.set(U"IDデータ数が限界に近づいているので減量します。");
        if (auto done = reduce_ids(program, database.ids); !done) {
            return done;
        }
        form.status.set(U"IDファイルを減量しました。現データ数は" +
                        decimal(database.ids.id_count()));
        program.ids = database.ids;
    }
    return base::success();
}

// The status line names the meeting and the database's size; the surface shows the progress
// line the stars are added to.
void announce_import(app::Program& program, ProviderKind kind, const HorseDatabase& database) {
    app::Form1& form = program.form1;
    form.status.set(meeting_date(program, kind) +
                    U"の出走馬のデータを読み込み、馬データベースを更新します。\r\n"
                    U"（既存の馬データ数は" +
                    decimal(database.horses.horse_count()) + U" IDデータ数は" +
                    decimal(database.ids.id_count()) + U"）");
    screen::CLEAN(form.surface);
    form.surface.setForeColor(1);
    form.surface.print({});
    form.surface.print({});
    form.surface.print({U"       QELファイルから馬データ抽出中　(*=10) ", screen::Semi{}});
}

// The registered horse and IdRecord of each delivered line, by the number of its name.
struct RegisteredHorses {
    std::vector<std::size_t> name_numbers;  // by delivered line
    std::vector<std::size_t> horse_of;      // by name number; 0 for a new horse
    std::vector<std::size_t> id_of;         // by name number; 0 for a horse without an IdRecord
};

// The delivered names, numbered in order of first delivery, and the first registered horse and
// IdRecord of each. Only the horses registered before this import are searched.
RegisteredHorses find_registered_horses(const std::vector<HorseDataLine>& delivered,
                                        const HorseDatabase& database) {
    NameNumbers names;
    RegisteredHorses found;
    found.name_numbers.reserve(delivered.size());
    for (const HorseDataLine& horse : delivered) {
        found.name_numbers.push_back(names.add(name_key(horse.horse_name)));
    }
    found.horse_of = first_horse_records(database.horses, names, TrailingBlanks::trimmed);
    found.id_of = first_id_records(database.ids, names, TrailingBlanks::trimmed);
    return found;
}

// Each delivered horse's record rebuilt from its runs and its older ones, or added; its IdRecord
// replaced or added (an IdRecord added here is found again for the same name). A star on the
// surface for every ten horses.
base::Outcome merge_delivered_horses(app::Program& program,
                                     const std::vector<HorseDataLine>& delivered,
                                     RegisteredHorses& registered, HorseDatabase& database) {
    std::size_t lines_read = 0;
    for (const HorseDataLine& horse : delivered) {
        const std::size_t name = registered.name_numbers[lines_read];
        const std::size_t found = registered.horse_of[name];
        horsedb::HorseRecord* known = found == 0 ? nullptr : &database.horses.record(found);

        const DeliveredRuns runs = delivered_runs(horse);
        const Text header = provisional_header_text(horse);
        horsedb::HorseRecord record =
            provisional_record(header, horse.birth_yy, rebuilt_slots(runs.slots, known));
        if (known != nullptr) {
            *known = std::move(record);
        } else if (auto added = database.horses.append(std::move(record)); !added) {
            return base::Failure{added.message()};
        }

        horsedb::IdRecord id = id_record(header, horse.trainer_short, runs.graded);
        std::size_t& id_number = registered.id_of[name];
        if (id_number != 0) {
            database.ids.record(id_number) = std::move(id);
        } else if (auto added = database.ids.append(std::move(id)); !added) {
            return base::Failure{added.message()};
        } else {
            id_number = database.ids.id_count();
        }

        if (++lines_read % 10 == 0) {
            program.form1.surface.print({U"*", screen::Semi{}});
        }
    }
    return base::success();
}

// Both files replaced together: a horse's record never lands without its IdRecord.
base::Outcome write_database(const app::Program& program, const HorseDatabase& database) {
    base::FolderCommit commit(program.data().directory());
    if (auto staged = horsedb::stage_horse_file(commit, database.horses); !staged) {
        return staged;
    }
    if (auto staged = horsedb::stage_id_file(commit, database.ids, program.data()); !staged) {
        return staged;
    }
    return commit.commit();
}

}  // namespace

void K_UMALOAD_click(app::Program& program) {
    app::Form1& form = program.form1;
    if (!date_box_complete(program)) {
        date_error(program);
        return;
    }
    hide_opening_picture(program);
    auto database = load_database(program);
    if (!database) {
        form.status.set(database.message());
        return;
    }
    if (auto room = make_room(program, *database); !room) {
        form.status.set(room.message());
        return;
    }
    const auto kind = provider_kind(program);
    if (!kind) {
        form.status.set(no_provider_kind_status(program));
        return;
    }
    const auto horse_file = read_provider_file(program, ProviderFile::horse_data, *kind);
    if (!horse_file) {
        form.status.set(U"qel_umaファイルが見つかりません");
        return;
    }
    announce_import(program, *kind, *database);

    const std::vector<HorseDataLine> delivered = read_horse_data(*horse_file);
    RegisteredHorses registered = find_registered_horses(delivered, *database);
    if (auto merged = merge_delivered_horses(program, delivered, registered, *database); !merged) {
        form.status.set(merged.message());
        return;
    }
    if (auto written = write_database(program, *database); !written) {
        form.status.set(written.message());
        return;
    }
    program.horses = std::move(database->horses);
    program.ids = std::move(database->ids);

    form.surface.clear();
    refresh_course_data_and_indices(program, FinalClear::yes);
}

}  // namespace turvane::import
