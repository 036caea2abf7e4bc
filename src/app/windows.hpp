// The window models: the main screen (Form1) with its controls, status line, text surface and the
// 18-row result table; the database management window (Form4); and the smaller windows other
// features open. Captions and control names are the program's own.
#pragma once

#include <array>

#include "app/controls.hpp"
#include "screen/status_line.hpp"
#include "screen/text_surface.hpp"

namespace turvane::app {

// The title of the main window.
inline constexpr char32_t kMainWindowTitle[] = U"Turvane（ver.7.5） ~ QEL版 ~  091212";

// One row of the prediction table: the narrow cell (rank and name) and the wide cell.
struct ResultRow {
    Text narrow;
    Text wide;
    bool visible = false;
};

inline constexpr int kResultRows = 18;

struct Form1 {
    Form1();

    Text caption = kMainWindowTitle;
    bool visible = false;
    bool closed = false;
    // The window's top-left corner on the screen, in twips; the front end keeps it current.
    int left_twips = 1200;
    int top_twips = 600;
    ControlSet controls;
    Text focus;  // name of the control that has the input focus
    screen::StatusLine status{screen::WindowId::Form1};
    screen::TextSurface surface{screen::WindowId::Form1};
    Text title_line;   // race title label above the table
    Text header_line;  // column header label
    bool table_labels_visible = false;
    std::array<ResultRow, kResultRows> rows;
};

struct Form4 {
    Form4();

    Text caption = U"データベース管理";
    bool visible = false;
    ControlSet controls;
    Text focus;
    screen::StatusLine status{screen::WindowId::Form4};
    screen::TextSurface surface{screen::WindowId::Form4};
};

// The course data calculation window: a progress surface of its own, placed relative to the main
// window each time it is loaded.
struct Form3 {
    Text caption = U"コースデータ計算";
    bool visible = false;
    int left_twips = 0;
    int top_twips = 0;
    screen::TextSurface surface{screen::WindowId::Form3};
};

// A window of printed text and, where it has them, its own controls (Form2, Form7).
struct TextWindow {
    explicit TextWindow(screen::WindowId id, Text caption_text)
        : caption(std::move(caption_text)), surface(id) {}
    Text caption;
    bool visible = false;
    ControlSet controls;
    Text focus;
    screen::TextSurface surface;
};

// The notebook window (Form2): its message line, the row of four buttons, the course, date and
// conditions boxes, the horse name box and the memo.
TextWindow notebook_window();

}  // namespace turvane::app
