// The picture box: the JPEG its model names in the data folder, scaled to fit with its
// proportions kept; hidden when the model hides it or names no picture that can be shown.
#include <QImage>
#include <QPixmap>

#include "desktop_fixture.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

void write_jpeg(const std::filesystem::path& file, QSize size, QColor colour) {
    // The picture folder is created when missing, so the JPEG can be written before the data
    // folder is opened.
    std::filesystem::create_directories(file.parent_path());
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    ASSERT_TRUE(image.save(QString::fromStdString(file.string()), "JPG"));
}

class PictureTest : public DesktopTest {
  protected:
    QLabel* picture() { return label(U"Picture1"); }
    app::Control& picture_model() { return program().form1.controls.at(U"Picture1"); }
};

TEST_F(PictureTest, TheOpeningPictureShowsScaledToFit) {
    // Written before open, so the start-up finds the 16:9 opening picture.
    write_jpeg(folder_.path() / "opening.jpg", QSize(1600, 900), Qt::darkGreen);
    open_on("basic");
    ASSERT_TRUE(picture()->isVisible());
    const QPixmap shown = picture()->pixmap();
    ASSERT_FALSE(shown.isNull());
    const QSize room = picture()->contentsRect().size();
    // Scaled to fit: one side fills the label's room, neither side goes past it and the 16:9
    // proportion holds within 0.05.
    EXPECT_TRUE(shown.width() == room.width() || shown.height() == room.height());
    EXPECT_LE(shown.width(), room.width());
    EXPECT_LE(shown.height(), room.height());
    EXPECT_NEAR(static_cast<double>(shown.width()) / shown.height(), 16.0 / 9.0, 0.05);
    desktop_->main_window().grab().save(QString::fromStdString(
        (test_support::test_output_folder() / "Form1_opening.png").string()));
}

TEST_F(PictureTest, AHorsePictureFromThePictureFolderAndHiddenAgain) {
    // A tall 300 by 400 blue picture in the data folder's picture folder.
    write_jpeg(folder_.path() / "picture" / "ドリームジャーニー.jpg", QSize(300, 400), Qt::blue);
    open_on("basic");
    EXPECT_FALSE(picture()->isVisible());
    // The model names the picture by a Windows path, yet the file written into the data folder's
    // picture folder is the one shown.
    picture_model().picture = U"C:\\TURVA\\picture\\ドリームジャーニー.jpg";
    picture_model().visible = true;
    desktop_->render();
    ASSERT_TRUE(picture()->isVisible());
    // A pixel near the corner shows the blue picture, not a stale or empty one.
    const QColor corner = picture()->pixmap().toImage().pixelColor(5, 5);
    EXPECT_GT(corner.blue(), 240);  // the blue picture, give or take what JPEG makes of it
    EXPECT_LT(corner.red() + corner.green(), 20);

    // Hiding the model's picture hides the widget at the next render.
    picture_model().visible = false;
    desktop_->render();
    EXPECT_FALSE(picture()->isVisible());
}

TEST_F(PictureTest, APictureThatCannotBeReadLeavesTheBoxHidden) {
    open_on("basic");
    // Neither a file that is not a JPEG nor a missing file is shown, though the model asks for the
    // picture to be visible.
    folder_.write("broken.jpg", "not a picture");
    picture_model().picture = U"broken.jpg";
    picture_model().visible = true;
    desktop_->render();
    EXPECT_FALSE(picture()->isVisible());
    picture_model().picture = U"missing.jpg";
    desktop_->render();
    EXPECT_FALSE(picture()->isVisible());
}

}  // namespace
}  // namespace turvane::gui::test
