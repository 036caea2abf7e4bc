// A top-level window of the program: its background colour, an optional row area of controls at
// the top and its text surface behind them, filling the window. Closing it from the title bar and
// moving it are reported to the event sink; whether it closes is the model's business.
#pragma once

#include <QWidget>

#include "app/windows.hpp"
#include "gui/event_sink.hpp"
#include "gui/surface_view.hpp"

namespace turvane::gui {

class ModelWindow : public QWidget {
    Q_OBJECT

  public:
    ModelWindow(screen::WindowId id, const screen::TextSurface* surface, EventSink& sink);

    screen::WindowId id() const { return id_; }
    // Null for a window whose surface is never printed on.
    SurfaceView* surface_view() const { return surface_view_; }
    QWidget* control_area() const { return control_area_; }

    void set_caption(base::TextView caption);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Lays the control area over the top of the window and the surface below it; windows with
    // more to place add it here.
    virtual void place_children();

    EventSink& sink_;

  private:
    screen::WindowId id_;
    SurfaceView* surface_view_ = nullptr;
    QWidget* control_area_ = nullptr;
    QString caption_;
};

// A window that only shows printed text (the course data progress, the reference races).
class TextWindowView final : public ModelWindow {
    Q_OBJECT

  public:
    // The window's caption and surface stay the model's.
    TextWindowView(const base::Text& caption, const screen::TextSurface& surface, EventSink& sink,
                   QSize size);
    void render();

  private:
    const base::Text& caption_model_;
};

}  // namespace turvane::gui
