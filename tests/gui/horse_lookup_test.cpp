// A handler that prompts as it goes, driven through the real windows: the horse lookup asks for a
// name in the prompt box and shows the record on the main screen with the horse's picture.
#include <QImage>

#include "desktop_fixture.hpp"
#include "gui/surface_view.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

bool painted_contains(MainWindow& window, const QString& text) {
    window.grab();
    for (const SurfaceView::PaintedRun& run : window.surface_view()->painted()) {
        if (run.text.contains(text)) {
            return true;
        }
    }
    return false;
}

TEST_F(DesktopTest, HorseLookupAsksInThePromptBoxAndShowsTheRecordWithItsPicture) {
    copy_data("lookup");
    // A picture that can be drawn in place of the fixture's stand-in file.
    QImage photo(320, 240, QImage::Format_RGB32);
    photo.fill(Qt::darkYellow);
    ASSERT_TRUE(photo.save(
        QString::fromStdString((folder_.path() / "picture" / "アレナリア.jpg").string()), "JPG"));
    open();
    MainWindow& main = desktop_->main_window();
    bool record_shown = false;
    bool picture_shown = false;
    PromptAnswerer answers(
        {type_and_ok(QStringLiteral("あれな")), [&](QInputDialog& box) {
             // Asked again over the record of the first answer.
             record_shown = painted_contains(main, QStringLiteral("アレナリア"));
             main.grab().save(QString::fromStdString(
                 (test_support::test_output_folder() / "Form1_lookup.png").string()));
             QLabel* picture = label(U"Picture1");
             picture_shown = picture->isVisible() && !picture->pixmap().isNull();
             cancel()(box);
         }});
    QTest::mouseClick(button(U"成績参照"), Qt::LeftButton);

    ASSERT_EQ(answers.answered(), 2u);
    EXPECT_EQ(answers.titles().front(), QStringLiteral("成績参照"));
    EXPECT_TRUE(record_shown);
    EXPECT_TRUE(picture_shown);
    EXPECT_EQ(status_shown(), to_qstring(program().form1.status.text()));
    EXPECT_TRUE(main.isVisible());
}

}  // namespace
}  // namespace turvane::gui::test
