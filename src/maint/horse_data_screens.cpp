/*
 * Helpers that the horse data screens share. They ask questions at a fixed place, load the horse
 * and ID tables and report any failure on Form4's status line, rewrite the horse file, and close a
 * screen.
 */
#include "maint/horse_data_screens.hpp"

#include "app/prompting.hpp"

namespace turvane::maint {

base::Text ask_horse_data(app::Program& program, base::TextView message, base::TextView title) {
    return app::ask(program, message, title, kHorseDataPromptDx, kHorseDataPromptDy);
}

bool load_horse_table(app::Program& program) {
    auto loaded = horsedb::UDLOAD(program.data());
    if (!loaded) {
        program.form4.status.set(loaded.message());
        return false;
    }
    program.horses = std::move(*loaded);
    return true;
}

base::Text horse_count_text(const app::Program& program) {
    return base::plain_text_double(static_cast<double>(program.horses.horse_count()));
}

// The ID table is loaded only after the horse table loads. If the ID load then fails,
// program.horses has already been replaced by the new horse table.
bool load_horse_and_id_tables(app::Program& program) {
    if (!load_horse_table(program)) {
        return false;
    }
    auto ids = horsedb::IDLOAD(program.data());
    if (!ids) {
        program.form4.status.set(ids.message());
        return false;
    }
    program.ids = std::move(*ids);
    return true;
}

base::Outcome rewrite_horse_file(app::Program& program, std::vector<horsedb::HorseRecord> records) {
    // The file is written from a new table that holds only the given records, so this function
    // neither reads nor changes the program's horse table.
    horsedb::HorseTable table;
    table.records() = std::move(records);
    return horsedb::write_horse_file(table, program.data().path_of(horsedb::kHorseFileName));
}

void end_horse_data_screen(app::Program& program) {
    program.form4.surface.clear();
    program.form4.status.set(program.form4.status.text() + U"\r\n次の作業を選んでください。");
}

}  // namespace turvane::maint
