// The desktop's prompt box: where it opens, and what OK, Cancel, closing and an empty field give.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <functional>

#include "desktop_fixture.hpp"
#include "gui/qt_prompts.hpp"
#include "gui/qt_text.hpp"
#include "gui/surface_view.hpp"
#include "screen/window_clean.hpp"

namespace turvane::gui::test {
namespace {

struct PositionCase {
    const char* name;
    int x_twips;
    int y_twips;
    QPoint expected;
};

// Google Test calls this to print a failing parameter, so a failure shows the case name rather
// than the struct's bytes.
void PrintTo(const PositionCase& c, std::ostream* out) {
    *out << c.name;
}

class PromptPosition : public ::testing::TestWithParam<PositionCase> {};

// A 1000 x 700 screen starting at 0,0; a 300 x 150 box; 96 dots per inch, 15 twips a pixel.
TEST_P(PromptPosition, TwipsBecomePixelsKeptOnTheScreen) {
    // The fixed screen and box make the expected points easy to check by hand: at 96 dots per
    // inch, 1440 twips an inch gives 15 twips a pixel, so 1500,3000 becomes 100,200.
    const PositionCase& c = GetParam();
    EXPECT_EQ(
        prompt_position(c.x_twips, c.y_twips, QSize(300, 150), QRect(0, 0, 1000, 700), 96.0, 96.0),
        c.expected);
}

// Worked cases: 1508/15 = 100.53 rounds to 101 and 22/15 = 1.47 to 1; 14000/15 = 933 would push
// the box past the right edge, so x stops at 1000 - 300 = 700; 12000/15 = 800 stops at 700 - 150 =
// 550; negative anchors stop at 0. The last lambda names each test after its case.
INSTANTIATE_TEST_SUITE_P(
    Cases, PromptPosition,
    ::testing::Values(PositionCase{"inside", 1500, 3000, QPoint(100, 200)},
                      PositionCase{"rounded", 1508, 22, QPoint(101, 1)},
                      PositionCase{"right_edge", 14000, 3000, QPoint(700, 200)},
                      PositionCase{"bottom_edge", 1500, 12000, QPoint(100, 550)},
                      PositionCase{"before_the_screen", -3000, -15, QPoint(0, 0)},
                      PositionCase{"anchor_zero", 0, 0, QPoint(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// One placement of the 300 x 150 box requested at 400,100 against a rectangle of rows: where the
// box should end up.
struct BesideCase {
    const char* name;
    QRect rows;
    QPoint expected;
};

void PrintTo(const BesideCase& c, std::ostream* out) {
    *out << c.name;
}

class PromptBesideRows : public ::testing::TestWithParam<BesideCase> {};

// A 1000 x 700 screen; a 300 x 150 box asked for at 400,100.
TEST_P(PromptBesideRows, TheBoxLeavesTheRowsInView) {
    const BesideCase& c = GetParam();
    // The cases expect an 8-pixel gap from the rows. For right_of_the_rows, the rows end at x 510,
    // so the box goes to 518. For left_of_the_rows, the rows start at 450, so the box goes to 450
    // - 8 - 300 = 142. Rows 900 wide leave room on neither side, so the box goes below them at 180
    // + 8 = 188. An empty rectangle, or rows that do not overlap, leave the box where it was asked
    // for.
    const QRect placed = beside_rows(QRect(400, 100, 300, 150), c.rows, QRect(0, 0, 1000, 700));
    EXPECT_EQ(placed.topLeft(), c.expected);
    EXPECT_EQ(placed.size(), QSize(300, 150));
    // Whatever move is made, the box keeps its size and never overlaps the rows.
    EXPECT_FALSE(placed.intersects(c.rows));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromptBesideRows,
    ::testing::Values(BesideCase{"no_rows", QRect(), QPoint(400, 100)},
                      BesideCase{"rows_elsewhere", QRect(10, 300, 300, 200), QPoint(400, 100)},
                      BesideCase{"right_of_the_rows", QRect(10, 120, 500, 60), QPoint(518, 100)},
                      BesideCase{"left_of_the_rows", QRect(450, 120, 500, 60), QPoint(142, 100)},
                      BesideCase{"below_the_rows", QRect(10, 120, 900, 60), QPoint(400, 188)}),
    [](const auto& info) { return std::string(info.param.name); });

// Answers the next prompt box once it is up.
void when_prompted(std::function<void(QInputDialog&)> answer) {
    // The zero-delay timer only runs once an event loop spins. Here that loop is the modal box
    // opened inside ask(), so this must be called before ask(). If no input dialog is the active
    // modal widget at that moment, the assertion fails and the answer is not run.
    QTimer::singleShot(0, [answer = std::move(answer)] {
        auto* box = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(box, nullptr);
        answer(*box);
    });
}

// Gives nullptr when the box has no button box, so callers that click the result rely on the
// standard OK/Cancel buttons being there.
QPushButton* dialog_button(QInputDialog& box, QDialogButtonBox::StandardButton which) {
    auto* buttons = box.findChild<QDialogButtonBox*>();
    return buttons != nullptr ? buttons->button(which) : nullptr;
}

// A two-line message with a CRLF break, and an anchor at 1440,720 twips, which is 96,48 pixels at
// 96 dots per inch.
screen::PromptRequest request() {
    return {U"新しいデータを表示する ==> Y\r\n終了する==> Enter", U"コースデータ管理", U"", 1440,
            720};
}

TEST(QtPromptSource, ShowsTheMessageAndTitleAtTheRequestedPlace) {
    QtPromptSource prompts;
    QString message;
    QString title;
    QPoint place;
    when_prompted([&](QInputDialog& box) {
        message = box.labelText();
        title = box.windowTitle();
        place = box.frameGeometry().topLeft();
        QTest::keyClicks(box.findChild<QLineEdit*>(), "y");
        QTest::keyClick(box.findChild<QLineEdit*>(), Qt::Key_Return);
    });
    // The CRLF of the request shows as a single line break in the label.
    EXPECT_EQ(prompts.ask(request()), U"y");
    EXPECT_EQ(message, QStringLiteral("新しいデータを表示する ==> Y\n終了する==> Enter"));
    EXPECT_EQ(title, QStringLiteral("コースデータ管理"));
    QScreen* screen = QGuiApplication::primaryScreen();
    // The expected place uses the primary screen's own logical DPI, so the check holds whatever
    // DPI the platform reports.
    const double dpi = screen->logicalDotsPerInchX();
    EXPECT_EQ(place, QPoint(twips_to_pixels(1440, dpi),
                            twips_to_pixels(720, screen->logicalDotsPerInchY())));
}

// The label is the line edit's buddy: a "&" of the message must stay a "&" on the screen, not
// become an access key.
TEST(QtPromptSource, KeepsAnAmpersandOfTheMessage) {
    QtPromptSource prompts;
    QString shown;
    when_prompted([&](QInputDialog& box) {
        const auto* label = box.findChild<QLabel*>();
        shown = label != nullptr ? label->text() : QString();
        box.reject();
    });
    (void)prompts.ask({U"  芝(*) or ダート(/) & 距離(##00M) は？", U"仮想レース", U"", 0, 0});
    // QLabel draws "&&" as one "&", so the doubled text here is what keeps the message's ampersand
    // visible.
    EXPECT_EQ(shown, QStringLiteral("  芝(*) or ダート(/) && 距離(##00M) は？"));
}

struct AnswerCase {
    const char* name;
    std::function<void(QInputDialog&)> answer;
    screen::PromptAnswer expected;  // nothing: キャンセル
};

void PrintTo(const AnswerCase& c, std::ostream* out) {
    *out << c.name;
}

class PromptAnswers : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(PromptAnswers, GiveTheTypedTextOrNothing) {
    QtPromptSource prompts;
    // The case's answer is queued before ask() opens the box, as when_prompted requires.
    when_prompted(GetParam().answer);
    EXPECT_EQ(prompts.ask(request()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PromptAnswers,
    ::testing::Values(
        AnswerCase{"ok",
                   [](QInputDialog& box) {
                       // OK returns exactly the text in the field.
                       box.findChild<QLineEdit*>()->setText(QStringLiteral("KY"));
                       dialog_button(box, QDialogButtonBox::Ok)->click();
                   },
                   U"KY"},
        AnswerCase{"cancel",
                   [](QInputDialog& box) {
                       // Cancel gives nothing, even though text was typed.
                       box.findChild<QLineEdit*>()->setText(QStringLiteral("KY"));
                       dialog_button(box, QDialogButtonBox::Cancel)->click();
                   },
                   std::nullopt},
        AnswerCase{"escape",
                   [](QInputDialog& box) {
                       // Escape rejects the box like Cancel does.
                       QTest::keyClicks(box.findChild<QLineEdit*>(), "12");
                       QTest::keyClick(box.findChild<QLineEdit*>(), Qt::Key_Escape);
                   },
                   std::nullopt},
        AnswerCase{"closed",
                   [](QInputDialog& box) {
                       // Closing the window also counts as a rejection, whatever the field holds.
                       box.findChild<QLineEdit*>()->setText(QStringLiteral("Y"));
                       box.close();
                   },
                   std::nullopt},
        AnswerCase{"empty",
                   [](QInputDialog& box) { dialog_button(box, QDialogButtonBox::Ok)->click(); },
                   U""},
        AnswerCase{"full_width",
                   [](QInputDialog& box) {
                       // Full-width letters, digits and the ideographic space come back unchanged.
                       box.findChild<QLineEdit*>()->setText(QStringLiteral("ｙ　１２"));
                       dialog_button(box, QDialogButtonBox::Ok)->click();
                   },
                   U"ｙ　１２"}),
    [](const auto& info) { return std::string(info.param.name); });

// A handler's prompt shows over the windows as they stand: the status line and the printed text
// of the handler so far.
TEST_F(DesktopTest, TheWindowsShowWhatTheHandlerDidBeforeThePromptAsks) {
    open_on("basic");
    app::Program& p = program();
    p.form1.status.set(U"コースデータを計算します。");
    // Clearing the surface first means the only printed run is the one checked below.
    screen::CLEAN(p.form1.surface);
    p.form1.surface.print({screen::Tab{5}, U"読み込み中"});
    QString status_during_prompt;
    bool printed_during_prompt = false;
    when_prompted([&](QInputDialog& box) {
        status_during_prompt = status_shown();
        MainWindow& main = desktop_->main_window();
        // grab() paints the window, so painted() lists what the surface drew while the prompt is
        // up.
        main.grab();
        for (const SurfaceView::PaintedRun& run : main.surface_view()->painted()) {
            printed_during_prompt =
                printed_during_prompt || run.text == QStringLiteral("読み込み中");
        }
        box.reject();
    });
    // The prompt is asked through the program's own prompt source, so the desktop's windows are
    // the ones being shown.
    EXPECT_EQ(p.prompts().ask(request()), std::nullopt);
    EXPECT_EQ(status_during_prompt, QStringLiteral("コースデータを計算します。"));
    EXPECT_TRUE(printed_during_prompt);
}

}  // namespace
}  // namespace turvane::gui::test
