// The widgets of one window's controls, made from its control model and kept in step with it:
// text boxes (with the label beside them above the box), buttons with their access keys, the
// check box, labels and the picture box. User actions go to the event sink; nothing here decides
// what they do.
#pragma once

#include <QObject>
#include <QWidget>
#include <map>
#include <vector>

#include "app/controls.hpp"
#include "base/data_folder.hpp"
#include "gui/event_sink.hpp"

class QLabel;

namespace turvane::gui {

class ControlWidgets final : public QObject {
    Q_OBJECT

  public:
    ControlWidgets(screen::WindowId window, const app::ControlSet& controls, EventSink& sink,
                   QWidget* parent);

    // What a layout places: a box together with its label, or the control itself.
    QWidget* outer(base::TextView name) const;
    // The widget that takes the focus and the user's input: a line edit, a button, ...
    QWidget* input(base::TextView name) const;
    // The names of a model row's controls, left to right.
    std::vector<base::Text> row(int row_number) const;

    // Shows the model: texts, check state, colours, visibility, enabled state, pictures; then
    // moves the input focus to the model's focus control when it is not already there.
    void render(const app::ControlSet& controls, const base::Text& focus,
                const base::DataFolder& data);

    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    struct Entry {
        app::ControlKind kind;
        bool multiline = false;
        QWidget* outer = nullptr;
        QWidget* input = nullptr;
        QLabel* caption = nullptr;
        QString shown_picture;
        int place_row = 1;
        int place_order = 0;
    };

    void make(const app::Control& control, QWidget* parent);
    void render_one(Entry& entry, const app::Control& control, const base::DataFolder& data);
    const base::Text* name_of(QObject* watched) const;

    screen::WindowId window_;
    EventSink& sink_;
    std::map<base::Text, Entry> entries_;
    std::map<QObject*, base::Text> names_;
};

// Background colour of a control from its model: a palette index, else an RGB value, else none.
bool control_colour(const app::Control& control, QColor& colour);

}  // namespace turvane::gui
