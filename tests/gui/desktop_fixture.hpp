// A desktop program opened on a copy of a small data folder, today fixed, for tests that drive its
// real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

#include "base/clock.hpp"
#include "gui/desktop.hpp"
#include "gui/main_window.hpp"
#include "gui/management_window.hpp"
#include "gui/notebook_window.hpp"
#include "gui/qt_text.hpp"
#include "support/temp_folder.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {

// Waits, handling events, until the condition holds; false when it never does. (The QTRY macros
// report to QtTest, not to GoogleTest.)
template <class Condition>
bool eventually(Condition condition, int milliseconds = 5000) {
    return QTest::qWaitFor(condition, milliseconds);
}

using PromptAction = std::function<void(QInputDialog&)>;

// Answers the prompt boxes as they open, one action each, in turn.
class PromptAnswerer {
  public:
    explicit PromptAnswerer(std::vector<PromptAction> actions) : actions_(std::move(actions)) {
        QObject::connect(&timer_, &QTimer::timeout, [this] { poll(); });
        timer_.start(5);
    }
    std::size_t answered() const { return next_; }
    const std::vector<QString>& titles() const { return titles_; }

  private:
    void poll() {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        // A box already answered may still be closing; a new one has no mark yet.
        if (box == nullptr || !box->isVisible() || box->property("answered").toBool() ||
            next_ >= actions_.size()) {
            return;
        }
        box->setProperty("answered", true);
        titles_.push_back(box->windowTitle());
        actions_[next_++](*box);
    }

    std::vector<PromptAction> actions_;
    std::size_t next_ = 0;
    std::vector<QString> titles_;
    QTimer timer_;
};

// Typed through the input method, as Japanese is, then OK.
inline PromptAction type_and_ok(const QString& text) {
    return [text](QInputDialog& box) {
        auto* edit = box.findChild<QLineEdit*>();
        QInputMethodEvent typed;
        typed.setCommitString(text);
        QApplication::sendEvent(edit, &typed);
        QTest::keyClick(edit, Qt::Key_Return);
    };
}

inline PromptAction cancel() {
    return [](QInputDialog& box) { QTest::keyClick(box.findChild<QLineEdit*>(), Qt::Key_Escape); };
}

class DesktopTest : public ::testing::Test {
  protected:
    void open_on(const char* data_name) {
        copy_data(data_name);
        open();
    }
    void copy_data(const char* data_name) {
        std::filesystem::copy(test_support::test_data_folder() / "scenarios/data" / data_name,
                              folder_.path(),
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::overwrite_existing);
    }
    void open() {
        desktop_ = std::make_unique<Desktop>(base::DataFolder(folder_.path()), clock_);
        desktop_->open();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&desktop_->main_window()));
    }

    app::Program& program() { return desktop_->program(); }
    QLineEdit* box(const char32_t* name, screen::WindowId window = screen::WindowId::Form1) {
        return qobject_cast<QLineEdit*>(desktop_->control(window, name));
    }
    QPushButton* button(const char32_t* name, screen::WindowId window = screen::WindowId::Form1) {
        return qobject_cast<QPushButton*>(desktop_->control(window, name));
    }
    QLabel* label(const char32_t* name, screen::WindowId window = screen::WindowId::Form1) {
        return qobject_cast<QLabel*>(desktop_->control(window, name));
    }
    QString status_shown(screen::WindowId window = screen::WindowId::Form1) {
        return label(U"Label1", window)->text();
    }

    test_support::TempFolder folder_;
    base::FixedClock clock_{{2009, 12, 12}};
    std::unique_ptr<Desktop> desktop_;
};

}  // namespace turvane::gui::test
