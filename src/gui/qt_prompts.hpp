// The desktop's prompt: a modal input box with the message, the title and one text field, its
// top-left corner at the requested screen position (twips at the screen's logical DPI), moved in
// where it would leave the visible screen. OK gives the typed text; Cancel, closing the box and an
// empty field give the empty text.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <functional>

#include "screen/prompt.hpp"

class QWidget;

namespace turvane::gui {

// The box's top-left corner in pixels for a position in twips, kept inside the visible area.
QPoint prompt_position(int x_twips, int y_twips, QSize box, QRect visible_area, double dpi_x,
                       double dpi_y);

// Where a box placed at `box` would cover `keep_clear` (the rows it asks about), the box beside
// them: to their right, else to their left, else below them; kept inside the visible area.
QRect beside_rows(QRect box, QRect keep_clear, QRect visible_area);

class QtPromptSource final : public screen::PromptSource {
  public:
    // Runs before each box is shown, so the windows show what has been printed so far.
    void set_before_ask(std::function<void()> before_ask) { before_ask_ = std::move(before_ask); }
    // The window the box belongs to.
    void set_parent_finder(std::function<QWidget*()> parent) { parent_ = std::move(parent); }
    // The screen area a box must leave in view, in screen coordinates.
    void set_keep_clear(std::function<QRect()> keep_clear) { keep_clear_ = std::move(keep_clear); }

    screen::PromptAnswer ask(const screen::PromptRequest& request) override;

  private:
    std::function<void()> before_ask_;
    std::function<QWidget*()> parent_;
    std::function<QRect()> keep_clear_;
};

}  // namespace turvane::gui
