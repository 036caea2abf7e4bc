// The 履歴 window opened from the database management window: a deletion by level made through
// the real widgets is listed, and 元に戻す, once confirmed, puts the horse file back byte for byte
// and the program's tables with it; declining the confirmation changes nothing.
#include <QMessageBox>
#include <QTreeWidget>

#include "base/folder_history.hpp"
#include "desktop_fixture.hpp"
#include "gui/history_window.hpp"

namespace turvane::gui::test {
namespace {

using screen::WindowId;

// Answers the next confirmation box with the button, keeping the question it asked.
class ConfirmationAnswerer {
  public:
    explicit ConfirmationAnswerer(QMessageBox::StandardButton answer) : answer_(answer) {
        QObject::connect(&timer_, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (box != nullptr && box->isVisible() && question_.isEmpty()) {
                question_ = box->text();
                box->button(answer_)->click();
            }
        });
        timer_.start(5);
    }
    const QString& question() const { return question_; }

  private:
    QMessageBox::StandardButton answer_;
    QString question_;
    QTimer timer_;
};

TEST_F(DesktopTest, TheHistoryWindowUndoesADeletionByLevel) {
    copy_data("basic");
    copy_data("upkeep");
    open();
    const std::string original = folder_.read("UDATA.BAS");
    const std::size_t horses = program().horses.horse_count();

    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    {
        PromptAnswerer answers({type_and_ok(QStringLiteral("2")),
                                type_and_ok(QStringLiteral("950")),
                                type_and_ok(QStringLiteral("y"))});
        QTest::mouseClick(button(U"削除", WindowId::Form4), Qt::LeftButton);
        ASSERT_EQ(answers.answered(), 3u);
    }
    const std::string deleted = folder_.read("UDATA.BAS");
    ASSERT_NE(deleted, original);

    ManagementWindow& management = desktop_->management_window();
    QTest::mouseClick(management.history_button(), Qt::LeftButton);
    HistoryWindow* window = management.history_window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(eventually([&] { return window->isVisible(); }));
    ASSERT_EQ(window->entries()->topLevelItemCount(), 1);
    const QTreeWidgetItem* entry = window->entries()->topLevelItem(0);
    EXPECT_EQ(entry->text(2), QStringLiteral("UD削除"));
    EXPECT_TRUE(entry->text(3).startsWith(QStringLiteral("UDATA.BAS  ")))
        << entry->text(3).toStdString();

    {
        ConfirmationAnswerer no(QMessageBox::No);
        QTest::mouseClick(window->undo_button(), Qt::LeftButton);
        EXPECT_TRUE(no.question().contains(QStringLiteral("UDATA.BAS  ")))
            << no.question().toStdString();
    }
    EXPECT_EQ(folder_.read("UDATA.BAS"), deleted);

    ConfirmationAnswerer yes(QMessageBox::Yes);
    QTest::mouseClick(window->undo_button(), Qt::LeftButton);
    EXPECT_EQ(folder_.read("UDATA.BAS"), original);
    EXPECT_EQ(program().horses.horse_count(), horses);
    ASSERT_EQ(window->entries()->topLevelItemCount(), 2);
    EXPECT_EQ(window->entries()->topLevelItem(0)->text(2), QStringLiteral("元に戻す"));
    EXPECT_EQ(status_shown(WindowId::Form4),
              QStringLiteral("履歴 1 から後の変更を元に戻しました。"));
    EXPECT_FALSE(window->status()->text().isEmpty());

    // Opened again, the window lists the history as it is and no longer shows the old message.
    window->close();
    QTest::mouseClick(management.history_button(), Qt::LeftButton);
    ASSERT_TRUE(eventually([&] { return window->isVisible(); }));
    EXPECT_TRUE(window->status()->text().isEmpty()) << window->status()->text().toStdString();
    EXPECT_EQ(window->entries()->topLevelItemCount(), 2);
}

}  // namespace
}  // namespace turvane::gui::test
