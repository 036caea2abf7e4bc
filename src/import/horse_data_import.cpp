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

}  // namespace

void K_UMALOAD_click(app::Program& program) {
    app::Form1& form = program.form1;
    if (!date_box_complete(program)) {
        date_error(program);
        return;
    }
    hide_opening_picture(program);
    auto loaded_horses = horsedb::UDLOAD(program.data());
    if (!loaded_horses) {
        form.status.set(loaded_horses.message());
        return;
    }
    auto loaded_ids = load_ids(program);
    if (!loaded_ids) {
        form.status.set(loaded_ids.message());
        return;
    }
    HorseTable horses = std::move(*loaded_horses);
    IdTable ids = std::move(*loaded_ids);

    if (horses.horse_count() > kHorseImportLimit) {
        form.status.set(U"馬データ数が限界に近づいています。減量してください。");
        return;
    }
    if (ids.id_count() > kIdReductionLimit) {
        form.status.set(U"IDデータ数が限界に近づいているので減量します。");
        if (auto done = reduce_ids(program, ids); !done) {
            form.status.set(done.message());
            return;
        }
        form.status.set(U"IDファイルを減量しました。現データ数は" + decimal(ids.id_count()));
        program.ids = ids;
    }

    const auto kind = provider_kind(program);
    if (!kind) {
        form.status.set(kNoProviderKind);
        return;
    }
    const auto horse_file = read_provider_file(program, ProviderFile::horse_data, *kind);
    if (!horse_file) {
        form.status.set(U"qel_umaファイルが見つかりません");
        return;
    }
    form.status.set(meeting_date(program, *kind) +
                    U"の出走馬のデータを読み込み、馬データベースを更新します。\r\n"
                    U"（既存の馬データ数は" +
                    decimal(horses.horse_count()) + U" IDデータ数は" + decimal(ids.id_count()) +
                    U"）");

    screen::CLEAN(form.surface);
    form.surface.setForeColor(1);
    form.surface.print({});
    form.surface.print({});
    form.surface.print({U"       QELファイルから馬データ抽出中　(*=10) ", screen::Semi{}});

    // The delivered names, numbered in order of first delivery, and the first registered horse
    // and IdRecord of each. Only the horses registered before this import are searched; an
    // IdRecord added by it is found again.
    const std::vector<HorseDataLine> delivered = read_horse_data(*horse_file);
    NameIndex names(delivered.size());
    std::vector<std::size_t> name_numbers;
    name_numbers.reserve(delivered.size());
    for (const HorseDataLine& horse : delivered) {
        const std::optional<NameKey> key = name_key_of(name_key(horse.horse_name));
        if (key) {
            names.add(*key, names.size() + 1);
        }
        name_numbers.push_back(key ? names.find(*key) : 0);
    }
    const std::vector<std::size_t> registered =
        first_horse_records(horses, names, TrailingBlanks::trimmed);
    std::vector<std::size_t> id_of = first_id_records(ids, names, TrailingBlanks::trimmed);

    std::size_t lines_read = 0;
    for (const HorseDataLine& horse : delivered) {
        const std::size_t name = name_numbers[lines_read];
        const std::size_t found = registered[name];
        horsedb::HorseRecord* known = found == 0 ? nullptr : &horses.record(found);

        const DeliveredRuns runs = delivered_runs(horse);
        const Text header = provisional_header_text(horse);
        horsedb::HorseRecord record =
            provisional_record(header, horse.birth_yy, rebuilt_slots(runs.slots, known));
        if (known != nullptr) {
            *known = std::move(record);
        } else if (auto added = horses.append(std::move(record)); !added) {
            form.status.set(added.message());
            return;
        }

        horsedb::IdRecord id = id_record(header, horse.trainer_short, runs.graded);
        if (id_of[name] != 0) {
            ids.record(id_of[name]) = std::move(id);
        } else if (auto added = ids.append(std::move(id)); !added) {
            form.status.set(added.message());
            return;
        } else if (name != 0) {
            id_of[name] = ids.id_count();
        }

        if (++lines_read % 10 == 0) {
            form.surface.print({U"*", screen::Semi{}});
        }
    }

    if (auto done = horsedb::write_horse_file(horses); !done) {
        form.status.set(done.message());
        return;
    }
    if (auto done = horsedb::write_id_file(ids, program.data()); !done) {
        form.status.set(done.message());
        return;
    }
    program.horses = std::move(horses);
    program.ids = std::move(ids);

    form.surface.clear();
    refresh_course_data_and_indices(program, FinalClear::yes);
}

}  // namespace turvane::import
