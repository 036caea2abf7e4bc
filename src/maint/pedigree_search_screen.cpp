/*
 * Runs the kettou dialogue on Form4 after loading the horse and ID tables: G starts the
 * graded-race search, and any other non-empty answer starts the maternal-line search. The graded
 * search converts the typed name to katakana and lists the ID records that graded_horses returns.
 * The maternal search picks the first ID whose name begins with the typed text and lists its
 * relatives in two groups through a RelativesListing, which pages every fifteen lines. Both
 * searches repeat until the name question gets an empty answer; the graded one also ends on 0.
 */
#include "maint/pedigree_search_screen.hpp"

#include <unordered_map>

#include "app/prompting.hpp"
#include "horsedb/pedigree_search.hpp"
#include "maint/horse_data_screens.hpp"
#include "screen/window_clean.hpp"

namespace turvane::maint {

using app::Program;
using base::Text;
using base::TextView;
using horsedb::IdRecord;
using screen::Tab;

namespace {

constexpr std::size_t kLinesPerPage = 15;

screen::TextSurface& surface(Program& program) {
    return program.form4.surface;
}

// Builds the 性別・生年・厩舎 cell that both listings use.
Text sex_year_trainer(const IdRecord& id) {
    return horsedb::pedigree_sex_text(id.sex_code()) + id.birth_yy() + U"年生 " +
           id.trainer_short();
}

// ---- Graded-race search ----

void print_graded_heading(Program& program) {
    screen::TextSurface& s = surface(program);
    s.print({Text(106, U'-')});
    s.print({Tab{6}, U"馬名", Tab{28}, U"父馬名", Tab{50}, U"母馬名", Tab{72}, U"母の父馬名",
             Tab{93}, U"性別・生年・厩舎"});
    s.print({Text(106, U'-')});
}

void graded_search(Program& program) {
    while (true) {
        program.form4.status.set(U"類似名称のＧ級戦経験馬をリストアップします。");
        // Each pass clears the surface and redraws the heading, so only the latest search's list
        // shows.
        screen::CLEAN(surface(program));
        print_graded_heading(program);
        const Text answer =
            ask_horse_data(program, U"検索する馬名は（かなカナ） \r\n\r\n(終了 ==> ENTER)");
        if (answer.empty()) {
            return;
        }
        for (const std::size_t i :
             horsedb::graded_horses(program.ids, base::hiragana_to_katakana(answer))) {
            const IdRecord& id = program.ids.record(i);
            surface(program).print({Tab{2}, id.horse_name(), Tab{25}, id.sire_name(), Tab{49},
                                    id.dam_name(), Tab{71}, id.dam_sire_name(), Tab{93},
                                    sex_year_trainer(id)});
        }
        // Only 0 ends the graded search here. Any other answer, Enter included, starts another
        // search.
        if (ask_horse_data(program, U"続ける\u3000==>\u3000Enter \r\n\r\n(終了 ==> 0)") == U"0") {
            return;
        }
    }
}

// ---- Maternal-line search ----

// The listing of one search: both groups' lines, counted together for the paging.
class RelativesListing {
  public:
    // Keeps references to the program and the ID table, so it must not outlive them. The indices
    // map a horse name to its index text.
    RelativesListing(Program& program, const horsedb::IdTable& ids,
                     std::unordered_map<Text, Text> indices)
        : program_(program), ids_(ids), indices_(std::move(indices)) {}

    void start_group(const char32_t* third_heading) {
        third_heading_ = third_heading;
        print_heading();
    }

    // One horse: the third column shows the dam's sire or the dam.
    void line(std::size_t i, bool third_is_dam) {
        // The line count spans both groups, so paging continues across the change of group. For
        // example, before the 16th line overall it waits with next_page, then clears the surface
        // and prints three blank lines and the current heading.
        if (lines_ > 0 && lines_ % kLinesPerPage == 0) {
            app::next_page(program_, kHorseDataPromptTitle, kHorseDataPromptDx, kHorseDataPromptDy);
            screen::CLEAN(surface(program_));
            for (int k = 0; k < 3; ++k) {
                surface(program_).print({});
            }
            print_heading();
        }
        ++lines_;
        const IdRecord& id = ids_.record(i);
        // A horse with no name match in the indices gets an empty last column.
        const auto found = indices_.find(id.horse_name());
        surface(program_).print({Tab{2}, id.horse_name(), Tab{28}, id.sire_name(), Tab{54},
                                 third_is_dam ? id.dam_name() : id.dam_sire_name(), Tab{78},
                                 sex_year_trainer(id), Tab{98},
                                 found != indices_.end() ? found->second : Text()});
    }

  private:
    void print_heading() {
        surface(program_).print({Tab{2}, U"(馬名)", Tab{28}, U"(父馬名)", Tab{54}, third_heading_,
                                 Tab{78}, U"(性・齢・厩舎)", Tab{98}, U"(全・ 芝・ ダ)"});
    }

    Program& program_;
    const horsedb::IdTable& ids_;
    std::unordered_map<Text, Text> indices_;
    // Stays empty until start_group supplies the group's third-column heading.
    const char32_t* third_heading_ = U"";
    std::size_t lines_ = 0;
};

void list_relatives(Program& program, const IdRecord& chosen) {
    const Text name = chosen.horse_name();
    program.form4.status.set(name + U"と母方の血統が\r\n同じ馬をリストアップします。");
    screen::TextSurface& s = surface(program);
    screen::CLEAN(s);
    s.print({});
    s.print({});
    s.print({U"\u3000★ 母馬が" + chosen.dam_name() + U"である馬"});
    s.print({});
    const horsedb::MaternalLine relatives = horsedb::maternal_line(program.ids, chosen);
    // The indices come by name from the horse table loaded at the start. A horse that is in the ID
    // file but not the horse file shows no index.
    RelativesListing listing(program, program.ids, horsedb::indices_by_name(program.horses));
    // Same-dam horses show the dam's sire in the third column, and the second group shows the dam.
    // Each group already shares the other of the two.
    listing.start_group(U"(母の父馬名)");
    for (const std::size_t i : relatives.same_dam) {
        listing.line(i, false);
    }
    s.print({});
    s.print({});
    s.print({});
    s.print({U"\u3000☆ " + name + U"と父馬と母の父馬(" + chosen.dam_sire_name() + U")が同じ馬"});
    s.print({});
    listing.start_group(U"(母馬名)");
    for (const std::size_t i : relatives.same_sire_and_dam_sire) {
        listing.line(i, true);
    }
    s.print({});
    s.print({});
}

void maternal_search(Program& program) {
    while (true) {
        program.form4.status.set(U"母方の血統が同じ馬をリストアップします。");
        const Text answer =
            ask_horse_data(program, U"血統検索する馬名は（かなカナ） \r\n\r\n(終了 ==> ENTER)");
        if (answer.empty()) {
            return;
        }
        const Text typed = base::hiragana_to_katakana(answer);
        const std::size_t found = horsedb::first_id_by_name_start(program.ids, typed);
        // A found of 0 means no ID name begins with the typed text. The message replaces the
        // screen and the name is asked again.
        if (found == 0) {
            // No pedigree to search by: say so and ask again.
            screen::CLEAN(surface(program));
            surface(program).print({typed, screen::Comma{}, U"その馬名のIDデータはありません"});
            continue;
        }
        const IdRecord chosen = program.ids.record(found);
        list_relatives(program, chosen);
    }
}

}  // namespace

void kettou_click(Program& program) {
    app::Form4& form = program.form4;
    form.surface.clear();
    if (!load_horse_and_id_tables(program)) {
        return;
    }
    form.status.set(U"データを読み込みました。\r\n馬データ数は" +
                    base::signed_text_double(static_cast<double>(program.horses.horse_count())) +
                    U" IDデータ数は" +
                    base::signed_text_double(static_cast<double>(program.ids.id_count())));
    const Text choice = ask_horse_data(program,
                                       U"母方血統が同じ馬を検索 \u3000\u3000\u3000\u3000==> F  "
                                       U"\r\n\r\n類似名称のＧ級戦歴馬を検索 \u3000==> G\r\n\r\n"
                                       U"終了 \u3000\u3000==> \u3000Enter");
    // Only G or g selects the graded search. Any other non-empty answer, F or not, goes to the
    // maternal search.
    if (choice == U"G" || choice == U"g") {
        graded_search(program);
    } else if (!choice.empty()) {
        maternal_search(program);
    }
    surface(program).print({});
    form.status.set(U"");
    form.surface.clear();
    // The ID table is emptied on leaving, while the horse table stays loaded.
    program.ids = horsedb::IdTable();
}

}  // namespace turvane::maint
