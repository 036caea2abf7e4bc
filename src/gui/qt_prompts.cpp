#include "gui/qt_prompts.hpp"

#include <QGuiApplication>
#include <QInputDialog>
#include <QScreen>
#include <algorithm>

#include "gui/qt_text.hpp"

namespace turvane::gui {

QPoint prompt_position(int x_twips, int y_twips, QSize box, QRect visible_area, double dpi_x,
                       double dpi_y) {
    int x = twips_to_pixels(x_twips, dpi_x);
    int y = twips_to_pixels(y_twips, dpi_y);
    x = std::max(visible_area.left(), std::min(x, visible_area.right() + 1 - box.width()));
    y = std::max(visible_area.top(), std::min(y, visible_area.bottom() + 1 - box.height()));
    return {x, y};
}

base::Text QtPromptSource::ask(const screen::PromptRequest& request) {
    if (before_ask_) {
        before_ask_();
    }
    QWidget* parent = parent_ ? parent_() : nullptr;
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("prompt"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(to_qstring(request.title));
    box.setLabelText(display_text(request.message));
    box.setTextValue(to_qstring(request.default_text));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("キャンセル"));
    box.adjustSize();

    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The screen the requested corner lies on, else the parent's.
        const QPoint wanted(twips_to_pixels(request.x_twips, screen->logicalDotsPerInchX()),
                            twips_to_pixels(request.y_twips, screen->logicalDotsPerInchY()));
        if (QScreen* at = QGuiApplication::screenAt(wanted)) {
            screen = at;
        }
        box.move(prompt_position(request.x_twips, request.y_twips, box.frameGeometry().size(),
                                 screen->availableGeometry(), screen->logicalDotsPerInchX(),
                                 screen->logicalDotsPerInchY()));
    }
    if (box.exec() != QDialog::Accepted) {
        return {};
    }
    return from_qstring(box.textValue());
}

}  // namespace turvane::gui
