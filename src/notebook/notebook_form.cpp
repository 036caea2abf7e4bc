/*
 * Runs the notebook window on the control table in program.form2. The buttons read the boxes, call
 * the note layout and notebook file functions, and write results back through set_notebook_text.
 * Like typing, that runs box_changed, which can move the focus. Messages and focus moves are
 * recorded in the event log as well. A failed read or write shows its message in Label5 and stops
 * before the boxes are changed.
 */
#include "notebook/notebook_form.hpp"

#include "notebook/note_layout.hpp"
#include "notebook/notebook_file.hpp"
#include "screen/event_log.hpp"

namespace turvane::notebook {

namespace {

using base::Text;
using base::TextView;

const Text& box_text(const app::Program& program, TextView name) {
    return program.form2.controls.at(name).text;
}

// The window's message line; the transcript shows it as the window's status.
void show_message(app::Program& program, Text text) {
    // Line breaks are made visible, so a two-line message stays one log entry.
    program.log().record(U"status Form2: " + screen::with_visible_line_breaks(text));
    program.form2.controls.at(U"Label5").text = std::move(text);
}

// The focus walks on once a box holds all it takes; the course code is upper-cased first.
void box_changed(app::Program& program, TextView name) {
    const std::size_t length = box_text(program, name).size();
    if (name == U"TXTJO") {
        // Each box has a length that moves the focus on: course 2, date 7 ("YYMM.DD"), conditions
        // 4, and name anything longer than 1.
        if (length == 2) {
            // Upper-casing calls back into box_changed only when the case changed. The text is
            // then already upper case, so the next call returns early and the recursion stops.
            set_notebook_text(program, U"TXTJO", base::upper_case(box_text(program, U"TXTJO")));
            set_notebook_focus(program, U"TXTYMD");
        }
    } else if (name == U"TXTYMD") {
        if (length == 7) {
            set_notebook_focus(program, U"TXTJOKEN");
        }
    } else if (name == U"TXTJOKEN") {
        if (length == 4) {
            set_notebook_focus(program, U"TXTUNAM");
        }
    } else if (name == U"TXTUNAM") {
        if (length > 1) {
            set_notebook_focus(program, U"TXTMEMO");
        }
    }
}

}  // namespace

void 特記メモ_click(app::Program& program) {
    // Loading again would empty the boxes, so an open window keeps what was typed.
    if (!program.form2.visible) {
        Form2_Load(program);
    }
}

void Form2_Load(app::Program& program) {
    for (const TextView box : {U"TXTJO", U"TXTYMD", U"TXTJOKEN", U"TXTUNAM", U"TXTMEMO"}) {
        // An empty box meets none of box_changed's lengths, so the focus stays put until it is set
        // to TXTJO below.
        set_notebook_text(program, box, Text());
    }
    program.form2.visible = true;
    show_message(program,
                 U"各欄にデータを入力してから記録ボタンをクリックしてください\r\n"
                 U"検索や整理を行う場合は当該ボタンをクリックてください");
    set_notebook_focus(program, U"TXTJO");
}

void set_notebook_text(app::Program& program, TextView control, Text text) {
    app::Control& box = program.form2.controls.at(control);
    // An unchanged text raises no change handler, which also ends the upper-casing round trip.
    if (box.text == text) {
        return;
    }
    box.text = std::move(text);
    box_changed(program, control);
}

void set_notebook_focus(app::Program& program, TextView control) {
    // A focus already in place is not logged again.
    if (program.form2.focus == control) {
        return;
    }
    program.form2.focus = Text(control);
    program.log().record(U"focus Form2: " + Text(control));
}

void 記録_click(app::Program& program) {
    const NoteFields fields{
        .course = box_text(program, U"TXTJO"),
        .date = box_text(program, U"TXTYMD"),
        .conditions = box_text(program, U"TXTJOKEN"),
        .name = box_text(program, U"TXTUNAM"),
        .memo = box_text(program, U"TXTMEMO"),
    };
    // append_note refuses an over-long line before it reads the file, so nothing is written then.
    const base::Outcome appended = append_note(program.data(), appended_note(fields));
    if (!appended) {
        show_message(program, appended.message());
        return;
    }
    // Course, date and conditions stay for the next note of the day.
    set_notebook_text(program, U"TXTUNAM", Text());
    set_notebook_text(program, U"TXTMEMO", Text());
}

void 検索_click(app::Program& program) {
    // The focus moves first, so an empty key leaves the user in the box the message asks them to
    // fill.
    set_notebook_focus(program, U"TXTUNAM");
    const Text key = box_text(program, U"TXTUNAM");
    if (key.empty()) {
        show_message(program, U"馬名（の一部）を入力し、検索ボタンをクリックしてください");
        return;
    }
    const auto lines = read_notebook(program.data());
    if (!lines) {
        show_message(program, lines.message());
        return;
    }
    // The memo is set before the name. The longer name text then takes the focus to the memo box,
    // where the result is.
    set_notebook_text(program, U"TXTMEMO", search_result(*lines, key));
    set_notebook_text(program, U"TXTUNAM", key + U"検索終了");
}

void 整理_click(app::Program& program) {
    show_message(program, U"４年以上前のデータを削除し、不揃いなデータのスタイルを整えます");
    // The memo is emptied before reading, so a failed read leaves it empty.
    set_notebook_text(program, U"TXTMEMO", Text());
    const auto lines = read_notebook(program.data());
    if (!lines) {
        show_message(program, lines.message());
        return;
    }
    // The year comes from the program's clock service. In 2009 this keeps notes from 0600 on.
    const int cut_off = tidy_cut_off(program.services.clock->today().year);
    // The whole file is replaced by the kept notes only, so every dropped note is gone from it.
    const base::Outcome written = write_notebook(program.data(), tidied_notes(*lines, cut_off));
    if (!written) {
        show_message(program, written.message());
        return;
    }
    // This text is longer than 1 character, so box_changed moves the focus to the memo box.
    set_notebook_text(program, U"TXTUNAM", U"整理終了");
}

void 終了_click(app::Program& program) {
    // The boxes keep their texts while hidden. The next 特記メモ runs Form2_Load, which empties them.
    program.form2.visible = false;
}

}  // namespace turvane::notebook
