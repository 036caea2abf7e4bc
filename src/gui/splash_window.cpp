/*
 * Shows the startup video in a borderless splash window and then calls a continuation exactly
 * once. run checks that the build has multimedia, that the video exists in the data folder and
 * that AVI decoding is supported. If all hold, it makes a self-deleting splash with a video widget
 * and a player. The end of the media, invalid media, a player error or a stalled load then leads
 * to finish. Otherwise run calls the continuation at once. finish closes the window and then runs
 * the continuation.
 */
#include "gui/splash_window.hpp"

#include <QGuiApplication>
#include <QScreen>
#include <QVBoxLayout>

#include "base/path_text.hpp"
#include "gui/qt_text.hpp"
#include "screen/window_style.hpp"

#ifdef TURVANE_MULTIMEDIA
#include <QMediaFormat>
#include <QMediaPlayer>
#include <QTimer>
#include <QUrl>
#include <QVideoWidget>
#endif

namespace turvane::gui {

namespace {

// This name is resolved through the data folder by exists and path_of.
constexpr char kVideoName[] = "C:\\TURVA\\GLIDRA.avi";
constexpr int kSplashTwips = 1500;
#ifdef TURVANE_MULTIMEDIA
// Whether the media back end can decode the video at all: without its plugins some back ends
// fail as the player is made.
bool can_play_avi() {
    QMediaFormat format;
    format.setFileFormat(QMediaFormat::AVI);
    return format.isSupported(QMediaFormat::Decode);
}

// A player that has not even loaded the video by then never will; the main screen opens anyway.
constexpr int kLoadingLimitMilliseconds = 10000;
#endif

}  // namespace

bool SplashWindow::plays_video() {
#ifdef TURVANE_MULTIMEDIA
    return true;
#else
    return false;
#endif
}

SplashWindow::SplashWindow(std::function<void()> done)
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), done_(std::move(done)) {
    setObjectName(QStringLiteral("Form5"));
    // With this attribute the close() in finish deletes the window, together with the player and
    // the video widget parented to it.
    setAttribute(Qt::WA_DeleteOnClose);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window,
                     to_qcolor(screen::window_style(screen::WindowId::Form5).background));
    setPalette(palette);
    setAutoFillBackground(true);
    QScreen* screen = QGuiApplication::primaryScreen();
    // 96 DPI is the fallback when there is no screen. 1500 twips at 96 DPI gives a 100-pixel
    // square.
    const double dpi = screen != nullptr ? screen->logicalDotsPerInchX() : 96.0;
    const int side = twips_to_pixels(kSplashTwips, dpi);
    resize(side, side);
    if (screen != nullptr) {
        // Subtracting the window's own centre puts its centre on the centre of the available area.
        move(screen->availableGeometry().center() - rect().center());
    }
}

void SplashWindow::finish() {
    // done_ is emptied on the first call, so the later end, error or timer events do nothing. A
    // moved-from std::function is not guaranteed to be empty, hence the explicit reset. Moving the
    // function into a local keeps it callable while close schedules the window's deletion.
    if (!done_) {
        return;
    }
    auto done = std::move(done_);
    done_ = nullptr;
    close();
    done();
}

void SplashWindow::run(const base::DataFolder& data, std::function<void()> done) {
#ifdef TURVANE_MULTIMEDIA
    if (data.exists(kVideoName) && can_play_avi()) {
        auto* splash = new SplashWindow(std::move(done));
        auto* layout = new QVBoxLayout(splash);
        layout->setContentsMargins(0, 0, 0, 0);
        auto* video = new QVideoWidget(splash);
        layout->addWidget(video);
        auto* player = new QMediaPlayer(splash);
        player->setVideoOutput(video);
        // The video plays once.
        player->setLoops(1);
        QObject::connect(
            player, &QMediaPlayer::mediaStatusChanged, splash,
            [splash](QMediaPlayer::MediaStatus status) {
                if (status == QMediaPlayer::EndOfMedia || status == QMediaPlayer::InvalidMedia) {
                    splash->finish();
                }
            });
        QObject::connect(player, &QMediaPlayer::errorOccurred, splash,
                         [splash] { splash->finish(); });
        // The timer is tied to the splash and never fires once the splash is gone. Only a player
        // still without media or still loading is cut off; a video that is playing runs past the
        // limit.
        QTimer::singleShot(kLoadingLimitMilliseconds, splash, [splash, player] {
            const QMediaPlayer::MediaStatus status = player->mediaStatus();
            if (status == QMediaPlayer::NoMedia || status == QMediaPlayer::LoadingMedia) {
                splash->finish();
            }
        });
        // The source is set after the connections, so status changes caused by loading are not
        // missed.
        player->setSource(QUrl::fromLocalFile(
            QString::fromStdString(base::utf8_of(data.path_of(std::string_view(kVideoName))))));
        splash->show();
        player->play();
        return;
    }
#else
    (void)data;
#endif
    // This is reached when the build has no multimedia, the file is missing or AVI cannot be
    // decoded.
    done();
}

}  // namespace turvane::gui
