/*
 * Lists the current horse's relatives on the main screen by joining the ID table (UID.BAS) with
 * HorseTable. relatives_list loads the ID table, finds the horse's own ID record by its
 * 12-character name field, and takes its sire, dam and dam's sire. It then prints the ID records
 * with the same dam, followed by those with the same sire and the same dam's sire. Each matching
 * ID record goes through one PagedList, which prints one line per HorseTable record bearing that
 * name and pauses every 18 lines, counted over both lists. The ID table is emptied again on both
 * exits.
 */
#include "race/relatives_list.hpp"

#include <vector>

#include "app/prompting.hpp"
#include "screen/window_clean.hpp"

namespace turvane::race {

namespace {

using base::Text;
using base::TextView;
using horsedb::IdRecord;
using screen::Tab;

Text sex_text(TextView code) {
    if (code == U"0") {
        return U"牡";
    }
    if (code == U"1") {
        return U"牝";
    }
    if (code == U"2") {
        return U"せ";
    }
    return Text();
}

void print_header(screen::TextSurface& s, const char32_t* third_column) {
    s.print({Tab{2}, U"(馬名)", Tab{28}, U"(父馬名)", Tab{54}, third_column, Tab{78},
             U"(性・齢・厩舎)", Tab{98}, U"(全・ 芝・ ダ)"});
}

// Prints the lines of both lists and pauses after every 18th, counting over both lists.
class PagedList {
  public:
    PagedList(app::Program& program, const horsedb::HorseTable& horses)
        : program_(program), horses_(horses) {}

    // One line per horse record that bears the ID record's name, the third column from `third`.
    void print_relative(const IdRecord& id, const Text& third, const char32_t* header) {
        const Text name = id.horse_name();
        // Every HorseTable record with this name gets its own line, so a name stored twice prints
        // twice; i is 1-based, matching what record() takes.
        for (std::size_t i = 1; i <= horse_names().size(); ++i) {
            if (horse_names()[i - 1] != name) {
                continue;
            }
            screen::TextSurface& s = program_.form1.surface;
            s.print({Tab{2}, name, Tab{28}, id.sire_name(), Tab{54}, third, Tab{78},
                     sex_text(id.sex_code()) + id.birth_yy() + U"年生 " + id.trainer_short(),
                     Tab{98}, horses_.record(i).field(horsedb::header_field::indices)});
            ++lines_;
            // lines_ carries over from the first list to the second, so pages break at 18, 36 and
            // so on wherever those lines fall. After each pause the screen is cleared and the
            // current list's header is printed again.
            if (lines_ % kRelativesPageLines == 0) {
                app::next_page(program_, U"血統検索", 900, 200);
                screen::CLEAN(s);
                s.print({});
                s.print({});
                s.print({});
                print_header(s, header);
            }
        }
    }

  private:
    // The names (characters 9-20) of the horse records, read once.
    const std::vector<Text>& horse_names() {
        // The names are read on first use and kept for the PagedList's lifetime, so the horse
        // table must not change while one list is printed.
        if (!names_read_) {
            names_.reserve(horses_.horse_count());
            for (std::size_t i = 1; i <= horses_.horse_count(); ++i) {
                names_.push_back(horses_.record(i).horse_name());
            }
            names_read_ = true;
        }
        return names_;
    }

    app::Program& program_;
    const horsedb::HorseTable& horses_;
    std::vector<Text> names_;
    bool names_read_ = false;
    int lines_ = 0;
};

}  // namespace

void relatives_list(app::Program& program) {
    screen::TextSurface& s = program.form1.surface;
    s.clear();
    // A missing file reads empty; a refused one is said on the status line.
    auto loaded = horsedb::IDLOAD_if_present(program.data());
    if (!loaded)
        program.note_refusal(program.form1.status, loaded.message());
    program.ids = loaded ? std::move(*loaded) : horsedb::IdTable();
    const Text name = program.current_record.horse_name();

    const IdRecord* own = nullptr;
    // The first ID record whose characters 1-12 equal the name is the one taken.
    for (std::size_t i = 1; i <= program.ids.id_count(); ++i) {
        if (program.ids.record(i).field({1, 12}) == name) {
            own = &program.ids.record(i);
            break;
        }
    }
    if (own == nullptr) {
        screen::CLEAN(s);
        s.print({});
        s.print({});
        s.print({U"　この馬の血統データは登録さていません"});
        program.ids = horsedb::IdTable();
        return;
    }
    const Text sire = own->sire_name();
    const Text dam = own->dam_name();
    const Text dam_sire = own->dam_sire_name();

    PagedList list(program, program.horses);
    screen::CLEAN(s);
    s.print({});
    s.print({});
    s.print({U"　★ 母馬が" + dam + U"である馬"});
    s.print({});
    print_header(s, U"(母の父馬名)");
    // The horse's own ID record matches this dam test and the sire and dam's-sire test below, so
    // the horse itself appears in both lists whenever HorseTable holds its name.
    for (std::size_t i = 1; i <= program.ids.id_count(); ++i) {
        const IdRecord& id = program.ids.record(i);
        if (id.dam_name() == dam) {
            list.print_relative(id, id.dam_sire_name(), U"(母の父馬名)");
        }
    }

    s.print({});
    s.print({});
    s.print({});
    s.print({U"　☆ " + name + U"と父馬と母の父馬(" + dam_sire + U")が同じ馬"});
    s.print({});
    print_header(s, U"(母馬名)");
    for (std::size_t i = 1; i <= program.ids.id_count(); ++i) {
        const IdRecord& id = program.ids.record(i);
        if (id.sire_name() == sire && id.dam_sire_name() == dam_sire) {
            list.print_relative(id, id.dam_name(), U"(母馬名)");
        }
    }
    program.ids = horsedb::IdTable();
}

}  // namespace turvane::race
