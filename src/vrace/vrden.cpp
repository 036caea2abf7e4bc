#include "vrace/vrden.hpp"

#include "app/main_screen.hpp"
#include "app/prompting.hpp"
#include "base/text_file.hpp"
#include "race/horse_lookup.hpp"
#include "race/keibaplay.hpp"
#include "screen/window_clean.hpp"
#include "vrace/runner_set_file.hpp"
#include "vrace/virtual_card.hpp"

namespace turvane::vrace {

namespace {

using base::numeric_value;

constexpr char32_t kTitle[] = U"仮想レース";
constexpr int kMinRunners = 5;

// Where the dialogue goes next.
enum class Step { Entry, Change, Finish, End };

struct SetUp {
    app::Program& program;
    std::vector<VirtualRunner> runners;
    bool card_written = false;
    Text refusal;     // a file refused or not written: the status line says so at the end
    Text id_refusal;  // an ID file refused at the start: said under the last status line
};

Text ask(app::Program& program, TextView message) {
    return app::ask(program, message, kTitle, 800, 200);
}

const Text& box_text(const app::Program& program, TextView name) {
    return program.form1.controls.at(name).text;
}

// ASCII letters, digits and signs and half-width katakana cannot begin a horse's name.
bool is_half_width(char32_t c) {
    return c < 0x80 || (c >= 0xFF61 && c <= 0xFF9F);
}

// The runner rows: every row shows, empty behind the last runner.
void show_runners(SetUp& run) {
    app::Form1& form = run.program.form1;
    for (std::size_t i = 0; i < form.rows.size(); ++i) {
        app::ResultRow& row = form.rows[i];
        row.visible = true;
        row.narrow.clear();
        row.wide.clear();
        if (i < run.runners.size()) {
            const VirtualRunner& runner = run.runners[i];
            row.narrow = runner_row_name(static_cast<int>(i) + 1, runner.name);
            if (!runner.weight.empty()) {
                row.wide = runner_row_weight(runner.weight);
            }
        }
    }
}

// UDATA.BAS and UID.BAS into the tables, the counts kept and the main screen cleared; a refused
// ID file leaves its refusal in id_refusal.
bool start_set_up(app::Program& program, Text& id_refusal) {
    app::Form1& form = program.form1;
    form.status.set(U"仮想レースを開催します。\r\n");
    auto horses = horsedb::UDLOAD(program.data());
    if (!horses) {
        form.status.set(horses.message());
        return false;
    }
    program.horses = std::move(*horses);
    form.status.set(form.status.text() + U"馬データを読み込みました。 データ数は " +
                    base::plain_text_double(static_cast<double>(program.horses.horse_count())));
    // The set-up shows no pedigree: without an ID file it goes on all the same, saying why when
    // the file was refused.
    if (auto ids = horsedb::IDLOAD_if_present(program.data())) {
        program.ids = std::move(*ids);
    } else {
        program.note_refusal(form.status, ids.message());
        id_refusal = ids.message();
    }

    app::DaySettings& s = program.settings;
    s.vr_saved_horse_count = static_cast<int>(program.horses.horse_count());
    s.vr_mode = 1;
    s.runner_count = 0;
    screen::CLEAN(form.surface);
    for (const TextView box : {U"Text3", U"Text5", U"Text6"}) {
        app::set_box_text(program, box, U"2");
    }
    return true;
}

// Date, course, surface and distance; false when an empty answer ends the set-up.
bool race_conditions(app::Program& program) {
    app::DaySettings& s = program.settings;
    if (box_text(program, U"Text1").size() != 7) {
        const Text date = ask(program, U"開催日は？　(****.**)");
        if (date.empty()) {
            return false;
        }
        app::set_box_text(program, U"Text1", date);
    }
    Text course = box_text(program, U"Text2");
    if (course.size() != 2) {
        course = ask(program, U"競馬場は？　(**)");
        if (course.empty()) {
            return false;
        }
        app::set_box_text(program, U"Text2", course);
    }
    s.course_code = base::upper_case(course);
    for (;;) {
        const Text answer = ask(program, U"  芝(*) or ダート(/) & 距離(##00M) は？");
        if (answer.empty()) {
            return false;
        }
        const Text surface = base::left(answer, 1);
        const double distance = numeric_value(base::mid(answer, 2));
        if (answer.size() == 3 && (surface == U"*" || surface == U"/") && distance >= 10 &&
            distance <= 40) {
            s.vr_surface = surface;
            s.vr_distance = base::mid(answer, 2);
            return true;
        }
    }
}

void prepare_rows(app::Program& program) {
    app::set_box_text(program, U"Text4", U"11");
    app::Form1& form = program.form1;
    form.status.set(U"馬名を５頭以上(最大18頭まで)入力してください。");
    const app::DaySettings& s = program.settings;
    form.title_line = virtual_race_title(s.course_code, s.vr_surface, s.vr_distance);
    form.header_line = kRunnerHeading;
    form.table_labels_visible = true;
}

// The index the weight is derived from: turf for a turf race, dirt for a dirt race.
double race_index(const app::Program& program, std::size_t record) {
    const horsedb::Field field =
        program.settings.vr_surface == U"*" ? horsedb::Field{68, 5} : horsedb::Field{73, 5};
    return numeric_value(program.horses.record(record).field(field));
}

// A set runner's horse: the last record of the horses loaded at the start with its very name;
// 0 when there is none.
std::size_t last_record_named(const app::Program& program, TextView name) {
    std::size_t found = 0;
    const auto searched = static_cast<std::size_t>(program.settings.vr_saved_horse_count);
    for (std::size_t i = 1; i <= searched && i <= program.horses.horse_count(); ++i) {
        if (program.horses.record(i).field({9, 12}) == name) {
            found = i;
        }
    }
    return found;
}

// The weight of the runner at `place`, typed or, on Enter, derived from the horse's index (480,
// the lowest step, for a name the horse file does not hold).
void ask_weight(SetUp& run, std::size_t place, std::size_t record) {
    VirtualRunner& runner = run.runners[place - 1];
    const Text message = base::signed_text(static_cast<float>(place)) + U"番" + runner.name +
                         U"の負担重量は？ (***)\r\n\r\n（半角数字で0.1KG単位で入力してください）"
                         U"\r\n\r\n  自動入力 ==> Enter";
    for (;;) {
        const Text answer = ask(run.program, message);
        if (answer.size() == 3) {
            runner.weight = answer;
            break;
        }
        if (app::cancelled(run.program)) {
            return;
        }
        if (answer.empty()) {
            const int weight =
                record == 0 ? 480 : weight_for_index(race_index(run.program, record));
            runner.weight = base::plain_text(static_cast<float>(weight));
            break;
        }
    }
    show_runners(run);
}

// The saved set, when the user takes one: its names in their rows, then each one's weight.
Step saved_set(SetUp& run) {
    int set_number = 0;
    while (set_number == 0) {
        const Text answer = ask(run.program,
                                U"既存の出走馬セットを使いますか？ \r\n\r\n  使わない　==> Enter"
                                U"\r\n\r\n  使う　　==> セット番号(1 or 2)");
        if (app::cancelled(run.program)) {
            return Step::End;
        }
        if (answer.empty()) {
            return Step::Entry;
        }
        const double value = numeric_value(answer);
        if (value == 1 || value == 2) {
            set_number = static_cast<int>(value);
        }
    }
    const auto names =
        read_runner_set(run.program.data().path_of(runner_set_file_name(set_number)));
    // A refused set ends the set-up with its refusal: nothing of it reaches the race card.
    if (!names) {
        run.refusal = names.message();
        return Step::End;
    }
    // A set that is missing or empty leaves the whole field to be entered.
    if (names->empty()) {
        return Step::Entry;
    }
    for (const Text& name : *names) {
        run.runners.push_back(VirtualRunner{name, Text()});
        show_runners(run);
    }
    for (std::size_t place = 1; place <= run.runners.size(); ++place) {
        ask_weight(run, place, last_record_named(run.program, run.runners[place - 1].name));
        if (app::cancelled(run.program)) {
            return Step::End;
        }
    }
    return Step::Change;
}

// Runners added to or taken from a loaded set.
Step change_loaded_set(SetUp& run) {
    for (;;) {
        const Text answer = ask(run.program,
                                U"出走馬を追加・削除しますか？ \r\n\r\n  これでよい　==> Enter"
                                U"\r\n\r\n  追加する　==> A\r\n\r\n  削除する　==> D");
        if (app::cancelled(run.program)) {
            return Step::End;
        }
        if (answer.empty()) {
            return Step::Finish;
        }
        if (answer == U"A" || answer == U"a") {
            return Step::Entry;
        }
        for (;;) {
            const Text place_text =
                ask(run.program, U"削除する馬の番号は？ （**）\r\n\r\n  削除しない　==> Enter");
            if (app::cancelled(run.program)) {
                return Step::End;
            }
            if (place_text.empty()) {
                break;
            }
            const auto k = base::rounded_in_range(numeric_value(place_text), 1,
                                                  static_cast<long long>(run.runners.size()));
            // A number outside the list deletes nothing.
            if (k) {
                run.runners.erase(run.runners.begin() + (*k - 1));
                show_runners(run);
            }
        }
    }
}

// Runners named one place after another until "0" finishes the list or Enter abandons it.
Step runner_entry(SetUp& run) {
    for (;;) {
        const std::size_t place = run.runners.size() + 1;
        const Text answer =
            ask(run.program, base::signed_text(static_cast<float>(place)) +
                                 U"番の馬名は？ \r\n\r\n（カナで入力してください）\r\n\r\n"
                                 U"  出走馬入力を終了==>　0");
        if (answer == U"0" || answer == U"０") {
            return Step::Finish;
        }
        if (answer.empty()) {
            return Step::End;
        }
        if (is_half_width(answer.front()) || place > kMaxRunners) {
            continue;
        }
        const std::size_t found =
            race::find_horse_by_prefix(run.program.horses, base::hiragana_to_katakana(answer));
        if (found == 0) {
            run.program.form1.status.set(U"その馬名の登録は有りません。");
            continue;
        }
        run.runners.push_back(VirtualRunner{run.program.horses.record(found).horse_name(), Text()});
        show_runners(run);
        ask_weight(run, place, found);
        if (app::cancelled(run.program)) {
            return Step::End;
        }
    }
}

// DENMA.BAS written with the runners as race 11, and the list kept as a set on request.
Step finish(SetUp& run) {
    app::Program& program = run.program;
    if (run.runners.size() < static_cast<std::size_t>(kMinRunners)) {
        program.form1.status.set(U"出走頭数が足りません。");
        return Step::Entry;
    }
    std::vector<Text> card;
    std::vector<Text> names;
    for (std::size_t i = 0; i < run.runners.size(); ++i) {
        card.push_back(virtual_card_line(program.settings.course_code, static_cast<int>(i) + 1,
                                         run.runners[i]));
        names.push_back(run.runners[i].name);
    }
    // The virtual race has a card file of its own: the day's DENMA.BAS stays for its races.
    if (auto written = base::write_lines(program.data().path_of(race::kVirtualCardFileName), card);
        !written) {
        run.refusal = written.message();
        return Step::End;
    }
    run.card_written = true;
    const Text answer = ask(program,
                            U"この出走馬リストを保存しますか？ \r\n\r\n  保存しない　==> Enter"
                            U"\r\n\r\n  保存する　　==>1 or 2");
    if (answer == U"1" || answer == U"2") {
        const auto saved = write_runner_set(
            program.data().path_of(runner_set_file_name(answer == U"1" ? 1 : 2)), names);
        if (!saved) {
            run.refusal = saved.message();
        }
    }
    return Step::End;
}

// The rows and labels hidden, the boxes set for "R", and the runner count handed on.
void end_set_up(SetUp& run) {
    app::Program& program = run.program;
    app::Form1& form = program.form1;
    for (app::ResultRow& row : form.rows) {
        row.visible = false;
        row.narrow.clear();
        row.wide.clear();
    }
    form.table_labels_visible = false;
    app::set_box_text(program, U"Text4", U"11");
    for (const TextView box : {U"Text3", U"Text5", U"Text6"}) {
        app::set_box_text(program, box, U"2");
    }
    // The horse table keeps its own count; the analysis takes the runners' from runner_count.
    const int count = static_cast<int>(run.runners.size());
    program.settings.runner_count = count;
    // A set-up that wrote no card leaves "R" to the day's races.
    if (!run.card_written) {
        program.settings.vr_mode = 0;
    }
    if (!run.refusal.empty()) {
        form.status.set(run.refusal);
    } else {
        form.status.set(run.card_written ? U"レース結果は ==> Ｒボタン "
                                         : U"次の作業を選んでください。");
    }
    if (!run.id_refusal.empty()) {
        form.status.set(form.status.text() + U"\r\n" + run.id_refusal);
    }
}

}  // namespace

void VRDEN_click(app::Program& program) {
    Text id_refusal;
    if (!start_set_up(program, id_refusal)) {
        return;
    }
    SetUp run{program, {}, false, {}, id_refusal};
    if (race_conditions(program)) {
        prepare_rows(program);
        show_runners(run);
        Step step = saved_set(run);
        while (step != Step::End) {
            switch (step) {
                case Step::Entry:
                    step = runner_entry(run);
                    break;
                case Step::Change:
                    step = change_loaded_set(run);
                    break;
                case Step::Finish:
                    step = finish(run);
                    break;
                case Step::End:
                    break;
            }
        }
    }
    end_set_up(run);
}

}  // namespace turvane::vrace
