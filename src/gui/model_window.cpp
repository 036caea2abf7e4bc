/*
 * Gives every model window its background colour, font, an optional text surface and a control
 * area laid over the top. Window events are routed to the event sink: a title-bar close only asks
 * the sink, moves report the new frame position, and mouse movement over the surface viewport or
 * the control area is reported too. place_children sizes the control area from its layout and puts
 * the surface below it. It runs on every resize and on each layout request from the control area.
 */
#include "gui/model_window.hpp"

#include <QCloseEvent>
#include <QLayout>
#include <QMoveEvent>

#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"

namespace turvane::gui {

ModelWindow::ModelWindow(screen::WindowId id, const screen::TextSurface* surface, EventSink& sink)
    : QWidget(nullptr), sink_(sink), id_(id) {
    setObjectName(to_qstring(screen::window_name(id)));
    const screen::WindowStyle style = screen::window_style(id);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, to_qcolor(style.background));
    setPalette(palette);
    setAutoFillBackground(true);
    setFont(control_font());
    // Without a surface the window has only its control area, and surface_view() stays null.
    if (surface != nullptr) {
        surface_view_ = new SurfaceView(*surface, this);
        surface_view_->viewport()->installEventFilter(this);
        surface_view_->viewport()->setMouseTracking(true);
    }
    // Mouse tracking makes moves arrive even when no button is pressed.
    control_area_ = new QWidget(this);
    control_area_->setAutoFillBackground(true);
    control_area_->installEventFilter(this);
    control_area_->setMouseTracking(true);
    setMouseTracking(true);
}

void ModelWindow::set_caption(base::TextView caption) {
    const QString text = to_qstring(caption);
    if (text != caption_) {
        caption_ = text;
        setWindowTitle(text);
    }
}

void ModelWindow::closeEvent(QCloseEvent* event) {
    // A hidden window has nothing to close; refusing would keep the application from ending.
    if (!isVisible()) {
        event->accept();
        return;
    }
    // The close is refused here and the request is passed to the sink, which decides what happens
    // to the window.
    event->ignore();
    sink_.close_requested(id_);
}

void ModelWindow::moveEvent(QMoveEvent* event) {
    QWidget::moveEvent(event);
    sink_.moved(id_, frameGeometry().topLeft());
}

void ModelWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    place_children();
}

void ModelWindow::place_children() {
    // A status line that wraps onto more lines makes the area taller.
    const QLayout* layout = control_area_->layout();
    // When the layout has height-for-width (a wrapping label), the height is taken at the window's
    // full width; without a layout the area is 0 high and hidden.
    const int area_height = layout == nullptr             ? 0
                            : layout->hasHeightForWidth() ? layout->heightForWidth(width())
                                                          : layout->sizeHint().height();
    control_area_->setGeometry(0, 0, width(), area_height);
    control_area_->setVisible(area_height > 0);
    if (surface_view_ != nullptr) {
        surface_view_->setGeometry(0, area_height, width(), std::max(0, height() - area_height));
        surface_view_->set_hidden_top(area_height);
        // Lowering keeps the surface beneath the control area.
        surface_view_->lower();
    }
}

bool ModelWindow::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove) {
        sink_.mouse_moved(id_);
    } else if (event->type() == QEvent::LayoutRequest && watched == control_area_) {
        place_children();
    }
    return QWidget::eventFilter(watched, event);
}

TextWindowView::TextWindowView(const base::Text& caption, const screen::TextSurface& surface,
                               EventSink& sink, QSize size)
    : ModelWindow(surface.window(), &surface, sink), caption_model_(caption) {
    resize(size);
    render();
}

// The caption is read through the reference on every render, so a changed model caption shows at
// the next render.
void TextWindowView::render() {
    set_caption(caption_model_);
    surface_view()->refresh();
}

}  // namespace turvane::gui
