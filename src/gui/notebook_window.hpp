// The notebook window (Form2): its message line, the row of four buttons, the course, date and
// conditions boxes, the horse name box and the memo, placed row by row as its model says.
#pragma once

#include <QSize>

#include "app/program.hpp"
#include "gui/control_widgets.hpp"
#include "gui/model_window.hpp"

namespace turvane::gui {

class NotebookWindow final : public ModelWindow {
    Q_OBJECT

  public:
    NotebookWindow(const app::Program& program, EventSink& sink, QSize size);

    void render();
    ControlWidgets& controls() { return *controls_; }

  protected:
    void place_children() override;

  private:
    const app::Program& program_;
    ControlWidgets* controls_ = nullptr;
};

}  // namespace turvane::gui
