// A race analysis driven through the real main screen: the boxes typed, "R" pressed from the
// keyboard, the follow-up menu answered in the prompt box; the title, header and result rows show
// what the model holds, in a face with the glyphs; with the race card box ticked the printout
// becomes a PDF.
#include <QCheckBox>
#include <QProcess>
#include <QRawFont>
#include <QStandardPaths>

#include "desktop_fixture.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

using screen::WindowId;

class RaceAnalysisTest : public DesktopTest {
  protected:
    void SetUp() override {
        clock_ = base::FixedClock({2009, 12, 13});
        open_on("meeting");
        desktop_->printer().set_printer_name(QString());
        QLineEdit* date = box(U"Text1");
        QTest::mouseClick(date, Qt::LeftButton);
        date->selectAll();
        QTest::keyClicks(date, "0912.12");
        QTest::keyClicks(QApplication::focusWidget(), "na");
    }

    // The race number typed into its box; the model then moves the focus to "R".
    void choose_race(const char* number) {
        QLineEdit* race = box(U"Text4");
        QTest::mouseClick(race, Qt::LeftButton);
        race->selectAll();
        QTest::keyClick(race, Qt::Key_Backspace);
        QTest::keyClicks(race, number);
    }

    // The rows, title and header as shown agree with the model.
    void expect_table_as_the_model_says() {
        MainWindow& main = desktop_->main_window();
        const app::Form1& form = program().form1;
        EXPECT_EQ(main.title_label()->isVisible(), form.table_labels_visible);
        EXPECT_EQ(main.title_label()->text(), to_qstring(form.title_line));
        EXPECT_EQ(main.header_label()->text(), to_qstring(form.header_line));
        for (int i = 0; i < app::kResultRows; ++i) {
            const app::ResultRow& row = form.rows[static_cast<std::size_t>(i)];
            EXPECT_EQ(main.narrow_cell(i)->isVisible(), row.visible) << i;
            EXPECT_EQ(main.narrow_cell(i)->text(), to_qstring(row.narrow)) << i;
            EXPECT_EQ(main.wide_cell(i)->text(), to_qstring(row.wide)) << i;
        }
    }

    // Characters of the shown table that its face lacks.
    QString missing_in_table() {
        MainWindow& main = desktop_->main_window();
        const QRawFont face = QRawFont::fromFont(main.title_label()->font());
        QString texts = main.title_label()->text() + main.header_label()->text();
        for (int i = 0; i < app::kResultRows; ++i) {
            texts += main.narrow_cell(i)->text() + main.wide_cell(i)->text();
        }
        QString missing;
        for (const uint code : texts.toUcs4()) {
            if (code > U' ' && !face.supportsCharacter(code)) {
                missing += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
            }
        }
        return missing;
    }
};

TEST_F(RaceAnalysisTest, TheTableShowsWhileTheFollowUpMenuWaits) {
    choose_race("5");
    ASSERT_EQ(QApplication::focusWidget(), button(U"KEIBAPLAY"));
    int rows_during_menu = 0;
    PromptAnswerer answers({[&](QInputDialog& box) {
        expect_table_as_the_model_says();
        EXPECT_EQ(missing_in_table(), QString());
        for (int i = 0; i < app::kResultRows; ++i) {
            rows_during_menu += desktop_->main_window().narrow_cell(i)->isVisible() ? 1 : 0;
        }
        desktop_->main_window().grab().save(QString::fromStdString(
            (test_support::test_output_folder() / "Form1_analysis.png").string()));
        // The menu leaves the rows it asks about in view.
        const QRect rows = desktop_->main_window().shown_rows();
        EXPECT_FALSE(rows.isEmpty());
        EXPECT_FALSE(box.frameGeometry().intersects(rows));
        cancel()(box);
    }});
    // Enter on the focused "R" presses it.
    QTest::keyClick(button(U"KEIBAPLAY"), Qt::Key_Return);
    ASSERT_EQ(answers.answered(), 1u);
    EXPECT_EQ(answers.titles().front(), QStringLiteral("レース分析"));
    EXPECT_EQ(rows_during_menu, program().settings.runner_count);
    EXPECT_GT(rows_during_menu, 0);
    expect_table_as_the_model_says();
    // The focus goes back where the model put it once the main window is active again (a window
    // manager gives the activation back when the prompt closes; the offscreen platform does not).
    desktop_->main_window().activateWindow();
    QWidget* focus = desktop_->control(WindowId::Form1, program().form1.focus);
    EXPECT_TRUE(eventually([&] { return QApplication::focusWidget() == focus; }))
        << to_qstring(program().form1.focus).toStdString();
}

TEST_F(RaceAnalysisTest, TheRaceCardAndPredictionPrintToAPdf) {
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        GTEST_SKIP() << "pdftotext is not installed";
    }
    QTest::mouseClick(desktop_->control(WindowId::Form1, U"Check1"), Qt::LeftButton);
    choose_race("9");
    // "x" opens the runner menu, its empty answer shows the table again, the next one ends.
    QString status_at_menu;
    PromptAnswerer answers({[&](QInputDialog& box) {
                                status_at_menu = status_shown();
                                type_and_ok(QStringLiteral("x"))(box);
                            },
                            cancel(), cancel()});
    QTest::mouseClick(button(U"KEIBAPLAY"), Qt::LeftButton);
    EXPECT_EQ(answers.answered(), 3u);

    // The race card and the prediction: one document, one file, named in the status line.
    QString text;
    int documents = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder_.path() / "print")) {
        ++documents;
        std::filesystem::copy_file(entry.path(),
                                   test_support::test_output_folder() /
                                       ("printed_race_" + std::to_string(documents) + ".pdf"),
                                   std::filesystem::copy_options::overwrite_existing);
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"),
                        {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                         QString::fromStdString(entry.path().string()), QStringLiteral("-")});
        ASSERT_TRUE(pdftotext.waitForFinished(30000));
        text += QString::fromUtf8(pdftotext.readAllStandardOutput());
    }
    EXPECT_EQ(documents, 1);
    ASSERT_TRUE(desktop_->printer().last_file().has_value());
    EXPECT_TRUE(status_at_menu.contains(
        QString::fromStdString(desktop_->printer().last_file()->filename().string())))
        << status_at_menu.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("出走は"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("着順予想"))) << text.toStdString();
    // The box is unticked after the printout, in the model and on the screen.
    EXPECT_FALSE(program().form1.controls.at(U"Check1").checked);
    EXPECT_FALSE(
        qobject_cast<QCheckBox*>(desktop_->control(WindowId::Form1, U"Check1"))->isChecked());
}

}  // namespace
}  // namespace turvane::gui::test
