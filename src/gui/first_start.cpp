/*
 * Finds or makes the data folder when the expected one is missing at start-up. The folder the user
 * settles on is stored in QSettings under one key, so remembered_data_folder can return it at a
 * later start as long as it is still a directory. first_start_folder loops on a question box until
 * the user gets a demo folder made at the looked-for path, picks an existing directory, or quits;
 * each success is remembered before it returns. The demo is built in the GUI thread while a
 * progress dialog pumps events.
 */
#include "gui/first_start.hpp"

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QSettings>

#include "base/cp932.hpp"
#include "base/path_text.hpp"
#include "demo/demo_folder.hpp"
#include "gui/qt_text.hpp"

namespace turvane::gui {

namespace {

const QString kTitle = QStringLiteral("Turvane のデータフォルダ");
const QString kSettingKey = QStringLiteral("data_folder");

// Goes through UTF-8 so non-ASCII folder names survive both the display and the settings round
// trip read back by remembered_data_folder.
QString shown_path(const std::filesystem::path& folder) {
    return QString::fromStdString(base::utf8_of(folder));
}

// The demo season made in `folder`, the progress shown as it goes; false (after saying why)
// when it could not be made.
bool make_demo_in(const std::filesystem::path& folder, QWidget* parent) {
    // Minimum and maximum of 0 make the bar a busy indicator; the null cancel text gives the
    // dialog no cancel button, so the demo cannot be stopped halfway.
    QProgressDialog progress(QStringLiteral("デモデータを作っています（1分ほどかかります）…"),
                             QString(), 0, 0, parent);
    progress.setWindowTitle(kTitle);
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setMinimumDuration(0);
    progress.show();
    // Lets the dialog paint before the long demo build blocks; the progress callback then keeps
    // pumping events at each report so the window stays responsive.
    QApplication::processEvents();
    const auto made = demo::make_demo_folder(
        folder, demo::DemoOptions{}, [&](const std::string&) { QApplication::processEvents(); });
    progress.close();
    if (!made) {
        QMessageBox::warning(
            parent, kTitle,
            QStringLiteral("デモデータを作れませんでした。\n%1").arg(to_qstring(made.message())));
        return false;
    }
    return true;
}

}  // namespace

std::optional<std::filesystem::path> remembered_data_folder() {
    const QString saved = QSettings().value(kSettingKey).toString();
    // No stored value, or an empty one, means there was no earlier first start.
    if (saved.isEmpty()) {
        return std::nullopt;
    }
    const std::filesystem::path folder = base::path_from_utf8(saved.toStdString());
    std::error_code ec;
    // The error_code overload keeps an unreadable path from throwing; a missing or unreadable
    // folder is treated like no remembered folder at all.
    return std::filesystem::is_directory(folder, ec) ? std::optional(folder) : std::nullopt;
}

void remember_data_folder(const std::filesystem::path& folder) {
    QSettings().setValue(kSettingKey, shown_path(folder));
}

std::optional<std::filesystem::path> first_start_folder(const std::filesystem::path& looked_for,
                                                        QWidget* parent) {
    while (true) {
        QMessageBox box(QMessageBox::Question, kTitle,
                        QStringLiteral("データフォルダが見つかりません。\n\n探したフォルダ:\n%1\n\n"
                                       "ここにデモデータのフォルダを作って試すか、"
                                       "データのあるフォルダを選んでください。")
                            .arg(shown_path(looked_for)),
                        QMessageBox::NoButton, parent);
        box.setObjectName(QStringLiteral("first_start"));
        QPushButton* demo =
            box.addButton(QStringLiteral("デモデータを作る"), QMessageBox::AcceptRole);
        QPushButton* other =
            box.addButton(QStringLiteral("別のフォルダを選ぶ…"), QMessageBox::ActionRole);
        box.addButton(QStringLiteral("終了"), QMessageBox::RejectRole);
        box.setDefaultButton(demo);
        box.exec();
        if (box.clickedButton() == demo) {
            // A failed build has already shown its warning, so the loop simply asks the question
            // again.
            if (make_demo_in(looked_for, parent)) {
                remember_data_folder(looked_for);
                return looked_for;
            }
            continue;
        }
        if (box.clickedButton() == other) {
            const QString chosen =
                QFileDialog::getExistingDirectory(parent, QStringLiteral("データフォルダを選ぶ"),
                                                  shown_path(looked_for.parent_path()));
            // Cancelling the directory dialog goes back to the question rather than ending the
            // program.
            if (chosen.isEmpty()) {
                continue;
            }
            const std::filesystem::path folder = base::path_from_utf8(chosen.toStdString());
            remember_data_folder(folder);
            return folder;
        }
        // Any other outcome, 終了 included, ends the start without a folder.
        return std::nullopt;
    }
}

}  // namespace turvane::gui
