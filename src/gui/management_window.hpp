// The database management window (Form4): its row of coloured buttons, the status line below them
// and its text surface, where the maintenance screens print.
#pragma once

#include "app/program.hpp"
#include "gui/control_widgets.hpp"
#include "gui/model_window.hpp"

namespace turvane::gui {

class ManagementWindow final : public ModelWindow {
    Q_OBJECT

  public:
    ManagementWindow(const app::Program& program, EventSink& sink);

    void render();
    ControlWidgets& controls() { return *controls_; }

  private:
    const app::Program& program_;
    ControlWidgets* controls_ = nullptr;
};

}  // namespace turvane::gui
