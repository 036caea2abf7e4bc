// What the windows report of the user's actions. The desktop turns each into a shell event and
// then renders every window from the models again.
#pragma once

#include <QPoint>

#include "base/result.hpp"
#include "base/text_number.hpp"
#include "screen/window_style.hpp"

namespace turvane::gui {

class EventSink {
  public:
    virtual ~EventSink() = default;
    virtual void clicked(screen::WindowId window, const base::Text& control) = 0;
    // The user changed a box's text (typing, pasting, deleting): one change with the new text.
    virtual void edited(screen::WindowId window, const base::Text& control, base::Text text) = 0;
    // The user moved the input focus to a control (mouse, Tab, access key).
    virtual void focused(screen::WindowId window, const base::Text& control) = 0;
    virtual void mouse_moved(screen::WindowId window) = 0;
    // The window's top-left corner, frame included, moved to a screen position in pixels.
    virtual void moved(screen::WindowId window, QPoint top_left) = 0;
    // The user closed the window with its title bar.
    virtual void close_requested(screen::WindowId window) = 0;
    // The user confirmed 元に戻す of a history entry in the 履歴 window.
    virtual base::Outcome undo_history(int entry) = 0;
};

}  // namespace turvane::gui
