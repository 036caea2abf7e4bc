/*
 * Owns the program model and its five Qt windows, sends user actions into the shell, then redraws.
 * The sink callbacks clicked, edited, focused, mouse_moved and close_requested are dropped while a
 * handler runs (busy_) or while render writes widgets (rendering_), so widget updates made by
 * render never feed back into the model. Accepted actions go through handle, which counts busy_
 * around the action and then renders. Once the main screen is closed, render hides every window,
 * sets ended_ and emits finished; after that, handle and render do nothing.
 */
#include "gui/desktop.hpp"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyleFactory>

#include "app/progress_window.hpp"
#include "gui/main_window.hpp"
#include "gui/management_window.hpp"
#include "gui/notebook_window.hpp"
#include "gui/qt_text.hpp"
#include "gui/splash_window.hpp"
#include "gui/stand_in_fonts.hpp"
#include "shell/events.hpp"
#include "shell/history_undo.hpp"

namespace turvane::gui {

namespace {

using screen::WindowId;

// The notebook's size as the program gives it, in twips.
constexpr int kNotebookWidthTwips = 8940;
// A twip is 1/1440 inch, so 8940 × 5595 twips is about 6.2 × 3.9 inches; the constructor converts
// these at the screen's DPI.
constexpr int kNotebookHeightTwips = 5595;

QScreen* main_screen() {
    return QGuiApplication::primaryScreen();
}

// Without a primary screen, a 1024×768 area at the origin is assumed.
QRect visible_area() {
    QScreen* screen = main_screen();
    return screen != nullptr ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

// The left and top edges are clamped to the area, so a window larger than the screen opens at the
// area's top-left with its title bar visible.
void centre_on_screen(QWidget& widget) {
    const QRect area = visible_area();
    QRect frame = widget.frameGeometry();
    frame.moveCenter(area.center());
    widget.move(std::max(area.left(), frame.left()), std::max(area.top(), frame.top()));
}

}  // namespace

// Fusion is used only when the style factory can create it; the application font is set either
// way.
void use_program_look() {
    if (QStyle* style = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(style);
    }
    QApplication::setFont(control_font());
}

// printer_ is initialised from `data` in the member list, before the body moves `data` into the
// program's services. The windows are created after program_ because each takes the program by
// reference.
Desktop::Desktop(base::DataFolder data, const base::Clock& clock) : printer_(data) {
    use_program_look();
    program_ = std::make_unique<app::Program>(app::Services{.data = std::move(data),
                                                            .clock = &clock,
                                                            .prompts = &prompts_,
                                                            .printer = &printer_,
                                                            .log = nullptr});
    form1_ = std::make_unique<MainWindow>(*program_, *this);
    form4_ = std::make_unique<ManagementWindow>(*program_, *this);
    form2_ =
        std::make_unique<NotebookWindow>(*program_, *this,
                                         QSize(twips_to_pixels(kNotebookWidthTwips, dpi_x()),
                                               twips_to_pixels(kNotebookHeightTwips, dpi_y())));
    form3_ = std::make_unique<TextWindowView>(program_->form3.caption, program_->form3.surface,
                                              *this, QSize(640, 420));
    form7_ = std::make_unique<TextWindowView>(program_->form7.caption, program_->form7.surface,
                                              *this, QSize(800, 600));

    // Before a prompt asks, the windows are drawn, so they show the state the question is about.
    prompts_.set_before_ask([this] { render(); });
    // A box belongs to the window the handler last opened, so it stands above that window and
    // not above the screen behind it.
    prompts_.set_parent_finder([this]() -> QWidget* {
        if (program_->form7.visible) {
            return form7_.get();
        }
        if (program_->form3.visible) {
            return form3_.get();
        }
        if (QWidget* active = QApplication::activeWindow()) {
            return active;
        }
        return owner_window();
    });
    // The result table's rows stay in view while a prompt asks about them.
    prompts_.set_keep_clear(
        [this] { return form1_->isVisible() ? form1_->shown_rows() : QRect(); });
    // Printing reports go to a status line through report_printing.
    printer_.set_reporter([this](base::Text message) { report_printing(std::move(message)); });
}

Desktop::~Desktop() {
    // The windows parented to a screen go before it.
    form7_.reset();
    form3_.reset();
}

// The management window owns new windows while it is visible, otherwise the main window does.
QWidget* Desktop::owner_window() const {
    return program_->form4.visible ? static_cast<QWidget*>(form4_.get()) : form1_.get();
}

// Without a primary screen, 96 dpi is assumed.
double Desktop::dpi_x() const {
    QScreen* screen = main_screen();
    return screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
}

double Desktop::dpi_y() const {
    QScreen* screen = main_screen();
    return screen != nullptr ? screen->logicalDotsPerInchY() : 96.0;
}

// The splash window runs first and then calls show_main_screen.
void Desktop::open() {
    SplashWindow::run(program_->data(), [this] { show_main_screen(); });
}

// The main window's position is stored in the model before shell::start, so the program starts
// with the place where its window opened.
void Desktop::show_main_screen() {
    centre_on_screen(*form1_);
    moved(WindowId::Form1, form1_->frameGeometry().topLeft());
    handle([this] { shell::start(*program_); });
}

// Form5 has no window here, so callers must check for nullptr.
ModelWindow* Desktop::window(WindowId id) const {
    switch (id) {
        case WindowId::Form1:
            return form1_.get();
        case WindowId::Form2:
            return form2_.get();
        case WindowId::Form3:
            return form3_.get();
        case WindowId::Form4:
            return form4_.get();
        case WindowId::Form7:
            return form7_.get();
        case WindowId::Form5:
            return nullptr;
    }
    return nullptr;
}

// Only the main, management and notebook windows have control widgets; any other id gives nullptr.
QWidget* Desktop::control(WindowId id, base::TextView name) const {
    switch (id) {
        case WindowId::Form1:
            return form1_->controls().input(name);
        case WindowId::Form2:
            return form2_->controls().input(name);
        case WindowId::Form4:
            return form4_->controls().input(name);
        default:
            return nullptr;
    }
}

// render runs after every action, even one that changed nothing in the model.
template <class Action>
void Desktop::handle(Action action) {
    if (ended_) {
        return;
    }
    ++busy_;
    action();
    --busy_;
    render();
}

void Desktop::clicked(WindowId window, const base::Text& control) {
    if (busy_ > 0 || rendering_) {
        return;
    }
    handle([&] { shell::click(*program_, window, control); });
}

// undo_history is not refused while busy_ is set. After the program has ended, the action never
// runs and the default Failure is returned.
base::Outcome Desktop::undo_history(int entry) {
    base::Outcome undone = base::Failure{};
    handle([&] { undone = shell::undo_history_entry(*program_, entry); });
    return undone;
}

void Desktop::edited(WindowId window, const base::Text& control, base::Text text) {
    if (busy_ > 0 || rendering_) {
        return;
    }
    handle([&] { shell::change_text(*program_, window, control, std::move(text)); });
}

void Desktop::focused(WindowId window, const base::Text& control) {
    if (busy_ > 0 || rendering_) {
        return;
    }
    // Only the main, management and notebook windows keep a model focus. A focus on the control
    // the model already names needs no handler.
    const base::Text* model_focus = window == WindowId::Form1   ? &program_->form1.focus
                                    : window == WindowId::Form4 ? &program_->form4.focus
                                    : window == WindowId::Form2 ? &program_->form2.focus
                                                                : nullptr;
    if (model_focus == nullptr || *model_focus == control) {
        return;
    }
    handle([&] { shell::focus(*program_, window, control); });
}

void Desktop::mouse_moved(WindowId window) {
    // Only mouse movement over the main window reaches the shell.
    if (window != WindowId::Form1 || busy_ > 0 || rendering_) {
        return;
    }
    handle([&] { shell::mouse_move(*program_); });
}

// Only stores the main window's position in twips; it neither calls a handler nor renders.
void Desktop::moved(WindowId window, QPoint top_left) {
    if (window != WindowId::Form1) {
        return;
    }
    program_->form1.left_twips = pixels_to_twips(top_left.x(), dpi_x());
    program_->form1.top_twips = pixels_to_twips(top_left.y(), dpi_y());
}

void Desktop::close_requested(WindowId window) {
    if (busy_ > 0 || rendering_) {
        return;
    }
    handle([&] {
        switch (window) {
            case WindowId::Form1:
            case WindowId::Form4:
                // The title bar's close does what the window's 終了 does.
                shell::click(*program_, window, U"終了");
                break;
            case WindowId::Form2:
                // When the click on 終了 returns false, the notebook is hidden directly.
                if (!shell::click(*program_, window, U"終了")) {
                    program_->form2.visible = false;
                }
                break;
            case WindowId::Form3:
                app::Form3_Unload(*program_);
                break;
            case WindowId::Form7:
                program_->form7.visible = false;
                break;
            case WindowId::Form5:
                break;
        }
    });
}

// The message goes to the management window's status line while that window is visible, else to
// the main window's.
void Desktop::report_printing(base::Text message) {
    if (program_->form4.visible) {
        program_->form4.status.set(std::move(message));
    } else {
        program_->form1.status.set(std::move(message));
    }
    // Inside a handler the windows are drawn when it ends.
    if (busy_ == 0) {
        render();
    }
}

// Where a window opens: the progress window where its model places it, the others in the middle
// of the screen. The main window keeps the place the user gave it.
void Desktop::place_on_opening(ModelWindow& widget) {
    if (widget.id() == WindowId::Form1) {
        return;
    }
    // The progress window opens where its model's twips place it, converted to pixels at the
    // screen's DPI.
    if (widget.id() == WindowId::Form3) {
        const app::Form3& progress = program_->form3;
        widget.move(twips_to_pixels(progress.left_twips, dpi_x()),
                    twips_to_pixels(progress.top_twips, dpi_y()));
        return;
    }
    centre_on_screen(widget);
}

void Desktop::show_window(ModelWindow& widget, bool visible) {
    // Nothing is done when the window is already in the wanted state.
    if (widget.isVisible() == visible) {
        return;
    }
    if (!visible) {
        widget.hide();
        return;
    }
    // The progress and reference windows open during a handler of the screen in use and stay
    // above it: a window manager keeps a window over the one it belongs to.
    if (widget.id() == WindowId::Form3 || widget.id() == WindowId::Form7) {
        QWidget* owner = owner_window();
        if (widget.parentWidget() != owner) {
            // Keeping Qt::Window leaves the widget a top-level window instead of embedding it in
            // its owner. Reparenting hides a widget, so this is done before show.
            widget.setParent(owner, widget.windowFlags() | Qt::Window);
        }
    }
    place_on_opening(widget);
    widget.show();
    // The offscreen platform keeps no stacking order and says so on every raise.
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) {
        widget.raise();
    }
    widget.activateWindow();
}

void Desktop::render() {
    if (ended_) {
        return;
    }
    // While rendering_ is set, sink callbacks caused by widget updates are ignored.
    rendering_ = true;
    form1_->render();
    form4_->render();
    form2_->render();
    form3_->render();
    form7_->render();
    const app::Program& p = *program_;
    // The main window counts as visible only while it is not closed.
    const std::pair<ModelWindow*, bool> windows[] = {
        {form1_.get(), p.form1.visible && !p.form1.closed},
        {form4_.get(), p.form4.visible},
        {form2_.get(), p.form2.visible},
        {form3_.get(), p.form3.visible},
        {form7_.get(), p.form7.visible}};
    // Hide first, so the window that opens ends up in front with the focus.
    for (const auto& [widget, visible] : windows) {
        if (!visible) {
            show_window(*widget, false);
        }
    }
    for (const auto& [widget, visible] : windows) {
        if (visible) {
            show_window(*widget, true);
        }
    }
    if (p.form1.closed) {
        // The program ends with its main screen: no window of it stays open, and none is left
        // to refuse the application's end.
        for (const auto& [widget, visible] : windows) {
            show_window(*widget, false);
        }
        ended_ = true;
    }
    rendering_ = false;
    // finished is emitted only after rendering_ has been cleared.
    if (ended_) {
        emit finished();
    }
}

}  // namespace turvane::gui
