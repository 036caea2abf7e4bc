/*
 * Builds and draws the main screen: the model's controls in two hand-built rows, a picture box at
 * the right, and a result table of framed labels placed by hand above the printed surface. The
 * constructor makes every widget once and sizes the window from font metrics; place_children then
 * sets the picture and table geometry, and render copies captions, texts and visibility from
 * program_.form1. render touches a label only where its text or visibility differs, and refreshes
 * the surface view last. The CSV and chart buttons sit outside the model and read program_
 * directly.
 */
#include "gui/main_window.hpp"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <cmath>

#include "gui/chart_window.hpp"
#include "gui/csv_export.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"
#include "horsedb/horse_csv.hpp"
#include "screen/window_clean.hpp"

namespace turvane::gui {

namespace {

// The result table: cells wide enough for their texts in the main screen's 11-point face, the
// narrow cell for rank and name, the wide one for the rest of the row.
constexpr int kTableLeft = 31;
// The table's top edge when the controls are short; place_children moves it lower when the control
// area needs more room.
constexpr int kTableTop = 270;
// Widths in character columns of the table face; table_geometry turns them into pixels at
// kTablePoints.
constexpr int kNarrowColumns = 26;
constexpr int kWideColumns = 90;
constexpr double kTablePoints = 11.0;
constexpr unsigned kCellColour = 0xFFFF80;
constexpr unsigned kLabelColour = 0xFFFF00;
// The widest printing on the main screen, a horse's result table, in columns of its face.
constexpr int kWidestPrintedColumns = 154;
// Point size of the printed surface's face; cleaned_top and the window width are measured with it.
constexpr float kSurfacePoints = 11.25f;

// The height of the empty lines the main screen's CLEAN prints, under which printed output starts.
int cleaned_top() {
    // Each line is rounded up to whole pixels before multiplying: a line height of 17.3 px counts
    // as 18, times the number of lines CLEAN prints for Form1.
    const QFontMetricsF metrics(monospaced_font(kSurfacePoints));
    return static_cast<int>(std::ceil(metrics.height())) *
           screen::clean_line_count(screen::WindowId::Form1);
}

// Pixel sizes of the result table, all derived from the table font so the table follows that
// face's metrics.
struct TableGeometry {
    int narrow_width;
    int wide_width;
    int pitch;
    int cell_height;
};

TableGeometry table_geometry() {
    const QFontMetricsF metrics(monospaced_font(kTablePoints));
    const double cell = column_width(kTablePoints);
    TableGeometry g{};
    // The + 8 pads each cell for its frame and indent; with a 7.5 px column the narrow cell is
    // ceil(26 × 7.5) + 8 = 203 px.
    g.narrow_width = static_cast<int>(std::ceil(kNarrowColumns * cell)) + 8;
    g.wide_width = static_cast<int>(std::ceil(kWideColumns * cell)) + 8;
    // Rows are 4 px taller than a text line; cell_height is one less than the pitch, leaving a
    // one-pixel gap between rows.
    g.pitch = static_cast<int>(std::ceil(metrics.height())) + 4;
    g.cell_height = g.pitch - 1;
    return g;
}

// Stacks a centred caption over `inner` in a group without margins; used for the pair of boxes
// under 脚質の影響度.
QWidget* caption_above(const QString& caption, QWidget* inner, QWidget* parent) {
    auto* group = new QWidget(parent);
    auto* layout = new QVBoxLayout(group);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    auto* label = new QLabel(caption, group);
    label->setAlignment(Qt::AlignHCenter);
    layout->addWidget(label);
    layout->addWidget(inner);
    return group;
}

}  // namespace

MainWindow::MainWindow(const app::Program& program, EventSink& sink)
    : ModelWindow(screen::WindowId::Form1, &program.form1.surface, sink), program_(program) {
    // The model's controls are made first, since the row layout and the window size below depend
    // on their widgets.
    controls_ = new ControlWidgets(id(), program.form1.controls, sink, control_area());
    build_rows_of_controls();

    title_ = table_label(kLabelColour);
    header_ = table_label(kLabelColour);
    for (Cells& cells : cells_) {
        cells.narrow = table_label(kCellColour);
        cells.wide = table_label(kCellColour);
    }
    const TableGeometry g = table_geometry();
    // The window must fit the widest printed table as well as the result table: with a 7.5 px
    // column the printed part needs kLeftMargin + ceil(154 × 7.5) + 24 = kLeftMargin + 1179 px.
    const int printed_width =
        SurfaceView::kLeftMargin +
        static_cast<int>(std::ceil(kWidestPrintedColumns * column_width(kSurfacePoints))) + 24;
    const int width =
        std::max(kTableLeft + g.narrow_width + g.wide_width + kTableLeft, printed_width);
    // Tall enough for every one of kResultRows rows below kTableTop, plus 24 px.
    const int height = kTableTop + app::kResultRows * g.pitch + 24;
    resize(width, height);
    // The minimum stays well below the computed size, so the user can shrink the window smaller
    // than the full table.
    setMinimumSize(640, 480);
    // Geometry is set before the first render, so labels are already in place when render shows
    // them.
    place_children();
    render();
}

// Each table cell is a hidden, framed, plain-text label with a filled background; render alone
// decides its text and whether it shows.
QLabel* MainWindow::table_label(unsigned rgb) {
    auto* label = new QLabel(this);
    label->setFont(monospaced_font(kTablePoints));
    label->setFrameShape(QFrame::Box);
    label->setLineWidth(1);
    label->setTextFormat(Qt::PlainText);
    label->setAutoFillBackground(true);
    label->setIndent(3);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, to_qcolor(rgb));
    palette.setColor(QPalette::WindowText, Qt::black);
    label->setPalette(palette);
    label->hide();
    return label;
}

// Top row: the race-day boxes, the check box, "R" with the race number, the windows and 終了;
// second row: the three imports, the virtual race and the status line.
void MainWindow::build_rows_of_controls() {
    ControlWidgets& c = *controls_;
    // The casts rely on these named controls being QLineEdit widgets.
    auto edit = [&](const char32_t* name) { return static_cast<QLineEdit*>(c.input(name)); };
    edit(U"Text1")->setFixedWidth(84);
    edit(U"Text2")->setFixedWidth(44);
    edit(U"Text3")->setFixedWidth(44);
    edit(U"Text5")->setFixedWidth(34);
    edit(U"Text6")->setFixedWidth(34);
    for (const char32_t* name : {U"Text2", U"Text3", U"Text5", U"Text6"}) {
        edit(name)->setAlignment(Qt::AlignCenter);
    }
    // Text4 and KEIBAPLAY share a 20-point bold face and a 42 px height so they line up in row 1.
    QFont big = monospaced_font(20.0);
    big.setBold(true);
    edit(U"Text4")->setFont(big);
    edit(U"Text4")->setFixedSize(62, 42);
    edit(U"Text4")->setAlignment(Qt::AlignCenter);
    c.input(U"KEIBAPLAY")->setFont(big);
    c.input(U"KEIBAPLAY")->setFixedSize(46, 42);
    c.input(U"Check1")->setFixedHeight(30);
    c.input(U"Check1")->setContentsMargins(6, 0, 6, 0);
    auto* kind = static_cast<QLabel*>(c.input(U"Label12"));
    kind->setWordWrap(false);
    kind->setFrameShape(QFrame::Panel);
    kind->setFrameShadow(QFrame::Sunken);
    kind->setAlignment(Qt::AlignCenter);
    kind->setFixedSize(38, 24);
    auto* status = static_cast<QLabel*>(c.input(U"Label1"));
    status->setFrameShape(QFrame::Panel);
    status->setFrameShadow(QFrame::Sunken);
    // Two text lines tall plus padding, so a two-line status message fits without the row growing.
    status->setMinimumHeight(2 * status->fontMetrics().height() + 8);
    status->setMargin(3);
    // KEIBAPLAY keeps the fixed 46×42 size set above, so it is left out of the row-1 minimum
    // height.
    for (const base::Text& name : c.row(1)) {
        if (auto* button = qobject_cast<QPushButton*>(c.input(name));
            button && name != U"KEIBAPLAY") {
            button->setMinimumHeight(32);
        }
    }
    for (const base::Text& name : c.row(2)) {
        if (auto* button = qobject_cast<QPushButton*>(c.input(name))) {
            button->setMinimumSize(118, 32);
        }
    }

    auto* rows = new QVBoxLayout(control_area());
    rows->setContentsMargins(10, 8, 10, 8);
    rows->setSpacing(8);
    // Names come from the model's row lists and appear in that order, except that Text5 and Text6
    // go into one captioned pair and Label1 takes the free width.
    for (int row_number : {1, 2}) {
        auto* row = new QHBoxLayout();
        row->setSpacing(6);
        for (const base::Text& name : c.row(row_number)) {
            if (name == U"Text6") {
                continue;  // placed with 先行
            }
            if (name == U"Text5") {
                // 先行 and 差し under their common heading.
                auto* pair = new QWidget(control_area());
                auto* pair_layout = new QHBoxLayout(pair);
                pair_layout->setContentsMargins(0, 0, 0, 0);
                pair_layout->setSpacing(4);
                pair_layout->addWidget(c.outer(U"Text5"));
                pair_layout->addWidget(c.outer(U"Text6"));
                row->addWidget(caption_above(QStringLiteral("脚質の影響度"), pair, control_area()),
                               0, Qt::AlignBottom);
                continue;
            }
            if (name == U"Label1") {
                row->addSpacing(8);
                // Stretch 1 lets the status label take all the free width of its row.
                row->addWidget(c.outer(name), 1);
                continue;
            }
            row->addWidget(c.outer(name), 0, Qt::AlignBottom);
            if (name == U"Text4" || name == U"Check1") {
                row->addSpacing(4);
            }
        }
        // Row 1 ends in a stretch so its controls stay at the left; row 2 instead ends with the
        // own buttons after the stretching status label.
        if (row_number == 1) {
            row->addStretch(1);
        } else {
            add_own_buttons(*row);
        }
        rows->addLayout(row);
    }
    // Picture1 is kept out of the row layouts and parented to the window itself, where
    // place_children positions it by hand.
    c.outer(U"Picture1")->setParent(this);
}

// Not controls of the window's model: no handler of the program sees them.
void MainWindow::add_own_buttons(QHBoxLayout& row) {
    csv_button_ = new QPushButton(QStringLiteral("CSV出力"), control_area());
    chart_button_ = new QPushButton(QStringLiteral("成績グラフ"), control_area());
    auto* menu = new QMenu(csv_button_);
    // The two database lambdas capture a copy of the folder; the prediction lambda reads program_
    // when clicked, so it sees the latest analysis.
    const base::DataFolder& data = program_.data();
    menu->addAction(QStringLiteral("予想表 (最後に分析したレース)"), this, [this] {
        export_csv(this, program_.data().directory(), QStringLiteral("予想表.csv"),
                   [this]() -> base::Result<base::CsvTable> {
                       // An empty last_prediction means no race has been analysed yet, so a
                       // Failure is returned instead of an empty table.
                       if (program_.last_prediction.empty()) {
                           return base::Failure{
                               U"まだレースを分析していません。Ｒで分析してから出力してください。"};
                       }
                       return program_.last_prediction;
                   });
    });
    menu->addAction(QStringLiteral("馬一覧"), this, [this, data] {
        export_csv(this, data.directory(), QStringLiteral("馬一覧.csv"),
                   [data] { return horsedb::horses_csv(data); });
    });
    menu->addAction(QStringLiteral("全出走成績"), this, [this, data] {
        export_csv(this, data.directory(), QStringLiteral("出走成績.csv"),
                   [data] { return horsedb::runs_csv(data); });
    });
    csv_button_->setMenu(menu);
    connect(chart_button_, &QPushButton::clicked, this, [this] { open_horse_chart(); });
    for (QPushButton* button : {csv_button_, chart_button_}) {
        button->setFont(control_font());
        button->setMinimumSize(96, 32);
        row.addWidget(button, 0, Qt::AlignBottom);
    }
}

ChartWindow* MainWindow::open_horse_chart() {
    const horsedb::IndexChartData data = horsedb::index_chart_data(program_.shown_horse);
    // An empty name means there is no horse to chart; the user is told to show one first and no
    // window opens.
    if (data.name.empty()) {
        QMessageBox::information(this, QStringLiteral("成績グラフ"),
                                 QStringLiteral("成績参照で馬を表示してから押してください。"));
        return nullptr;
    }
    // A horse without index points gets its own message instead of an empty chart.
    if (!horsedb::has_index_points(data)) {
        QMessageBox::information(this, QStringLiteral("成績グラフ"),
                                 to_qstring(horsedb::no_index_points_message(data)));
        return nullptr;
    }
    auto* window = new ChartWindow(QStringLiteral("成績グラフ %1").arg(to_qstring(data.name)),
                                   index_chart(data), program_.data().directory(), this);
    // Each chart is freed when closed, so repeated clicks open separate windows that do not pile
    // up.
    window->setAttribute(Qt::WA_DeleteOnClose);
    // Centres the chart over the main window.
    window->move(geometry().center() - window->rect().center());
    window->show();
    window->raise();
    return window;
}

void MainWindow::place_children() {
    ModelWindow::place_children();
    const int area_bottom = control_area()->height();
    // The picture box at the right, between the controls and the printed output.
    const int picture_height = std::max(90, cleaned_top() - area_bottom - 16);
    const int picture_width = picture_height * 4 / 3;
    if (QWidget* picture = controls_->outer(U"Picture1")) {
        picture->setGeometry(width() - picture_width - 24, area_bottom + 8, picture_width,
                             picture_height);
        // Raised above its sibling widgets so nothing placed later covers it.
        picture->raise();
    }
    const TableGeometry g = table_geometry();
    // The table moves below the controls when they reach past kTableTop, leaving two rows of room
    // plus 12 px for the title and header.
    const int top = std::max(kTableTop, area_bottom + 2 * g.pitch + 12);
    // One less than the sum because the wide cell starts one pixel left of the narrow cell's right
    // edge, so their frames share a line.
    const int full_width = g.narrow_width + g.wide_width - 1;
    // The header sits one pitch plus 6 px above the first row; the title sits one more pitch plus
    // 4 px above the header.
    header_->setGeometry(kTableLeft, top - g.pitch - 6, full_width, g.cell_height);
    title_->setGeometry(kTableLeft, top - 2 * g.pitch - 10, full_width, g.cell_height);
    for (int i = 0; i < app::kResultRows; ++i) {
        const int y = top + i * g.pitch;
        cells_[static_cast<std::size_t>(i)].narrow->setGeometry(kTableLeft, y, g.narrow_width,
                                                                g.cell_height);
        cells_[static_cast<std::size_t>(i)].wide->setGeometry(kTableLeft + g.narrow_width - 1, y,
                                                              g.wide_width, g.cell_height);
    }
}

// The union of the global rectangles of every result cell visible within this window; an empty
// QRect when none shows.
QRect MainWindow::shown_rows() const {
    QRect rows;
    for (const Cells& cells : cells_) {
        for (const QLabel* cell : {cells.narrow, cells.wide}) {
            if (cell->isVisibleTo(this)) {
                rows |= QRect(cell->mapToGlobal(QPoint(0, 0)), cell->size());
            }
        }
    }
    return rows;
}

void MainWindow::render() {
    const app::Form1& form = program_.form1;
    set_caption(form.caption);
    controls_->render(form.controls, form.focus, program_.data());
    auto* status = static_cast<QLabel*>(controls_->input(U"Label1"));
    const QString status_text = display_text(form.status.text());
    // Setting the text only on a change spares unchanged labels a relayout and repaint on every
    // render.
    if (status->text() != status_text) {
        status->setText(status_text);
    }
    auto show_label = [](QLabel* label, const base::Text& text, bool visible) {
        const QString shown = to_qstring(text);
        if (label->text() != shown) {
            label->setText(shown);
        }
        // isHidden equal to visible means the label's state differs from what the model asks for;
        // e.g. visible true while hidden shows it.
        if (label->isHidden() == visible) {
            label->setVisible(visible);
        }
    };
    show_label(title_, form.title_line, form.table_labels_visible);
    show_label(header_, form.header_line, form.table_labels_visible);
    // Label pair i shows form.rows[i]; both are indexed by the same row number.
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        const app::ResultRow& row = form.rows[i];
        show_label(cells_[i].narrow, row.narrow, row.visible);
        show_label(cells_[i].wide, row.wide, row.visible);
    }
    // The surface view is refreshed last, after the labels above it are updated.
    surface_view()->refresh();
}

}  // namespace turvane::gui
