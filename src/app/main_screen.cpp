/*
 * Drives the main window's start-up and its race-day boxes. Form1_Load fills the date, checks
 * CD01.BAS and UDATA.BAS, picks the provider kind and loads the horse table, stopping with a
 * status message at the first failure. Box edits from code go through set_box_text, which raises
 * Form1_change. Several change handlers write other boxes or move the focus, so one edit can
 * cascade through the going, the weights and the race number. set_focus logs each move and raises
 * Form1_got_focus, which only Text4 answers.
 */
#include "app/main_screen.hpp"

#include <cstdio>

#include "base/file_check.hpp"
#include "base/text_number.hpp"
#include "screen/window_clean.hpp"

namespace turvane::app {

namespace {

using screen::two_line_status;

using base::numeric_value;
using base::round_half_even;

constexpr char32_t kStatusWaiting[] =
    U"馬データを読み込んでください。（読み込み済みなら場名を入力）";

// %02d pads and % 100 keeps two digits: 7 gives "07", 2024 gives "24".
Text two_digits(int value) {
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02d", value % 100);
    return base::from_utf8(buffer);
}

// For 2024-03-07 this gives "2403.07", seven characters, the length Form1_change's Text1 branch
// accepts as a race date.
Text default_date_text(const base::CalendarDate& today) {
    return two_digits(today.year % 100) + two_digits(today.month) + U"." + two_digits(today.day);
}

// at throws logic_error when the window has no such control, so the names here must exist on
// Form1.
Control& control(Program& program, TextView name) {
    return program.form1.controls.at(name);
}
const Text& box_text(Program& program, TextView name) {
    return control(program, name).text;
}

// The start-up checks of the files every action relies on; a failing one ends start-up with its
// message on the status line.
bool files_present(Program& program) {
    // An empty Text is stored when both files are there, so a later start-up clears an earlier
    // refusal.
    program.database_files_refusal = database_files_refusal(program).value_or(Text());
    if (!program.database_files_refusal.empty()) {
        program.form1.status.set(program.database_files_refusal);
        return false;
    }
    // Either provider kind's runner file is enough to go on.
    if (!program.data().exists("\\TURVA\\qel_den1.qd3") &&
        !program.data().exists("\\TURVA\\qel_den1.qd2")) {
        program.form1.status.set(two_line_status(
            U"出走馬ファイルが見つかりません。",
            program.data().in_message(
                U"QELのden1,den2ファイルを \\TURVA にセットして、やり直してください。")));
        return false;
    }
    return true;
}

// qd3 wins when both kinds are present; with neither, Label12 keeps whatever it showed.
void note_provider_format(Program& program) {
    if (program.data().exists("\\TURVA\\qel_den1.qd3")) {
        program.settings.provider_format = 3;
        control(program, U"Label12").text = U"qd3";
    } else if (program.data().exists("\\TURVA\\qel_den1.qd2")) {
        program.settings.provider_format = 2;
        control(program, U"Label12").text = U"qd2";
    } else {
        program.settings.provider_format = 0;
    }
}

// The horse file into HorseTable; from 11501 records on the database is near its capacity and
// start-up stops there.
bool load_horse_table(Program& program) {
    // On failure the loader's message goes to the status line and the table already held stays as
    // it was.
    auto loaded = horsedb::UDLOAD(program.data());
    if (!loaded) {
        program.form1.status.set(loaded.message());
        return false;
    }
    program.horses = std::move(*loaded);
    // 11500 records still pass and 11501 stop; the table has already replaced the old one when
    // this check stops start-up.
    if (program.horses.horse_count() > 11500) {
        program.form1.status.set(
            two_line_status(U"馬データが容量限界に近づいています。",
                            U"データ管理画面でUD(馬データ)削除を実行してください。"));
        return false;
    }
    return true;
}

void going_changed(Program& program) {
    const Text& text = box_text(program, U"Text3");
    // Only a one-character text is stored; any other length keeps the earlier going.
    if (text.size() == 1) {
        program.settings.going = text;
    }
    // The weights follow the stored going on every change, so emptying the box re-applies them.
    const Text& going = program.settings.going;
    // Each write raises the weight box's change handler when the text differs. Going "1" sets
    // Text5 to "3", which makes front_weight 3 and moves the focus to Text6, then sets Text6 to
    // "1", which makes closer_weight 1.
    if (going == U"2") {
        set_box_text(program, U"Text5", U"2");
        set_box_text(program, U"Text6", U"2");
    } else if (going == U"1") {
        set_box_text(program, U"Text5", U"3");
        set_box_text(program, U"Text6", U"1");
    } else if (going == U"3") {
        set_box_text(program, U"Text5", U"1");
        set_box_text(program, U"Text6", U"3");
    }
}

void course_changed(Program& program) {
    const Text& text = box_text(program, U"Text2");
    // The upper-casing write re-enters this function through Form1_change; that pass ends early in
    // set_box_text because the box then holds the same text.
    if (text.size() != 2) {
        return;
    }
    program.settings.course_code = base::upper_case(text);
    set_box_text(program, U"Text2", program.settings.course_code);
    // 0 asks for the meeting data first. 1 resets the going and both weights to normal and goes to
    // the race number. Any other value only stores the code.
    if (program.settings.horse_data_ready == 0) {
        program.form1.status.set(U"開催データを読み込んでください。");
        set_focus(program, U"DEN_LOAD");
    } else if (program.settings.horse_data_ready == 1) {
        set_box_text(program, U"Text3", U"2");
        set_box_text(program, U"Text5", U"2");
        set_box_text(program, U"Text6", U"2");
        set_focus(program, U"Text4");
    }
}

}  // namespace

std::optional<Text> database_files_refusal(const Program& program) {
    struct Check {
        const char* name;
        const char32_t* first;
        const char32_t* second;
    };
    // CD01 is checked first, so its refusal is the one shown when both files are missing.
    static const Check kChecks[] = {
        {"C:\\TURVA\\CD01.bas", U"コースデータファイルが見つかりません",
         U"CD01.bas を \\TURVA にセットして、やり直してください。"},
        {"C:\\TURVA\\UDATA.bas", U"馬データファイルが見つかりません",
         U"UDATA.bas を \\TURVA にセットして、やり直してください。"},
    };
    for (const Check& check : kChecks) {
        // A folder of the file's name is not a missing file: the user must move it, not copy.
        if (auto folder = base::folder_in_place_of_file(program.data().path_of(check.name))) {
            return folder->message;
        }
        if (!program.data().exists(check.name)) {
            return two_line_status(check.first, program.data().in_message(check.second));
        }
    }
    return std::nullopt;
}

void set_box_text(Program& program, TextView name, Text text) {
    Control& box = control(program, name);
    // An unchanged text raises no change event, which also stops handlers that write back to their
    // own box from looping.
    if (box.text == text) {
        return;
    }
    box.text = std::move(text);
    Form1_change(program, name);
}

void set_focus(Program& program, TextView name) {
    const Control& target = control(program, name);
    // A hidden, disabled or already focused control is left alone: nothing is logged and no
    // got-focus handler runs.
    if (!target.visible || !target.enabled || program.form1.focus == name) {
        return;
    }
    program.form1.focus = Text(name);
    program.log().record(U"focus Form1: " + Text(name));
    Form1_got_focus(program, name);
}

bool Form1_change(Program& program, TextView name) {
    DaySettings& s = program.settings;
    if (name == U"Text1") {
        const Text& text = box_text(program, U"Text1");
        // Only a seven-character text is taken as the date; the prompt for the course comes only
        // while the course box is empty.
        if (text.size() == 7) {
            s.race_date_text = text;
            if (box_text(program, U"Text2").empty()) {
                program.form1.status.set(U"本日の開催競馬場を入力してください。");
                set_focus(program, U"Text2");
            }
        }
    } else if (name == U"Text2") {
        course_changed(program);
    } else if (name == U"Text3") {
        going_changed(program);
    } else if (name == U"Text5") {
        const Text& text = box_text(program, U"Text5");
        if (text.size() == 1) {
            // Shorter or longer texts leave front_weight as it was, but the focus still moves on
            // to Text6.
            s.front_weight = static_cast<int>(round_half_even(numeric_value(text)));
        }
        set_focus(program, U"Text6");
    } else if (name == U"Text6") {
        const Text& text = box_text(program, U"Text6");
        // A three-character text such as "1.5" is also accepted and passed through round_half_even
        // to an int.
        if (text.size() == 1 || text.size() == 3) {
            s.closer_weight = static_cast<int>(round_half_even(numeric_value(text)));
        }
        if (s.horse_data_ready == 1) {
            set_focus(program, U"Text4");
        }
    } else if (name == U"Text4") {
        // The focus moves to KEIBAPLAY only once the race number's value exceeds 1.
        if (numeric_value(box_text(program, U"Text4")) > 1) {
            set_focus(program, U"KEIBAPLAY");
        }
    } else {
        return false;
    }
    return true;
}

bool Form1_click(Program& program, TextView name) {
    if (name == U"Text3") {
        // Emptying the box keeps the stored going, and its change handler writes the weights for
        // that going again.
        set_box_text(program, U"Text3", U"");
        program.form1.status.set(U"馬場状態を選んでください。（１ 速い　２ 普通　３ 遅い　）");
    } else if (name == U"Text5") {
        program.form1.status.set(
            U"脚質による影響率を設定してください。（１ 多め　２ 普通　３ 少なめ）");
    } else if (name == U"Text6") {
        program.form1.status.set(
            U"脚質による影響率を設定してください。(１ 多め  ２ 普通　３ 少なめ）");
    } else if (name == U"Check1") {
        Control& check = control(program, U"Check1");
        check.checked = !check.checked;
        // The palette index 10 marks the checked state and 14 the unchecked one.
        check.back_colour = check.checked ? 10 : 14;
    } else if (name == U"終了") {
        program.form1.visible = false;
        program.form1.closed = true;
    } else if (name == U"DB管理") {
        // The progress marks of long computations follow the user to the management window.
        program.form1.visible = false;
        program.form4.visible = true;
        program.settings.progress_screen = kProgressManagement;
        program.form4.status.set(U"作業を選んでボタンをクリックしてください");
    } else {
        return false;
    }
    return true;
}

bool Form1_got_focus(Program& program, TextView name) {
    if (name != U"Text4") {
        return false;
    }
    program.form1.status.set(U"レース番号を指定してＲを押してください。（出馬表必要ならクリック）");
    return true;
}

void Form1_mouse_move(Program& program) {
    // The prompt anchor moves to 6400 by 1600 twips from the window's corner; start-up sets it to
    // 7000 by 1600.
    program.settings.PromptAnchor = {program.form1.left_twips + 6400,
                                     program.form1.top_twips + 1600};
}

void Form4_close(Program& program) {
    // progress_screen is not set back here; it stays kProgressManagement until Form1_Load runs.
    program.form4.visible = false;
    program.form1.status.set(U"次の作業を選んでください。");
    program.form1.visible = true;
}

void Form1_Load(Program& program) {
    Form1& form = program.form1;
    form.visible = true;
    program.settings.progress_screen = kProgressMain;
    screen::CLEAN(form.surface);

    const Text today = default_date_text(program.services.clock->today());
    // The seven-character date raises the Text1 branch, which sets race_date_text and, with the
    // course box still empty, asks for the course and focuses Text2; the later status and focus
    // replace both.
    set_box_text(program, U"Text1", today);
    program.settings.analysis_date = today;
    set_box_text(program, U"Text2", U"");

    // The date boxes are filled before the checks, so they hold values even when start-up stops.
    if (!files_present(program)) {
        return;
    }
    note_provider_format(program);
    if (!load_horse_table(program)) {
        return;
    }
    program.settings.PromptAnchor = {form.left_twips + 7000, form.top_twips + 1600};
    if (program.data().exists("\\TURVA\\opening.jpg")) {
        Control& picture = control(program, U"Picture1");
        picture.picture = U"opening.jpg";
        picture.visible = true;
    }
    form.status.set(kStatusWaiting);
    // Setting the going to "2" already writes "2" into both weight boxes through going_changed, so
    // the next two calls find equal text and raise nothing.
    set_box_text(program, U"Text3", U"2");
    set_box_text(program, U"Text5", U"2");
    set_box_text(program, U"Text6", U"2");
    set_focus(program, U"K_UMALOAD");
}

}  // namespace turvane::app
