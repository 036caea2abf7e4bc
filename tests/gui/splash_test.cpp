// The splash: without the video, or without a player in this build, the main screen opens at
// once; a video the player cannot play does not keep the main screen shut.
#include <gtest/gtest.h>

#include <QTest>

#include "gui/splash_window.hpp"
#include "support/temp_folder.hpp"

namespace turvane::gui::test {
namespace {

TEST(Splash, WithoutTheVideoTheMainScreenOpensAtOnce) {
    test_support::TempFolder folder;
    int opened = 0;
    SplashWindow::run(base::DataFolder(folder.path()), [&] { ++opened; });
    EXPECT_EQ(opened, 1);
}

TEST(Splash, AVideoThatCannotBePlayedStillOpensTheMainScreenOnce) {
    test_support::TempFolder folder;
    folder.write("glidra.AVI", "not a video at all");
    int opened = 0;
    SplashWindow::run(base::DataFolder(folder.path()), [&] { ++opened; });
    if (SplashWindow::plays_video()) {
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened > 0; }, 15000));
        QTest::qWait(100);
    }
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace turvane::gui::test
