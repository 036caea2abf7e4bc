// The main screen and the management window driven through their real widgets: what the user
// types and clicks reaches the models once, and the widgets show what the models then hold.
#include <QCheckBox>
#include <QMouseEvent>
#include <QScrollBar>

#include "app/progress_window.hpp"
#include "desktop_fixture.hpp"
#include "gui/surface_view.hpp"
#include "shell/events.hpp"

namespace turvane::gui::test {
namespace {

using screen::WindowId;

// Opening the fixture's "basic" data shows only the main window, and each widget holds the value
// the start-up left in the model.
TEST_F(DesktopTest, StartUpShowsTheMainScreenFromTheModel) {
    open_on("basic");
    MainWindow& window = desktop_->main_window();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(desktop_->management_window().isVisible());
    // The title ends with the same digits as the date box below, 091212 against 0912.12, without
    // the dot.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Turvane（ver.7.5） ~ QEL版 ~  091212"));
    EXPECT_EQ(box(U"Text1")->text(), QStringLiteral("0912.12"));
    EXPECT_EQ(box(U"Text3")->text(), QStringLiteral("2"));
    EXPECT_EQ(label(U"Label12")->text(), QStringLiteral("qd3"));
    EXPECT_EQ(status_shown(),
              QStringLiteral("馬データを読み込んでください。（読み込み済みなら場名を入力）"));
    // The focus the start-up gave.
    EXPECT_EQ(program().form1.focus, U"K_UMALOAD");
    // The Qt focus must follow the model's focus name, so a mismatch here means the desktop did
    // not carry the model's focus over to its widgets.
    EXPECT_EQ(QApplication::focusWidget(), button(U"K_UMALOAD"));
    // Every control of the two rows is shown, the picture box only with a picture.
    for (const app::Control& control : program().form1.controls.all()) {
        // Each model control is looked up by its name; a null means a control of the model has no
        // widget on the main window.
        QWidget* widget = desktop_->control(WindowId::Form1, control.name);
        ASSERT_NE(widget, nullptr) << to_qstring(control.name).toStdString();
        EXPECT_EQ(widget->isVisible(), control.name != U"Picture1")
            << to_qstring(control.name).toStdString();
    }
    // The &D is the access key marker, kept in the button's text as the model holds it; Alt+D
    // reaches this button in the access key test below.
    EXPECT_EQ(button(U"DEN_LOAD")->text(), QStringLiteral("開催データ↑(&D)"));
    // The narrow cell and the title label are built on the main window but stay hidden at
    // start-up.
    EXPECT_FALSE(window.narrow_cell(0)->isVisible());
    EXPECT_FALSE(window.title_label()->isVisible());
}

TEST_F(DesktopTest, TypingTheDateAndCourseMovesTheFocusAsTheModelSays) {
    open_on("basic");
    QLineEdit* date = box(U"Text1");
    // The click alone tells the model, which moves its focus to Text1 before anything is typed.
    QTest::mouseClick(date, Qt::LeftButton);
    EXPECT_EQ(program().form1.focus, U"Text1");
    EXPECT_EQ(QApplication::focusWidget(), date);

    // Selecting first makes the typed keys replace the start-up date instead of being added to it.
    date->selectAll();
    // The seventh character completes the date; only then does the model store it in the settings
    // and move its focus to Text2, as the next test traces.
    QTest::keyClicks(date, "0912.13");
    EXPECT_EQ(program().settings.race_date_text, U"0912.13");
    EXPECT_EQ(program().form1.controls.at(U"Text1").text, U"0912.13");
    EXPECT_EQ(program().form1.focus, U"Text2");
    EXPECT_EQ(QApplication::focusWidget(), box(U"Text2"));
    EXPECT_EQ(status_shown(), QStringLiteral("本日の開催競馬場を入力してください。"));

    // Typed into whatever has the focus now, as the user would.
    QTest::keyClicks(QApplication::focusWidget(), "so");
    // Typed in lower case, the box shows SO: the widget shows the text the model keeps, not the
    // keys as typed; two letters complete the course and move the focus on.
    EXPECT_EQ(box(U"Text2")->text(), QStringLiteral("SO"));
    EXPECT_EQ(program().settings.course_code, U"SO");
    EXPECT_EQ(program().form1.focus, U"DEN_LOAD");
    EXPECT_EQ(QApplication::focusWidget(), button(U"DEN_LOAD"));
    EXPECT_EQ(status_shown(), QStringLiteral("開催データを読み込んでください。"));
}

TEST_F(DesktopTest, AChangeIsHandledOncePerKeystroke) {
    open_on("basic");
    QLineEdit* date = box(U"Text1");
    // The click and selection let the keys below replace the whole start-up date.
    QTest::mouseClick(date, Qt::LeftButton);
    date->selectAll();
    // Six characters leave the start-up's date; the seventh makes the new one.
    QTest::keyClicks(date, "0912.1");
    // The control's text follows every keystroke, but an unfinished date leaves the settings at
    // the start-up's 0912.12 and the focus in the box.
    EXPECT_EQ(program().form1.controls.at(U"Text1").text, U"0912.1");
    EXPECT_EQ(program().settings.race_date_text, U"0912.12");
    EXPECT_EQ(program().form1.focus, U"Text1");
    // Worked example: "0912.1" plus the key 5 gives the seven characters "0912.15", which becomes
    // the race date.
    QTest::keyClick(date, Qt::Key_5);
    EXPECT_EQ(program().settings.race_date_text, U"0912.15");
    // An eighth character is not a date; the box holds what was typed.
    QTest::mouseClick(date, Qt::LeftButton);
    date->end(false);
    QTest::keyClick(date, Qt::Key_9);
    EXPECT_EQ(program().form1.controls.at(U"Text1").text, U"0912.159");
    // The rejected text does not clear the last good date; the settings still hold 0912.15.
    EXPECT_EQ(program().settings.race_date_text, U"0912.15");
}

TEST_F(DesktopTest, ClickingTheGoingBoxEmptiesItAndADigitSetsTheWeights) {
    open_on("basic");
    // The click itself empties Text3 and shows the going prompt, before any key is pressed.
    QTest::mouseClick(box(U"Text3"), Qt::LeftButton);
    EXPECT_EQ(box(U"Text3")->text(), QString());
    EXPECT_EQ(status_shown(),
              QStringLiteral("馬場状態を選んでください。（１ 速い　２ 普通　３ 遅い　）"));
    // The digit 1 is stored as the going, and the model fills the two boxes after it with 3 and 1.
    QTest::keyClicks(QApplication::focusWidget(), "1");
    EXPECT_EQ(program().settings.going, U"1");
    EXPECT_EQ(box(U"Text5")->text(), QStringLiteral("3"));
    EXPECT_EQ(box(U"Text6")->text(), QStringLiteral("1"));
    // Without horse data the walk ends on the 差し box.
    EXPECT_EQ(program().form1.focus, U"Text6");
    EXPECT_EQ(QApplication::focusWidget(), box(U"Text6"));
}

TEST_F(DesktopTest, TheRaceCardBoxShowsItsModelColour) {
    open_on("basic");
    auto* check = qobject_cast<QCheckBox*>(desktop_->control(WindowId::Form1, U"Check1"));
    ASSERT_NE(check, nullptr);
    // Unchecked, the box's background is yellow; checked, green.
    EXPECT_EQ(check->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
    // A click and then the space key each toggle the model once; handling either twice would leave
    // the state and colour unchanged, failing the next checks.
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_TRUE(program().form1.controls.at(U"Check1").checked);
    EXPECT_TRUE(check->isChecked());
    EXPECT_EQ(check->palette().color(QPalette::Window), QColor(0x00, 0xFF, 0x00));
    QTest::keyClick(check, Qt::Key_Space);
    EXPECT_FALSE(program().form1.controls.at(U"Check1").checked);
    EXPECT_FALSE(check->isChecked());
    EXPECT_EQ(check->palette().color(QPalette::Window), QColor(0xFF, 0xFF, 0x00));
}

TEST_F(DesktopTest, RaceNumberShowsItsPromptAndMovesToR) {
    open_on("basic");
    QLineEdit* race = box(U"Text4");
    QTest::mouseClick(race, Qt::LeftButton);
    EXPECT_EQ(status_shown(),
              QStringLiteral("レース番号を指定してＲを押してください。（出馬表必要ならクリック）"));
    // With one digit the focus stays in the race box; the second digit moves it to the R button.
    QTest::keyClicks(race, "1");
    EXPECT_EQ(QApplication::focusWidget(), race);
    QTest::keyClicks(race, "1");
    EXPECT_EQ(program().form1.focus, U"KEIBAPLAY");
    EXPECT_EQ(QApplication::focusWidget(), button(U"KEIBAPLAY"));
}

TEST_F(DesktopTest, AStatusOfSeveralLinesIsShownWholeAboveThePrintedText) {
    open_on("basic");
    // Three lines joined by CRLF, the last of 120 hiragana, long enough to wrap.
    program().form1.status.set(
        U"馬データが容量限界に近づいています。\r\nデータ管理画面でUD(馬データ)"
        U"削除を実行してください。"
        U"\r\n" +
        base::Text(120, U'あ'));
    // Rendering and then processing events lets the label's new size take effect before it is
    // measured.
    desktop_->render();
    QCoreApplication::processEvents();
    QLabel* status = label(U"Label1");
    // The two CRLF separators reach the label as exactly two newlines.
    EXPECT_EQ(status->text().count(QLatin1Char('\n')), 2);
    // The label is at least as tall as its wrapped text needs at its width, so no line is cut off.
    EXPECT_GE(status->height(), status->heightForWidth(status->width()));
    MainWindow& window = desktop_->main_window();
    const QRect status_in_window(status->mapTo(&window, QPoint(0, 0)), status->size());
    // The grown status label stays within the control area.
    EXPECT_LE(status_in_window.bottom(), window.control_area()->geometry().bottom());
    // The surface view hides exactly the control area's height at its top, so the printed text
    // starts below the grown controls.
    EXPECT_EQ(window.surface_view()->hidden_top(), window.control_area()->height());
}

TEST_F(DesktopTest, TheManagementWindowOpensAndGivesTheMainScreenBack) {
    open_on("basic");
    // The click hides the main window and shows the management window in its place.
    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    ManagementWindow& management = desktop_->management_window();
    EXPECT_FALSE(desktop_->main_window().isVisible());
    EXPECT_TRUE(management.isVisible());
    EXPECT_EQ(management.windowTitle(), QStringLiteral("データベース管理"));
    EXPECT_EQ(status_shown(WindowId::Form4),
              QStringLiteral("作業を選んでボタンをクリックしてください"));
    // Opening the management window also records it as the progress screen in the settings.
    EXPECT_EQ(program().settings.progress_screen, app::kProgressManagement);
    EXPECT_EQ(button(U"表示", WindowId::Form4)->palette().color(QPalette::Button),
              QColor(0xFF, 0xFF, 0x00));
    EXPECT_EQ(button(U"CD計算", WindowId::Form4)->text(), QStringLiteral("CD計算(&A)"));
    // Waiting until the management window is active before clicking 終了 in it.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&management));

    QTest::mouseClick(button(U"終了", WindowId::Form4), Qt::LeftButton);
    EXPECT_FALSE(management.isVisible());
    EXPECT_TRUE(desktop_->main_window().isVisible());
    EXPECT_EQ(status_shown(), QStringLiteral("次の作業を選んでください。"));
}

TEST_F(DesktopTest, ClosingTheManagementWindowFromItsTitleBarIsItsExit) {
    open_on("basic");
    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    // Closing from the title bar must reach the model as 終了 does: the model's window is marked
    // hidden and the main screen comes back with the same status.
    desktop_->management_window().close();
    EXPECT_FALSE(program().form4.visible);
    EXPECT_FALSE(desktop_->management_window().isVisible());
    EXPECT_TRUE(desktop_->main_window().isVisible());
    EXPECT_EQ(status_shown(), QStringLiteral("次の作業を選んでください。"));
}

TEST_F(DesktopTest, ExitEndsTheProgram) {
    open_on("basic");
    bool finished = false;
    // Connected before the click, as the signal is sent while the click is handled.
    QObject::connect(desktop_.get(), &Desktop::finished, [&] { finished = true; });
    QTest::mouseClick(button(U"終了"), Qt::LeftButton);
    // The model's main form is marked closed, the desktop reports it finished and the main window
    // is hidden.
    EXPECT_TRUE(program().form1.closed);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(desktop_->main_window().isVisible());
}

TEST_F(DesktopTest, AccessKeysReachTheirButtons) {
    open_on("basic");
    // A key of its own takes the focus to its button and presses it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_D, Qt::AltModifier);
    EXPECT_EQ(program().form1.focus, U"DEN_LOAD");
    EXPECT_EQ(QApplication::focusWidget(), button(U"DEN_LOAD"));
    // Two buttons share &U: the key moves the focus between them.
    std::set<base::Text> reached;
    for (int i = 0; i < 2; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_U, Qt::AltModifier);
        reached.insert(program().form1.focus);
    }
    EXPECT_EQ(reached, (std::set<base::Text>{U"DB管理", U"K_UMALOAD"}));
    // Alt+M opens the notebook, which may show only after later events, hence the wait.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_M, Qt::AltModifier);
    EXPECT_TRUE(eventually([&] { return desktop_->notebook_window().isVisible(); }));
    EXPECT_TRUE(program().form2.visible);
}

TEST_F(DesktopTest, WindowMovesAndTheMouseSetThePromptAnchor) {
    open_on("basic");
    MainWindow& window = desktop_->main_window();
    // The move reaches the model only through later window events, so the test waits; the model
    // keeps the frame's position in twips, 15 to a pixel, so a frame left of 200 pixels would be
    // 3000 twips.
    window.move(200, 100);
    EXPECT_TRUE(eventually(
        [&] { return program().form1.left_twips == window.frameGeometry().left() * 15; }));
    EXPECT_EQ(program().form1.top_twips, window.frameGeometry().top() * 15);
    QWidget* surface = window.surface_view()->viewport();
    // A mouse move at (50, 50) in the surface's viewport, sent directly so it does not depend on
    // where the real pointer is.
    QMouseEvent move(QEvent::MouseMove, QPointF(50, 50), surface->mapToGlobal(QPointF(50, 50)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(surface, &move);
    // For this move the prompt anchor lies 6400 twips right of and 1600 twips below the form's
    // stored corner.
    EXPECT_EQ(program().settings.PromptAnchor.x, program().form1.left_twips + 6400);
    EXPECT_EQ(program().settings.PromptAnchor.y, program().form1.top_twips + 1600);
}

TEST_F(DesktopTest, TheProgressWindowOpensBelowTheMainWindowsCorner) {
    open_on("basic");
    // The test waits until the model holds the new left position, as the progress window is placed
    // from the model's numbers.
    desktop_->main_window().move(120, 60);
    EXPECT_TRUE(eventually([&] {
        return program().form1.left_twips == desktop_->main_window().frameGeometry().left() * 15;
    }));
    // The progress form is loaded through the model directly; rendering then shows its window.
    app::Form3_Load(program());
    desktop_->render();
    QWidget& progress = desktop_->progress_window();
    ASSERT_TRUE(progress.isVisible());
    EXPECT_EQ(progress.windowTitle(), QStringLiteral("コースデータ計算"));
    // The window's corner is the main form's corner moved 800 twips right and 2000 down, turned
    // into pixels at 96 dots an inch.
    EXPECT_EQ(progress.pos(), QPoint(twips_to_pixels(program().form1.left_twips + 800, 96),
                                     twips_to_pixels(program().form1.top_twips + 2000, 96)));
    // Closed from its title bar, it is closed in the model too.
    progress.close();
    EXPECT_FALSE(program().form3.visible);
    EXPECT_FALSE(progress.isVisible());
}

TEST_F(DesktopTest, TheNotebookBoxesKeepWhatIsTyped) {
    open_on("basic");
    // 特記メモ opens the notebook window on top of the main screen.
    QTest::mouseClick(button(U"特記メモ"), Qt::LeftButton);
    NotebookWindow& notebook = desktop_->notebook_window();
    ASSERT_TRUE(notebook.isVisible());
    EXPECT_EQ(notebook.windowTitle(), QStringLiteral("注目馬ノート"));
    ASSERT_TRUE(QTest::qWaitForWindowActive(&notebook));
    QLineEdit* course = box(U"TXTJO", WindowId::Form2);
    QTest::mouseClick(course, Qt::LeftButton);
    // Three letters typed: the model's limit of two drops the third, and the box is full after the
    // second.
    QTest::keyClicks(course, "KYX");
    // The box takes two characters, as its model says; full, it hands the focus on.
    EXPECT_EQ(course->text(), QStringLiteral("KY"));
    EXPECT_EQ(program().form2.controls.at(U"TXTJO").text, U"KY");
    EXPECT_EQ(program().form2.focus, U"TXTYMD");
}

// The meeting import typed and clicked through the real widgets: its listing is painted as the
// model holds it, down to its last line.
TEST_F(DesktopTest, MeetingImportListingShowsOnTheRenderedSurface) {
    // Both data sets are copied before open so the start-up reads them together.
    copy_data("basic");
    copy_data("meeting_qd3");
    open();
    QLineEdit* date = box(U"Text1");
    QTest::mouseClick(date, Qt::LeftButton);
    date->selectAll();
    // The date, then the course code typed into the box that then has the focus, bring the focus
    // to DEN_LOAD.
    QTest::keyClicks(date, "0912.19");
    QTest::keyClicks(QApplication::focusWidget(), "na");
    ASSERT_EQ(QApplication::focusWidget(), button(U"DEN_LOAD"));
    // The surface's revision before the import lets the test tell that the import printed to it.
    const auto before = program().form1.surface.revision();
    QTest::keyClick(button(U"DEN_LOAD"), Qt::Key_Space);
    const screen::TextSurface& surface = program().form1.surface;
    ASSERT_NE(surface.revision(), before);
    // The date box now holds the race list's day.
    EXPECT_EQ(program().settings.race_date_text, U"0912.20");
    MainWindow& window = desktop_->main_window();
    // Grabbing paints the window, which fills the view's list of painted runs.
    window.grab();
    const std::vector<SurfaceView::PaintedRun>& painted = window.surface_view()->painted();
    ASSERT_FALSE(painted.empty());
    // Every painted run is the model's, at its line and column, and the listing's end is in view.
    for (const SurfaceView::PaintedRun& run : painted) {
        // Painted lines count from 1; at() throws std::out_of_range for a run painted on a line
        // the model does not have.
        const screen::SurfaceLine& line =
            surface.lines().at(static_cast<std::size_t>(run.line - 1));
        // A painted run matches a model run only when both its column and its text agree.
        const auto same = std::find_if(line.begin(), line.end(), [&](const screen::SurfaceRun& r) {
            return r.column == run.column && to_qstring(r.text) == run.text;
        });
        EXPECT_NE(same, line.end()) << run.text.toStdString();
    }
    // The last non-empty model line, counted from 1, which the listing's last painted run must be
    // on.
    int last_line = 0;
    for (std::size_t i = 0; i < surface.lines().size(); ++i) {
        if (!surface.lines()[i].empty()) {
            last_line = static_cast<int>(i) + 1;
        }
    }
    EXPECT_EQ(painted.back().line, last_line);
}

// The race list that fits the window is seen from its first line: the blank lines printed below
// it never scroll it out of view.
TEST_F(DesktopTest, TheRaceListIsSeenFromItsFirstLine) {
    copy_data("basic");
    copy_data("meeting_qd3");
    open();
    QLineEdit* date = box(U"Text1");
    QTest::mouseClick(date, Qt::LeftButton);
    date->selectAll();
    QTest::keyClicks(date, "0912.19");
    QTest::keyClicks(QApplication::focusWidget(), "na");
    QTest::keyClick(button(U"DEN_LOAD"), Qt::Key_Space);
    // As printed, with a window's worth of blank lines after it.
    for (int i = 0; i < 170; ++i) {
        // One hundred seventy lines of ten spaces, printed straight into the model after the
        // listing.
        program().form1.surface.print({U"          "});
    }
    // Rendering makes the view take up the lines printed straight into the model.
    desktop_->render();
    MainWindow& window = desktop_->main_window();
    window.grab();
    SurfaceView& view = *window.surface_view();
    // The scroll bar stays at the top instead of following the printed blank lines down.
    EXPECT_EQ(view.verticalScrollBar()->value(), 0);
    const std::vector<SurfaceView::PaintedRun>& painted = view.painted();
    ASSERT_FALSE(painted.empty());
    const auto& lines = program().form1.surface.lines();
    int first_below_controls = 0;
    // The first non-empty line whose top lies at or below the hidden top, the first line not
    // covered by the controls.
    for (std::size_t i = 0; i < lines.size() && first_below_controls == 0; ++i) {
        const int line = static_cast<int>(i) + 1;
        if (!lines[i].empty() && view.line_top(line) >= view.hidden_top()) {
            first_below_controls = line;
        }
    }
    // Painting starts from that line, so the list is seen from its first line.
    EXPECT_EQ(painted.front().line, first_below_controls);
}

}  // namespace
}  // namespace turvane::gui::test
