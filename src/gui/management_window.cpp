#include "gui/management_window.hpp"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"

namespace turvane::gui {

ManagementWindow::ManagementWindow(const app::Program& program, EventSink& sink)
    : ModelWindow(screen::WindowId::Form4, &program.form4.surface, sink), program_(program) {
    controls_ = new ControlWidgets(id(), program.form4.controls, sink, control_area());
    auto* rows = new QVBoxLayout(control_area());
    rows->setContentsMargins(10, 8, 10, 6);
    rows->setSpacing(6);
    auto* buttons = new QHBoxLayout();
    buttons->setSpacing(4);
    for (const base::Text& name : controls_->row(1)) {
        if (auto* button = qobject_cast<QPushButton*>(controls_->input(name))) {
            button->setMinimumHeight(34);
        }
        buttons->addWidget(controls_->outer(name));
    }
    rows->addLayout(buttons);
    for (const base::Text& name : controls_->row(2)) {
        auto* label = qobject_cast<QLabel*>(controls_->input(name));
        if (label != nullptr && name == U"Label1") {
            label->setMinimumHeight(label->fontMetrics().height() + 6);
            label->setFont(control_font(11.0));
        }
        rows->addWidget(controls_->outer(name));
    }
    resize(std::max(960, rows->sizeHint().width()), 680);
    place_children();
    render();
}

void ManagementWindow::render() {
    const app::Form4& form = program_.form4;
    set_caption(form.caption);
    controls_->render(form.controls, form.focus, program_.data());
    auto* status = static_cast<QLabel*>(controls_->input(U"Label1"));
    const QString text = display_text(form.status.text());
    if (status->text() != text) {
        status->setText(text);
    }
    surface_view()->refresh();
}

}  // namespace turvane::gui
