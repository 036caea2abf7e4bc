// The windows a handler opens belong to the screen in use and stay above it, its prompts stand
// above them, and ending the main screen ends the program with every window closed.
#include <QTimer>

#include "app/progress_window.hpp"
#include "desktop_fixture.hpp"

namespace turvane::gui::test {
namespace {

using screen::WindowId;

// The parent of the box the next prompt opens with.
QWidget* prompt_parent(Desktop& desktop) {
    QWidget* parent = nullptr;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        if (box != nullptr) {
            parent = box->parentWidget();
            box->reject();
        }
    });
    (void)desktop.prompts().ask(screen::PromptRequest{
        .message = U"?", .title = U"t", .default_text = {}, .x_twips = 0, .y_twips = 0});
    return parent;
}

TEST_F(DesktopTest, HandlerWindowsBelongToTheScreenInUseAndCarryItsPrompts) {
    open_on("basic");
    QWidget& progress = desktop_->progress_window();
    QWidget& reference = desktop_->reference_window();

    // The course data window during the horse data import: above the main screen.
    app::Form3_Load(program());
    desktop_->render();
    ASSERT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.parentWidget(), &desktop_->main_window());
    EXPECT_TRUE(progress.isWindow());
    EXPECT_EQ(prompt_parent(*desktop_), &progress);
    progress.close();
    ASSERT_FALSE(progress.isVisible());

    // The reference races of the analysis menu: above the main screen, its prompt above it.
    program().form7.visible = true;
    desktop_->render();
    ASSERT_TRUE(reference.isVisible());
    EXPECT_EQ(reference.parentWidget(), &desktop_->main_window());
    EXPECT_TRUE(reference.isWindow());
    EXPECT_EQ(prompt_parent(*desktop_), &reference);
    reference.close();
    ASSERT_FALSE(reference.isVisible());

    // The course data computation of the management window: above that window.
    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    app::Form3_Load(program());
    desktop_->render();
    ASSERT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.parentWidget(), &desktop_->management_window());
    EXPECT_TRUE(progress.isWindow());
}

TEST_F(DesktopTest, ExitWithTheNotebookOpenEndsTheProgram) {
    open_on("basic");
    QTest::mouseClick(button(U"特記メモ"), Qt::LeftButton);
    ASSERT_TRUE(desktop_->notebook_window().isVisible());
    // Wired as the program's main wires it; the application's loop must end, not be refused.
    QObject::connect(desktop_.get(), &Desktop::finished, qApp, &QApplication::quit,
                     Qt::QueuedConnection);
    QTimer::singleShot(0, [&] { QTest::mouseClick(button(U"終了"), Qt::LeftButton); });
    QTimer give_up;
    give_up.setSingleShot(true);
    QObject::connect(&give_up, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    give_up.start(5000);
    EXPECT_EQ(QApplication::exec(), 0);
    give_up.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        EXPECT_FALSE(window->isVisible()) << window->objectName().toStdString();
    }
}

}  // namespace
}  // namespace turvane::gui::test
