/*
 * Asks the user for one line of text in a modal input box placed from twips coordinates. ask runs
 * the before-ask hook, builds the box under the window the parent finder returns, and converts the
 * request's corner to pixels on the screen that holds it. It then clamps the box into that
 * screen's available area with prompt_position and moves it off the keep-clear rectangle with
 * beside_rows. Each of the three hooks is optional, and an unset one is skipped.
 */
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
    // QRect::right() is left + width - 1, hence the + 1. For example, with an area of 0..1919, a
    // box 400 wide and x 1800, min gives 1520. The max is applied last, so a box wider than the
    // area starts at the area's left edge.
    x = std::max(visible_area.left(), std::min(x, visible_area.right() + 1 - box.width()));
    y = std::max(visible_area.top(), std::min(y, visible_area.bottom() + 1 - box.height()));
    return {x, y};
}

QRect beside_rows(QRect box, QRect keep_clear, QRect visible_area) {
    // An empty keep-clear rectangle, which is also what ask passes when no hook is set, leaves the
    // box where it is, and so does a box that does not overlap it.
    if (keep_clear.isEmpty() || !box.intersects(keep_clear)) {
        return box;
    }
    constexpr int kGap = 8;
    // The right side is tried first, then the left, then below. Each branch changes one axis only,
    // and the final clamp acts on the vertical position alone.
    if (keep_clear.right() + kGap + box.width() <= visible_area.right() + 1) {
        box.moveLeft(keep_clear.right() + 1 + kGap);
    } else if (keep_clear.left() - kGap - box.width() >= visible_area.left()) {
        box.moveRight(keep_clear.left() - 1 - kGap);
    } else {
        box.moveTop(keep_clear.bottom() + 1 + kGap);
    }
    box.moveTop(std::max(visible_area.top(),
                         std::min(box.top(), visible_area.bottom() + 1 - box.height())));
    return box;
}

screen::PromptAnswer QtPromptSource::ask(const screen::PromptRequest& request) {
    if (before_ask_) {
        before_ask_();
    }
    QWidget* parent = parent_ ? parent_() : nullptr;
    QInputDialog box(parent);
    box.setObjectName(QStringLiteral("prompt"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(to_qstring(request.title));
    // The label is the line edit's buddy, so Qt would read a "&" of the message as an access key.
    box.setLabelText(display_text(request.message).replace(QLatin1Char('&'), QStringLiteral("&&")));
    box.setTextValue(to_qstring(request.default_text));
    box.setOkButtonText(QStringLiteral("OK"));
    box.setCancelButtonText(QStringLiteral("キャンセル"));
    // The box is laid out now so that its frame size, read below for placement, includes the label
    // and the field.
    box.adjustSize();

    // Without a parent the primary screen is used. If Qt reports no screen at all, the box keeps
    // Qt's own placement.
    QScreen* screen = parent != nullptr ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen != nullptr) {
        // The screen the requested corner lies on, else the parent's.
        const QPoint wanted(twips_to_pixels(request.x_twips, screen->logicalDotsPerInchX()),
                            twips_to_pixels(request.y_twips, screen->logicalDotsPerInchY()));
        if (QScreen* at = QGuiApplication::screenAt(wanted)) {
            screen = at;
        }
        const QRect area = screen->availableGeometry();
        const QSize size = box.frameGeometry().size();
        const QRect placed(
            prompt_position(request.x_twips, request.y_twips, size, area,
                            screen->logicalDotsPerInchX(), screen->logicalDotsPerInchY()),
            size);
        box.move(beside_rows(placed, keep_clear_ ? keep_clear_() : QRect(), area).topLeft());
    }
    // キャンセル, Esc and closing the box all reject it.
    if (box.exec() != QDialog::Accepted) {
        // A rejected box gives no answer. An accepted box with an empty field gives an empty text,
        // which is not the same.
        return std::nullopt;
    }
    return from_qstring(box.textValue());
}

}  // namespace turvane::gui
