// The view of a window's text surface: paints the model's lines of runs at their columns in the
// stand-in font, colour and size of each run, over the window's background colour. The surface's
// line 1 stands at the top of the window; the part of it under the window's own controls is not
// shown (the program prints empty lines there). Output longer or wider than the window scrolls.
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPainter>
#include <cstdint>
#include <deque>
#include <vector>

#include "screen/text_surface.hpp"

namespace turvane::gui {

class SurfaceView final : public QAbstractScrollArea {
    Q_OBJECT

  public:
    SurfaceView(const screen::TextSurface& surface, QWidget* parent = nullptr);

    // How far the view's top lies below the window's top: the height of the window's controls.
    void set_hidden_top(int pixels);
    int hidden_top() const { return hidden_top_; }

    // Repaints when the model has changed since the last look. After a change the latest line is
    // brought into view.
    void refresh();

    // Where a column starts for text of that size, and where a line starts, in the window's
    // coordinates (before scrolling).
    double column_x(int column, float points) const;
    double line_top(int line) const;
    int line_count() const { return static_cast<int>(line_tops_.size()) - 1; }

    // What the last paint drew, run by run, in the view's coordinates: for tests and screenshots.
    struct PaintedRun {
        int line = 0;
        int column = 0;
        double x = 0;
        double baseline = 0;
        QString text;
        QColor colour;
        QFont font;
    };
    const std::vector<PaintedRun>& painted() const { return painted_; }

    static constexpr int kLeftMargin = 4;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    // The stand-in face at one size and its measures.
    struct SizedFont {
        float points = 0;
        QFont font;
        double cell = 0;  // column width
        double height = 0;
        double ascent = 0;
    };
    const SizedFont& font_for(float points) const;
    void measure_lines();
    void update_scroll_range();
    // `shift`: how far the view is scrolled across.
    void draw_run(QPainter& painter, const screen::SurfaceRun& run, int line, double baseline,
                  double shift);

    const screen::TextSurface& surface_;
    QString family_;
    float window_points_;
    std::uint64_t seen_revision_ = ~std::uint64_t{0};
    // Top of each line in window coordinates, and one past the last line.
    std::vector<double> line_tops_{0.0};
    std::vector<double> line_ascents_;
    double content_width_ = 0.0;   // right end of the widest line
    double content_bottom_ = 0.0;  // bottom of the last line with text
    // A deque: references to a face stay good while faces of other sizes are added.
    mutable std::deque<SizedFont> fonts_;
    int hidden_top_ = 0;
    std::vector<PaintedRun> painted_;
};

}  // namespace turvane::gui
