/*
 * Builds the control sets of the main window, the database management window and the notebook
 * window. Each control is added with a caption and a place given as row and order within the row.
 * The small helpers fix the kind of control, and buttons may also carry a background colour.
 */
#include "app/windows.hpp"

namespace turvane::app {

namespace {

Control make_control(const char32_t* name, ControlKind kind, const char32_t* caption, int row,
                     int order) {
    Control c;
    c.name = name;
    c.kind = kind;
    c.caption = caption;
    // Row and order give the control's position: the row counts from the top, and the order counts
    // left to right within the row.
    c.place = {row, order};
    return c;
}

Control box(const char32_t* name, const char32_t* caption, int row, int order) {
    return make_control(name, ControlKind::TextBox, caption, row, order);
}

Control button(const char32_t* name, const char32_t* caption, int row, int order,
               unsigned rgb = 0) {
    Control c = make_control(name, ControlKind::Button, caption, row, order);
    c.back_rgb = rgb;
    return c;
}

// Labels start with no caption.
Control label(const char32_t* name, int row, int order) {
    return make_control(name, ControlKind::Label, U"", row, order);
}

}  // namespace

// Controls are added row by row, left to right, so the order of the add calls matches the order
// fields.
Form1::Form1() {
    // Top row, left to right.
    Control date = box(U"Text1", U"日付", 1, 1);
    // The date box starts out holding its format, YYMM.DD, as its text.
    date.text = U"YYMM.DD";
    controls.add(date);
    controls.add(box(U"Text2", U"場名", 1, 2));
    controls.add(box(U"Text3", U"馬場 状態", 1, 3));
    controls.add(box(U"Text5", U"先行", 1, 4));
    controls.add(box(U"Text6", U"差し", 1, 5));
    Control check = make_control(U"Check1", ControlKind::CheckBox, U"出馬表", 1, 6);
    check.back_colour = 14;
    controls.add(check);
    controls.add(button(U"KEIBAPLAY", U"R", 1, 7));
    controls.add(box(U"Text4", U"", 1, 8));
    controls.add(button(U"DB管理", U"データ管理(&U)", 1, 9));
    controls.add(button(U"成績参照", U"馬データ参照(&S)", 1, 10));
    controls.add(button(U"特記メモ", U"メモ(&M)", 1, 11));
    controls.add(label(U"Label12", 1, 12));
    controls.add(button(U"終了", U"終了(&E)", 1, 13));
    // Second row.
    controls.add(button(U"DEN_LOAD", U"開催データ↑(&D)", 2, 1));
    controls.add(button(U"K_UMALOAD", U"馬データ↑(&U)", 2, 2));
    controls.add(button(U"SEISEKI", U"成績データ↑(&S)", 2, 3));
    controls.add(button(U"VRDEN", U"VR", 2, 4));
    controls.add(label(U"Label1", 2, 5));
    // The picture box sits alone on row 3 and starts hidden.
    Control picture = make_control(U"Picture1", ControlKind::PictureBox, U"", 3, 1);
    picture.visible = false;
    controls.add(picture);
}

Form4::Form4() {
    constexpr unsigned kYellow = 0xFFFF00;
    constexpr unsigned kPaleYellow = 0xFFFFC0;
    constexpr unsigned kLightGreen = 0x80FF80;
    constexpr unsigned kOrange = 0xFFA040;
    // The lambda pre-increments `order`, so the first button gets order 1 and 終了 gets 11, all of
    // them on row 1.
    int order = 0;
    auto add = [&](const char32_t* name, const char32_t* caption, unsigned rgb) {
        controls.add(button(name, caption, 1, ++order, rgb));
    };
    add(U"表示", U"UD修正 (&C)", kYellow);
    add(U"削除", U"UD削除 (&D)", kYellow);
    add(U"整列", U"UD整列 (&S)", kYellow);
    add(U"分布", U"ランキング(&R)", kPaleYellow);
    add(U"kettou", U"血統調査(&B)", kPaleYellow);
    add(U"CD参照", U"CD参照(&C)", kLightGreen);
    add(U"CD計算", U"CD計算(&A)", kLightGreen);
    add(U"場別調整", U"場別調整(&J)", kLightGreen);
    add(U"時系調整", U"時系調整(&T)", kLightGreen);
    add(U"CD削除", U"CD削除 (&Q)", kLightGreen);
    add(U"終了", U"終了(&E)", kOrange);
    // The label sits alone on row 2, below the button row.
    controls.add(label(U"Label1", 2, 1));
}

TextWindow notebook_window() {
    TextWindow window(screen::WindowId::Form2, U"注目馬ノート");
    ControlSet& controls = window.controls;
    controls.add(label(U"Label5", 1, 1));
    controls.add(button(U"記録", U"記   録 (&N)", 2, 1));
    controls.add(button(U"検索", U"検   索 (&S)", 2, 2));
    controls.add(button(U"整理", U"整   理 (&A)", 2, 3));
    controls.add(button(U"終了", U"終   了 (&E)", 2, 4));
    auto add_box = [&](const char32_t* name, const char32_t* caption, int row, int order,
                       int max_length) {
        // The reference returned by add lets the new control's maximum length be set in place.
        Control& added = controls.add(box(name, caption, row, order));
        added.max_length = max_length;
        // A pointer is returned so that one caller can set a further field, as TXTMEMO does with
        // multiline.
        return &added;
    };
    add_box(U"TXTJO", U"場名    ( JO)", 3, 1, 2);
    add_box(U"TXTYMD", U"年月日 (YYMM.DD)", 3, 2, 7);
    add_box(U"TXTJOKEN", U"級*/距離      (# $ # #)", 3, 3, 4);
    add_box(U"TXTUNAM", U"馬     名", 4, 1, 12);
    add_box(U"TXTMEMO", U"記録メモ  ", 5, 1, 0)->multiline = true;
    return window;
}

}  // namespace turvane::app
