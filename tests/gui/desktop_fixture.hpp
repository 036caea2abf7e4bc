// A desktop program opened on a copy of a small data folder, today fixed, for tests that drive its
// real widgets.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <filesystem>
#include <memory>

#include "base/clock.hpp"
#include "gui/desktop.hpp"
#include "gui/main_window.hpp"
#include "gui/management_window.hpp"
#include "gui/qt_text.hpp"
#include "support/temp_folder.hpp"

namespace turvane::gui::test {

class DesktopTest : public ::testing::Test {
  protected:
    void open_on(const char* data_name) {
        std::filesystem::copy(
            std::filesystem::path(TURVANE_TEST_DATA) / "scenarios/data" / data_name, folder_.path(),
            std::filesystem::copy_options::recursive);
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
