// The database management window (Form4): its row of coloured buttons, the status line below them
// and its text surface, where the maintenance screens print; and, after the program's own
// buttons, 予想成績, which opens the scorecard window, and 履歴, which opens the history.
#pragma once

#include "app/program.hpp"
#include "gui/control_widgets.hpp"
#include "gui/model_window.hpp"

class QPushButton;

namespace turvane::gui {

class ChartWindow;
class HistoryWindow;
class ScorecardWindow;

class ManagementWindow final : public ModelWindow {
    Q_OBJECT

  public:
    ManagementWindow(const app::Program& program, EventSink& sink);

    void render();
    ControlWidgets& controls() { return *controls_; }
    QPushButton* scorecard_button() const { return scorecard_button_; }
    // Null until the button first opens it.
    ScorecardWindow* scorecard_window() const { return scorecard_window_; }
    QPushButton* history_button() const { return history_button_; }
    HistoryWindow* history_window() const { return history_window_; }
    // The CSV export of CD01.BAS, and the chart of a course's standards (the course asked in a
    // list of those CD01.BAS holds).
    QPushButton* csv_button() const { return csv_button_; }
    QPushButton* chart_button() const { return chart_button_; }
    // Opens the chart of the course ("TO"); null, after saying why, when there is none.
    ChartWindow* open_course_chart(const QString& course);

  private:
    void open_scorecard();
    void open_history();
    void ask_course_and_open_chart();

    const app::Program& program_;
    ControlWidgets* controls_ = nullptr;
    QPushButton* scorecard_button_ = nullptr;
    ScorecardWindow* scorecard_window_ = nullptr;
    QPushButton* history_button_ = nullptr;
    HistoryWindow* history_window_ = nullptr;
    QPushButton* csv_button_ = nullptr;
    QPushButton* chart_button_ = nullptr;
};

}  // namespace turvane::gui
