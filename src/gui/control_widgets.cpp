/*
 * Builds one Qt widget per control of a window's control set and keeps those widgets matching the
 * model. The constructor calls make for every control; make stores an Entry under the control's
 * name in entries_ and maps each filtered widget back to that name in names_. The event filter
 * uses that map to turn user focus changes and left clicks into calls on the event sink. render
 * walks the model again, and render_one writes only the properties that differ from what the
 * widget shows, blocking signals on the plain-text edit and check box so the program's own updates
 * are not sent back as user actions.
 */
#include "gui/control_widgets.hpp"

#include <QCheckBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>
#include <algorithm>

#include "base/path_text.hpp"
#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"
#include "screen/window_style.hpp"

namespace turvane::gui {

namespace {

// A picture box: the picture scaled to fit, its proportions kept.
class PictureLabel final : public QLabel {
  public:
    // The 1×1 minimum lets layouts shrink the label below its current scaled pixmap, so
    // resizeEvent can scale the picture down as well as up.
    explicit PictureLabel(QWidget* parent) : QLabel(parent) {
        setAlignment(Qt::AlignCenter);
        setMinimumSize(1, 1);
    }
    // The unscaled original is kept, so each rescale starts from full resolution and not from an
    // earlier scaled copy.
    void set_picture(const QPixmap& picture) {
        picture_ = picture;
        rescale();
    }
    const QPixmap& picture() const { return picture_; }

  protected:
    void resizeEvent(QResizeEvent* event) override {
        QLabel::resizeEvent(event);
        rescale();
    }

  private:
    // A null picture clears the label. Otherwise it fits the contents rectangle with proportions
    // kept: a 400×200 picture in a 100×100 box shows at 100×50.
    void rescale() {
        if (picture_.isNull()) {
            clear();
            return;
        }
        setPixmap(
            picture_.scaled(contentsRect().size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
    }
    QPixmap picture_;
};

// Only focus the user caused counts. OtherFocusReason, which render uses, and
// ActiveWindowFocusReason are left out, so focus moves the model asked for are not reported back
// as user focus.
bool user_focus_reason(Qt::FocusReason reason) {
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason ||
           reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason;
}

// Sets one palette role to the given colour when has_colour is true, else to the default
// QPalette's colour for that role. When the role already holds that colour, setPalette is not
// called, so an unchanged render causes no palette change.
void set_role_colour(QWidget* widget, QPalette::ColorRole role, const QColor& colour,
                     bool has_colour) {
    QPalette palette = widget->palette();
    const QColor wanted = has_colour ? colour : QPalette().color(role);
    if (palette.color(role) == wanted) {
        return;
    }
    palette.setColor(role, wanted);
    widget->setPalette(palette);
}

}  // namespace

// A palette index of 0 or more wins over the RGB value. An RGB value of 0 counts as no colour.
// When false is returned, `colour` is left untouched.
bool control_colour(const app::Control& control, QColor& colour) {
    if (control.back_colour >= 0) {
        colour = to_qcolor(screen::console_colour(control.back_colour));
        return true;
    }
    if (control.back_rgb != 0) {
        colour = to_qcolor(control.back_rgb);
        return true;
    }
    return false;
}

// Every widget is parented to `parent`, so Qt owns it; the entries keep plain pointers only.
ControlWidgets::ControlWidgets(screen::WindowId window, const app::ControlSet& controls,
                               EventSink& sink, QWidget* parent)
    : QObject(parent), window_(window), sink_(sink) {
    for (const app::Control& control : controls.all()) {
        make(control, parent);
    }
}

// The control's name is copied into each lambda by value, so a connection keeps working whatever
// happens to `control` afterwards.
void ControlWidgets::make(const app::Control& control, QWidget* parent) {
    Entry entry;
    entry.kind = control.kind;
    entry.multiline = control.multiline;
    entry.place_row = control.place.row;
    entry.place_order = control.place.order;
    const Text name = control.name;
    switch (control.kind) {
        case app::ControlKind::TextBox: {
            // A text box is a zero-margin vertical box holding the optional caption above the
            // editor; the box is the entry's outer widget and the editor its input.
            auto* box = new QWidget(parent);
            auto* layout = new QVBoxLayout(box);
            layout->setContentsMargins(0, 0, 0, 0);
            layout->setSpacing(1);
            if (!control.caption.empty()) {
                entry.caption = new QLabel(to_qstring(control.caption), box);
                layout->addWidget(entry.caption);
            }
            if (control.multiline) {
                auto* edit = new QPlainTextEdit(box);
                edit->setFont(monospaced_font(11.0));
                // Multiline edits report on every textChanged with their text passed through
                // with_crlf. The viewport also gets the filter and the name because mouse presses
                // land on the viewport, not on the QPlainTextEdit itself.
                connect(edit, &QPlainTextEdit::textChanged, this, [this, name, edit] {
                    sink_.edited(window_, name, with_crlf(edit->toPlainText()));
                });
                edit->viewport()->installEventFilter(this);
                names_[edit->viewport()] = name;
                layout->addWidget(edit, 1);
                entry.input = edit;
            } else {
                auto* edit = new QLineEdit(box);
                edit->setFont(monospaced_font(11.0));
                // textEdited fires on user edits only, not on setText, so render can set the text
                // without it coming back as an edit.
                connect(edit, &QLineEdit::textEdited, this, [this, name](const QString& text) {
                    sink_.edited(window_, name, from_qstring(text));
                });
                layout->addWidget(edit);
                entry.input = edit;
            }
            entry.outer = box;
            break;
        }
        case app::ControlKind::Button: {
            auto* button = new QPushButton(to_qstring(control.caption), parent);
            // Enter on a focused button presses it.
            button->setAutoDefault(true);
            connect(button, &QPushButton::clicked, this,
                    [this, name] { sink_.clicked(window_, name); });
            entry.outer = entry.input = button;
            break;
        }
        case app::ControlKind::CheckBox: {
            auto* check = new QCheckBox(to_qstring(control.caption), parent);
            // render_one later turns the auto-fill off or on depending on whether the control has
            // a colour.
            check->setAutoFillBackground(true);
            connect(check, &QCheckBox::clicked, this,
                    [this, name] { sink_.clicked(window_, name); });
            entry.outer = entry.input = check;
            break;
        }
        case app::ControlKind::Label: {
            auto* label = new QLabel(parent);
            label->setWordWrap(true);
            // Plain-text format keeps model text from being read as rich text.
            label->setTextFormat(Qt::PlainText);
            entry.outer = entry.input = label;
            break;
        }
        case app::ControlKind::PictureBox: {
            auto* picture = new PictureLabel(parent);
            entry.outer = entry.input = picture;
            break;
        }
    }
    // For every kind except the text box, outer and input are the same widget.
    entry.outer->setObjectName(to_qstring(name));
    entry.input->setObjectName(to_qstring(name));
    // With duplicate names, emplace keeps the first entry. The later widget is still made and its
    // name is still recorded in names_.
    entry.input->installEventFilter(this);
    names_[entry.input] = name;
    entries_.emplace(name, entry);
}

// An unknown name gives nullptr.
QWidget* ControlWidgets::outer(TextView name) const {
    const auto found = entries_.find(Text(name));
    return found == entries_.end() ? nullptr : found->second.outer;
}

// An unknown name gives nullptr.
QWidget* ControlWidgets::input(TextView name) const {
    const auto found = entries_.find(Text(name));
    return found == entries_.end() ? nullptr : found->second.input;
}

// Sorting (order, name) pairs means equal orders fall back to name order. For example, orders 2,
// 1, 1 for B, C, A give A, C, B.
std::vector<Text> ControlWidgets::row(int row_number) const {
    std::vector<std::pair<int, Text>> ordered;
    for (const auto& [name, entry] : entries_) {
        if (entry.place_row == row_number) {
            ordered.emplace_back(entry.place_order, name);
        }
    }
    std::sort(ordered.begin(), ordered.end());
    std::vector<Text> names;
    for (auto& [order, name] : ordered) {
        names.push_back(std::move(name));
    }
    return names;
}

// The returned pointer points into names_ and stays valid while that map is not changed.
const Text* ControlWidgets::name_of(QObject* watched) const {
    const auto found = names_.find(watched);
    return found == names_.end() ? nullptr : &found->second;
}

// Always returns the base result, so the filter only watches and never consumes an event.
bool ControlWidgets::eventFilter(QObject* watched, QEvent* event) {
    const Text* name = nullptr;
    if (event->type() == QEvent::FocusIn) {
        const auto* focus = static_cast<QFocusEvent*>(event);
        // A focus reached through an access key arrives here with ShortcutFocusReason, set by the
        // Shortcut branch below, so it is reported like a click or Tab.
        if (user_focus_reason(focus->reason()) && (name = name_of(watched)) != nullptr) {
            sink_.focused(window_, *name);
        }
    } else if (event->type() == QEvent::Shortcut) {
        // An access key takes the focus to its control before pressing it, so the control's focus
        // comes first as with a click.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (widget != nullptr && widget->focusPolicy() != Qt::NoFocus && !widget->hasFocus()) {
            widget->setFocus(Qt::ShortcutFocusReason);
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::LeftButton && (name = name_of(watched)) != nullptr) {
            // make records every name in both maps, so a name found in names_ always has an entry
            // here. This path also covers left presses on a multiline viewport, a label or the
            // picture box.
            const Entry& entry = entries_.at(*name);
            // Buttons and the check box report their own clicks.
            if (entry.kind != app::ControlKind::Button &&
                entry.kind != app::ControlKind::CheckBox) {
                sink_.clicked(window_, *name);
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Each widget property is compared with the model first and written only when it differs, so
// repeated renders leave unchanged widgets alone.
void ControlWidgets::render_one(Entry& entry, const app::Control& control,
                                const base::DataFolder& data) {
    QColor colour;
    const bool coloured = control_colour(control, colour);
    switch (entry.kind) {
        case app::ControlKind::TextBox: {
            if (entry.caption != nullptr && entry.caption->text() != to_qstring(control.caption)) {
                entry.caption->setText(to_qstring(control.caption));
            }
            if (entry.multiline) {
                auto* edit = static_cast<QPlainTextEdit*>(entry.input);
                // The text is set with signals blocked so textChanged does not send the model's
                // own text back as an edit. The cursor then moves to the end so the last lines are
                // in view.
                const QString text = display_text(control.text);
                if (edit->toPlainText() != text) {
                    const QSignalBlocker quiet(edit);
                    edit->setPlainText(text);
                    edit->moveCursor(QTextCursor::End);
                }
            } else {
                auto* edit = static_cast<QLineEdit*>(entry.input);
                const QString text = to_qstring(control.text);
                // The limit holds for typing only; a longer text set by the program is shown
                // whole.
                const int limit = control.max_length > 0
                                      ? std::max(control.max_length, static_cast<int>(text.size()))
                                      : 32767;
                if (edit->maxLength() != limit) {
                    edit->setMaxLength(limit);
                }
                if (edit->text() != text) {
                    edit->setText(text);
                }
            }
            // The Base role colours the editing area of the line or plain-text edit.
            set_role_colour(entry.input, QPalette::Base, colour, coloured);
            break;
        }
        case app::ControlKind::Button: {
            auto* button = static_cast<QPushButton*>(entry.input);
            if (button->text() != to_qstring(control.caption)) {
                button->setText(to_qstring(control.caption));
            }
            set_role_colour(button, QPalette::Button, colour, coloured);
            break;
        }
        case app::ControlKind::CheckBox: {
            auto* check = static_cast<QCheckBox*>(entry.input);
            if (check->text() != to_qstring(control.caption)) {
                check->setText(to_qstring(control.caption));
            }
            if (check->isChecked() != control.checked) {
                const QSignalBlocker quiet(check);
                check->setChecked(control.checked);
            }
            // Without a colour, auto-fill is off, so the check box shows its parent's background.
            check->setAutoFillBackground(coloured);
            set_role_colour(check, QPalette::Window, colour, coloured);
            break;
        }
        case app::ControlKind::Label: {
            auto* label = static_cast<QLabel*>(entry.input);
            const QString text = display_text(control.text);
            if (label->text() != text) {
                label->setText(text);
            }
            // Without a colour only auto-fill is turned off; the palette is not touched, because
            // an unfilled label paints no background.
            label->setAutoFillBackground(coloured);
            if (coloured) {
                set_role_colour(label, QPalette::Window, colour, true);
            }
            break;
        }
        case app::ControlKind::PictureBox: {
            auto* picture = static_cast<PictureLabel*>(entry.input);
            QString file;
            // A hidden box or an empty picture name gives an empty file, which clears the picture.
            // Otherwise the name is resolved inside the data folder. The comparison with
            // shown_picture avoids loading the file again on every render. A file that fails to
            // load gives a null pixmap, so the box stays hidden.
            if (control.visible && !control.picture.empty()) {
                file =
                    QString::fromStdString(base::utf8_of(data.path_of(TextView(control.picture))));
            }
            if (file != entry.shown_picture) {
                entry.shown_picture = file;
                picture->set_picture(file.isEmpty() ? QPixmap() : QPixmap(file));
            }
            break;
        }
    }
    // A picture box without a picture to show stays hidden.
    const bool shown =
        control.visible && (entry.kind != app::ControlKind::PictureBox ||
                            !static_cast<PictureLabel*>(entry.input)->picture().isNull());
    // isHidden() equal to `shown` means the widget's state differs from the model.
    if (entry.outer->isHidden() == shown) {
        entry.outer->setVisible(shown);
    }
    // Enabled state is compared on the input but set on the outer widget, so a text box's caption
    // greys out together with its editor.
    if (entry.input->isEnabled() != control.enabled) {
        entry.outer->setEnabled(control.enabled);
    }
}

// Model controls that have no widget are skipped.
void ControlWidgets::render(const app::ControlSet& controls, const Text& focus,
                            const base::DataFolder& data) {
    for (const app::Control& control : controls.all()) {
        const auto found = entries_.find(control.name);
        if (found != entries_.end()) {
            render_one(found->second, control, data);
        }
    }
    if (focus.empty()) {
        return;
    }
    const auto found = entries_.find(focus);
    if (found == entries_.end()) {
        return;
    }
    QWidget* target = found->second.input;
    // Focus moves only to a focusable, enabled widget that is not already its window's focus
    // widget. It uses OtherFocusReason, which the event filter does not report.
    if (target->focusPolicy() != Qt::NoFocus && target->isEnabled() &&
        target->window()->focusWidget() != target) {
        target->setFocus(Qt::OtherFocusReason);
    }
}

}  // namespace turvane::gui
