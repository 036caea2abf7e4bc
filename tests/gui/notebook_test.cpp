// The notebook window through its real widgets: opened from the main screen's 特記メモ, the focus
// walking on as the boxes fill, a note of two typed lines appended as one, a search shown in the
// memo box, and 終了.
#include <QPlainTextEdit>

#include "base/cp932.hpp"
#include "desktop_fixture.hpp"

namespace turvane::gui::test {
namespace {

using screen::WindowId;

// The text arrives as a committed input-method string, as a Japanese input method hands it over,
// since key clicks cannot type these characters.
void type_japanese(QWidget* widget, const QString& text) {
    QInputMethodEvent typed;
    typed.setCommitString(text);
    QApplication::sendEvent(widget, &typed);
}

TEST_F(DesktopTest, NotebookAppendsAndSearchesThroughItsWidgets) {
    copy_data("basic");
    copy_data("notebook");
    open();
    QTest::mouseClick(button(U"特記メモ"), Qt::LeftButton);
    NotebookWindow& notebook = desktop_->notebook_window();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&notebook));
    // The notebook opens with the focus in its course box.
    EXPECT_EQ(QApplication::focusWidget(), box(U"TXTJO", WindowId::Form2));

    // Each box, once full, hands the focus on: NA to the date box, the date to the condition box,
    // A*16 to the name box.
    QTest::keyClicks(QApplication::focusWidget(), "na");
    EXPECT_EQ(box(U"TXTJO", WindowId::Form2)->text(), QStringLiteral("NA"));
    ASSERT_EQ(QApplication::focusWidget(), box(U"TXTYMD", WindowId::Form2));
    QTest::keyClicks(QApplication::focusWidget(), "0912.12");
    ASSERT_EQ(QApplication::focusWidget(), box(U"TXTJOKEN", WindowId::Form2));
    QTest::keyClicks(QApplication::focusWidget(), "A*16");
    ASSERT_EQ(QApplication::focusWidget(), box(U"TXTUNAM", WindowId::Form2));
    type_japanese(QApplication::focusWidget(), QStringLiteral("アレナ"));
    auto* memo = qobject_cast<QPlainTextEdit*>(desktop_->control(WindowId::Form2, U"TXTMEMO"));
    ASSERT_NE(memo, nullptr);
    ASSERT_EQ(QApplication::focusWidget(), memo);
    type_japanese(memo, QStringLiteral("出遅れ"));
    // Return between the two memo lines is kept in the model as CRLF.
    QTest::keyClick(memo, Qt::Key_Return);
    type_japanese(memo, QStringLiteral("伸びた"));
    EXPECT_EQ(program().form2.controls.at(U"TXTMEMO").text, U"出遅れ\r\n伸びた");

    QTest::mouseClick(button(U"記録", WindowId::Form2), Qt::LeftButton);
    const std::string notes = base::read_bytes(folder_.path() / "DHDATA.BAS").value_or("");
    // The record the file should end with: the name padded with spaces, the date, the condition,
    // the course, then the memo's two lines joined by a space and a closing CRLF, all in CP932.
    const std::string appended =
        base::encode_cp932(U"アレナ            0912.12 A*16NA 出遅れ 伸びた\r\n");
    ASSERT_GE(notes.size(), appended.size());
    // Only the file's end is compared, as the copied notebook data already holds earlier notes.
    EXPECT_EQ(notes.substr(notes.size() - appended.size()), appended);
    // After 記録 the name and memo boxes are emptied for the next note.
    EXPECT_TRUE(box(U"TXTUNAM", WindowId::Form2)->text().isEmpty());
    EXPECT_TRUE(memo->toPlainText().isEmpty());

    QLineEdit* name = box(U"TXTUNAM", WindowId::Form2);
    QTest::mouseClick(name, Qt::LeftButton);
    type_japanese(name, QStringLiteral("アレ"));
    QTest::mouseClick(button(U"検索", WindowId::Form2), Qt::LeftButton);
    // The search adds 検索終了 to the name typed in its box.
    EXPECT_EQ(name->text(), QStringLiteral("アレ検索終了"));
    EXPECT_TRUE(memo->toPlainText().startsWith(QStringLiteral("アレナリア")));
    EXPECT_TRUE(memo->toPlainText().contains(QStringLiteral("出遅れ 伸びた")));
    // After the search the focus is in the memo box with the found notes.
    EXPECT_EQ(QApplication::focusWidget(), memo);

    QTest::mouseClick(button(U"終了", WindowId::Form2), Qt::LeftButton);
    EXPECT_FALSE(notebook.isVisible());
    EXPECT_FALSE(program().form2.visible);
    EXPECT_TRUE(desktop_->main_window().isVisible());
}

}  // namespace
}  // namespace turvane::gui::test
