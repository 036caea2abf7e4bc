// The desktop program: the program state with its Qt services (prompts, printer), a window for
// each of the program's windows, and the loop of every user action: the window reports it, the
// shell handles it, and every window is drawn again from the models.
#pragma once

#include <QObject>
#include <memory>

#include "app/program.hpp"
#include "gui/event_sink.hpp"
#include "gui/qt_printer.hpp"
#include "gui/qt_prompts.hpp"

namespace turvane::gui {

class MainWindow;
class ManagementWindow;
class NotebookWindow;
class TextWindowView;
class ModelWindow;

// The application's style and face for controls; the desktop applies it when it starts.
void use_program_look();

class Desktop final : public QObject, public EventSink {
    Q_OBJECT

  public:
    Desktop(base::DataFolder data, const base::Clock& clock);
    ~Desktop() override;

    // Opens the program: the splash, then the main screen's start-up.
    void open();

    app::Program& program() { return *program_; }
    QtPromptSource& prompts() { return prompts_; }
    QtPrinterSink& printer() { return printer_; }

    MainWindow& main_window() { return *form1_; }
    ManagementWindow& management_window() { return *form4_; }
    NotebookWindow& notebook_window() { return *form2_; }
    TextWindowView& progress_window() { return *form3_; }
    TextWindowView& reference_window() { return *form7_; }
    ModelWindow* window(screen::WindowId id) const;
    // The widget of a control that takes the user's input, or null.
    QWidget* control(screen::WindowId id, base::TextView name) const;

    // Draws every window from the models: what shows, where the focus is, the texts.
    void render();

    // EventSink
    void clicked(screen::WindowId window, const base::Text& control) override;
    void edited(screen::WindowId window, const base::Text& control, base::Text text) override;
    void focused(screen::WindowId window, const base::Text& control) override;
    void mouse_moved(screen::WindowId window) override;
    void moved(screen::WindowId window, QPoint top_left) override;
    void close_requested(screen::WindowId window) override;
    base::Outcome undo_history(int entry) override;

  signals:
    // The main screen closed: the program has ended.
    void finished();

  private:
    template <class Action>
    void handle(Action action);
    void show_main_screen();
    void show_window(ModelWindow& widget, bool visible);
    // The screen in use: the management window while it shows, else the main screen.
    QWidget* owner_window() const;
    void place_on_opening(ModelWindow& widget);
    void report_printing(base::Text message);
    double dpi_x() const;
    double dpi_y() const;

    QtPromptSource prompts_;
    QtPrinterSink printer_;
    std::unique_ptr<app::Program> program_;
    std::unique_ptr<MainWindow> form1_;
    std::unique_ptr<ManagementWindow> form4_;
    std::unique_ptr<NotebookWindow> form2_;
    std::unique_ptr<TextWindowView> form3_;
    std::unique_ptr<TextWindowView> form7_;
    // A handler is running (its prompts may show), or the windows are being drawn: what the
    // widgets report meanwhile is not the user's doing.
    int busy_ = 0;
    bool rendering_ = false;
    bool ended_ = false;
};

}  // namespace turvane::gui
