/*
 * Builds and refreshes the database management window. The model's first row of controls becomes a
 * row of buttons, followed by four buttons of the window's own, and the model's second row, which
 * holds the status label, sits below them. The model's buttons go through the event sink, while
 * the window's own buttons are wired straight to local handlers and never reach the model. The
 * scorecard and history windows are made once and reloaded when opened again, but each chart
 * window is new and deletes itself when closed. render() rereads the model's caption, controls,
 * focus, status text and surface each time it runs.
 */
#include "gui/management_window.hpp"

#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

#include "course/course_data_csv.hpp"
#include "gui/chart_window.hpp"
#include "gui/csv_export.hpp"
#include "gui/history_window.hpp"
#include "gui/qt_text.hpp"
#include "gui/scorecard_window.hpp"
#include "gui/stand_in_fonts.hpp"
#include "horsedb/code_tables.hpp"

namespace turvane::gui {

ManagementWindow::ManagementWindow(const app::Program& program, EventSink& sink)
    : ModelWindow(screen::WindowId::Form4, &program.form4.surface, sink), program_(program) {
    controls_ = new ControlWidgets(id(), program.form4.controls, sink, control_area());
    auto* rows = new QVBoxLayout(control_area());
    rows->setContentsMargins(10, 8, 10, 6);
    rows->setSpacing(6);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    // Row 1 of the model holds the buttons; a control whose input is not a push button is still
    // laid out, only without the taller minimum height.
    for (const base::Text& name : controls_->row(1)) {
        if (auto* button = qobject_cast<QPushButton*>(controls_->input(name))) {
            button->setMinimumHeight(34);
        }
        buttons->addWidget(controls_->outer(name));
    }
    // Turvane's own: not a control of the window's model, so no handler of the program sees it.
    scorecard_button_ = new QPushButton(QStringLiteral("予想成績"), control_area());
    scorecard_button_->setFont(control_font());
    scorecard_button_->setMinimumHeight(34);
    connect(scorecard_button_, &QPushButton::clicked, this, [this] { open_scorecard(); });
    buttons->addWidget(scorecard_button_);
    history_button_ = new QPushButton(QStringLiteral("履歴"), control_area());
    history_button_->setFont(control_font());
    history_button_->setMinimumHeight(34);
    connect(history_button_, &QPushButton::clicked, this, [this] { open_history(); });
    buttons->addWidget(history_button_);
    csv_button_ = new QPushButton(QStringLiteral("CSV出力"), control_area());
    chart_button_ = new QPushButton(QStringLiteral("基準値グラフ"), control_area());
    for (QPushButton* button : {csv_button_, chart_button_}) {
        button->setFont(control_font());
        button->setMinimumHeight(34);
        buttons->addWidget(button);
    }
    // The data folder is read when the button is clicked and copied into the producer, so the CSV
    // is built from the folder current at that moment.
    connect(csv_button_, &QPushButton::clicked, this, [this] {
        const base::DataFolder data = program_.data();
        export_csv(this, data.directory(), QStringLiteral("コースデータ.csv"),
                   [data] { return course::course_data_csv(data); });
    });
    connect(chart_button_, &QPushButton::clicked, this, [this] { ask_course_and_open_chart(); });
    rows->addLayout(buttons);
    for (const base::Text& name : controls_->row(2)) {
        auto* label = qobject_cast<QLabel*>(controls_->input(name));
        // Only the status line Label1 gets the larger font and a minimum height of one text line
        // plus 6 pixels; the other controls of row 2 are laid out as they come.
        if (label != nullptr && name == U"Label1") {
            label->setMinimumHeight(label->fontMetrics().height() + 6);
            label->setFont(control_font(11.0));
        }
        rows->addWidget(controls_->outer(name));
    }
    // The window is at least 960 pixels wide, and wider when the rows ask for more.
    resize(std::max(960, rows->sizeHint().width()), 680);
    // Children are placed before the first render, so the control area and the surface already
    // have their geometry when render refreshes them.
    place_children();
    render();
}

namespace {

// A Turvane-own window of this one: made the first time, over the window it is opened from as the
// program's own windows open, and reloaded when opened again.
template <typename Window, typename Make>
void open_own_window(QWidget* over, Window*& window, Make make) {
    // window is a reference to the caller's pointer member, so the first call stores the new
    // window there and later calls find it and only reload it; it is centred over the opener only
    // when created.
    if (window == nullptr) {
        window = make();
        window->move(over->geometry().center() - window->rect().center());
    } else {
        window->reload();
    }
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace

void ManagementWindow::open_scorecard() {
    open_own_window(this, scorecard_window_,
                    [this] { return new ScorecardWindow(program_.data(), this); });
}

void ManagementWindow::open_history() {
    open_own_window(this, history_window_, [this] {
        // The history window's undo requests are passed on to the event sink with the chosen
        // entry.
        return new HistoryWindow(
            program_.data(), [this](int entry) { return sink_.undo_history(entry); }, this);
    });
}

void ManagementWindow::ask_course_and_open_chart() {
    auto table = course::CDLOAD(program_.data());
    // When the course data fails to load, its message is shown and no list is offered.
    if (!table) {
        QMessageBox::warning(this, QStringLiteral("基準値グラフ"), to_qstring(table.message()));
        return;
    }
    // Each course by its name and code ("東京 (TO)"); a code without a name stands alone.
    QStringList codes;
    // codes and choices grow together, so a choice's index is also its code's index. Blank and
    // repeated codes are skipped: two rows for course TO add only one entry.
    QStringList choices;
    for (const course::CourseDataRow& row : table->rows()) {
        const QString code = to_qstring(row.course());
        if (!code.trimmed().isEmpty() && !codes.contains(code)) {
            codes.append(code);
            const auto name = horsedb::course_name(row.course());
            choices.append(name ? QStringLiteral("%1 (%2)").arg(to_qstring(*name), code) : code);
        }
    }
    bool chosen = false;
    const QString choice = QInputDialog::getItem(
        this, QStringLiteral("基準値グラフ"), QStringLiteral("競馬場"), choices, 0, false, &chosen);
    // chosen is false when the dialog is cancelled; the contains check covers an empty list, where
    // the returned text is in no entry and indexOf would give -1.
    if (chosen && choices.contains(choice)) {
        open_course_chart(codes.at(choices.indexOf(choice)));
    }
}

ChartWindow* ManagementWindow::open_course_chart(const QString& course) {
    // The course code is converted from Qt text to the program's text before the chart data is
    // gathered.
    auto data = course_chart_data(program_.data(), base::from_utf8(course.toStdString()));
    if (!data) {
        QMessageBox::warning(this, QStringLiteral("基準値グラフ"), to_qstring(data.message()));
        return nullptr;
    }
    auto* window = new ChartWindow(QStringLiteral("基準値グラフ %1").arg(course),
                                   standard_chart(*data), program_.data().directory(), this);
    // Each call makes a separate window that frees itself on close, unlike the scorecard and
    // history windows, which are kept and reused.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->move(geometry().center() - window->rect().center());
    window->show();
    window->raise();
    return window;
}

void ManagementWindow::render() {
    const app::Form4& form = program_.form4;
    set_caption(form.caption);
    controls_->render(form.controls, form.focus, program_.data());
    // The status label is found by the fixed name Label1, so the model must hold a control of that
    // name whose input is a QLabel; its text is replaced only when it differs.
    auto* status = static_cast<QLabel*>(controls_->input(U"Label1"));
    const QString text = display_text(form.status.text());
    if (status->text() != text) {
        status->setText(text);
    }
    surface_view()->refresh();
}

}  // namespace turvane::gui
