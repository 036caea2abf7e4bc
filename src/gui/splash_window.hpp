// The splash (Form5): a small borderless white window in the middle of the screen that plays
// "GLIDRA.avi" once when the file is there and the program is built with a video player that can
// decode it, and then opens the main screen. Otherwise the main screen opens at once.
#pragma once

#include <QWidget>
#include <functional>

#include "base/data_folder.hpp"

namespace turvane::gui {

class SplashWindow final : public QWidget {
    Q_OBJECT

  public:
    // Shows the splash and calls `done` once, when the video has played (or at once).
    static void run(const base::DataFolder& data, std::function<void()> done);

    // Whether this build plays the splash video.
    static bool plays_video();

  private:
    explicit SplashWindow(std::function<void()> done);
    void finish();

    std::function<void()> done_;
};

}  // namespace turvane::gui
