/*
 * Lays out the notebook window from its model's controls, one horizontal row for each row number
 * in the model, with no text surface. The control area fills the whole window, and render()
 * reapplies the model's caption, controls and focus.
 */
#include "gui/notebook_window.hpp"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

#include "gui/stand_in_fonts.hpp"

namespace turvane::gui {

NotebookWindow::NotebookWindow(const app::Program& program, EventSink& sink, QSize size)
    : ModelWindow(screen::WindowId::Form2, nullptr, sink), program_(program) {
    const app::TextWindow& form = program.form2;
    controls_ = new ControlWidgets(id(), form.controls, sink, control_area());
    auto* rows = new QVBoxLayout(control_area());
    rows->setContentsMargins(12, 10, 12, 12);
    rows->setSpacing(8);
    // The highest row number decides how many rows are built; a row number with no controls still
    // gets a row holding only a stretch.
    int last_row = 0;
    for (const app::Control& control : form.controls.all()) {
        last_row = std::max(last_row, control.place.row);
    }
    for (int row_number = 1; row_number <= last_row; ++row_number) {
        auto* row = new QHBoxLayout();
        row->setSpacing(10);
        bool grows = false;
        for (const base::Text& name : controls_->row(row_number)) {
            const app::Control& control = form.controls.at(name);
            QWidget* widget = controls_->outer(name);
            if (auto* edit = qobject_cast<QLineEdit*>(controls_->input(name))) {
                // Room for the characters the box takes, full-width ones included.
                const int chars = control.max_length > 0 ? control.max_length : 12;
                edit->setFixedWidth(static_cast<int>(2 * chars * column_width(11.0)) + 14);
            }
            if (auto* button = qobject_cast<QPushButton*>(controls_->input(name))) {
                button->setMinimumSize(110, 30);
            }
            // Labels and multiline boxes take spare width. A row with a multiline box also takes
            // spare height, while other rows get a trailing stretch that pushes their controls
            // left.
            const bool stretch = control.multiline || control.kind == app::ControlKind::Label;
            grows = grows || control.multiline;
            row->addWidget(widget, stretch ? 1 : 0);
        }
        if (!grows) {
            row->addStretch(1);
        }
        rows->addLayout(row, grows ? 1 : 0);
    }
    resize(size);
    place_children();
    render();
}

// The controls fill the whole window: nothing is printed on the notebook.
void NotebookWindow::place_children() {
    control_area()->setGeometry(rect());
}

void NotebookWindow::render() {
    const app::TextWindow& form = program_.form2;
    set_caption(form.caption);
    controls_->render(form.controls, form.focus, program_.data());
}

}  // namespace turvane::gui
