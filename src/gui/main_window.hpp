// The main screen (Form1): its two rows of controls with the status line, the picture box, the
// race title and column header labels and the 18 two-cell result rows, over its text surface.
#pragma once

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <array>

#include "app/program.hpp"
#include "gui/control_widgets.hpp"
#include "gui/model_window.hpp"

namespace turvane::gui {

class ChartWindow;

class MainWindow final : public ModelWindow {
    Q_OBJECT

  public:
    MainWindow(const app::Program& program, EventSink& sink);

    void render();

    ControlWidgets& controls() { return *controls_; }
    QLabel* title_label() const { return title_; }
    QLabel* header_label() const { return header_; }
    QLabel* narrow_cell(int row) const { return cells_[static_cast<std::size_t>(row)].narrow; }
    QLabel* wide_cell(int row) const { return cells_[static_cast<std::size_t>(row)].wide; }
    // The rows of the result table that show, in screen coordinates; empty when none show.
    QRect shown_rows() const;

    // Turvane's own buttons beside the program's: the CSV export of the last analysis' table and
    // of the horse database, and the index chart of the horse the lookup shows.
    QPushButton* csv_button() const { return csv_button_; }
    QPushButton* chart_button() const { return chart_button_; }
    // Opens the chart of the horse last shown (its window stays open); null without one.
    ChartWindow* open_horse_chart();

  protected:
    void place_children() override;

  private:
    struct Cells {
        QLabel* narrow = nullptr;
        QLabel* wide = nullptr;
    };
    void build_rows_of_controls();
    void add_own_buttons(QHBoxLayout& row);
    QLabel* table_label(unsigned rgb);

    const app::Program& program_;
    ControlWidgets* controls_ = nullptr;
    QLabel* title_ = nullptr;
    QLabel* header_ = nullptr;
    std::array<Cells, app::kResultRows> cells_{};
    QPushButton* csv_button_ = nullptr;
    QPushButton* chart_button_ = nullptr;
};

}  // namespace turvane::gui
