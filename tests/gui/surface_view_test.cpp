// The painted text surface: each run at its column in half-width cells of the monospaced face
// (a full-width character two of them), in its palette colour and size; long output scrolls.
#include <gtest/gtest.h>

#include <QFontInfo>
#include <QFontMetricsF>
#include <QScrollBar>

#include "gui/qt_text.hpp"
#include "gui/stand_in_fonts.hpp"
#include "gui/surface_view.hpp"

namespace turvane::gui::test {
namespace {

using screen::Semi;
using screen::Tab;
using screen::TextSurface;
using screen::WindowId;

// Linear search of the runs recorded by the view's last paint for the one starting at the given
// line and column; it returns null when there is none, so every caller asserts before
// dereferencing.
const SurfaceView::PaintedRun* painted_at(const SurfaceView& view, int line, int column) {
    for (const SurfaceView::PaintedRun& run : view.painted()) {
        if (run.line == line && run.column == column) {
            return &run;
        }
    }
    return nullptr;
}

// Column arithmetic rests on these equalities: a half-width letter or half-width katakana advances
// exactly one cell of the 11.25-point face, and a full-width ideograph or symbol exactly two. The
// family checks pass only where the IPA fonts are installed.
TEST(SurfaceView, FullWidthCharactersTakeTwoColumnsOfTheMonospacedFace) {
    const double cell = column_width(11.25);
    const QFontMetricsF metrics(monospaced_font(11.25));
    EXPECT_GT(cell, 0.0);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("A")), cell);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("ｼ")), cell);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("馬")), 2 * cell);
    EXPECT_DOUBLE_EQ(metrics.horizontalAdvance(QStringLiteral("☆")), 2 * cell);
    EXPECT_EQ(QFontInfo(monospaced_font(11.25)).family(), QStringLiteral("IPAGothic"));
    EXPECT_EQ(QFontInfo(stand_in_font(screen::kProportionalMinchoFont, 8)).family(),
              QStringLiteral("IPAPMincho"));
    EXPECT_EQ(QFontInfo(stand_in_font(screen::kProportionalGothicFont, 8)).family(),
              QStringLiteral("IPAPGothic"));
}

TEST(SurfaceView, RunsStandAtTheirColumnsInTheirColoursAndSizes) {
    TextSurface surface(WindowId::Form1);
    surface.print({Tab{5}, U"馬名", Semi{}});
    surface.setForeColor(4);
    surface.print({U"ABC", Tab{20}, U"ｼﾊﾞ"});
    surface.setForeColor(1);
    surface.setFontSize(14);
    surface.print({Tab{3}, U"第11R"});

    SurfaceView view(surface);
    view.resize(800, 400);
    view.grab();

    const SurfaceView::PaintedRun* name = painted_at(view, 1, 5);
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->text, QStringLiteral("馬名"));
    EXPECT_DOUBLE_EQ(name->x, SurfaceView::kLeftMargin + 4 * column_width(11.25));
    EXPECT_EQ(name->colour, QColor(0, 0, 0));
    // After two full-width characters from column 5 the next text starts at column 9.
    const SurfaceView::PaintedRun* letters = painted_at(view, 1, 9);
    ASSERT_NE(letters, nullptr);
    EXPECT_EQ(letters->text, QStringLiteral("ABC"));
    EXPECT_DOUBLE_EQ(letters->x, SurfaceView::kLeftMargin + 8 * column_width(11.25));
    EXPECT_EQ(letters->colour, QColor(0x80, 0, 0));
    const SurfaceView::PaintedRun* kana = painted_at(view, 1, 20);
    ASSERT_NE(kana, nullptr);
    EXPECT_EQ(kana->text, QStringLiteral("ｼﾊﾞ"));

    const SurfaceView::PaintedRun* big = painted_at(view, 2, 3);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->colour, QColor(0, 0, 0x80));
    EXPECT_DOUBLE_EQ(big->font.pointSizeF(), 14.0);
    EXPECT_DOUBLE_EQ(big->x, SurfaceView::kLeftMargin + 2 * column_width(14));
    // The larger line is taller.
    EXPECT_GT(view.line_top(3) - view.line_top(2), view.line_top(2) - view.line_top(1));
}

TEST(SurfaceView, LinesUnderTheWindowsControlsAreNotShown) {
    TextSurface surface(WindowId::Form4);
    surface.print({U"under the buttons"});
    for (int i = 0; i < 6; ++i) {
        surface.print({});
    }
    surface.print({U"below them"});
    SurfaceView view(surface);
    view.resize(600, 300);
    view.set_hidden_top(static_cast<int>(view.line_top(8)));
    view.grab();
    ASSERT_EQ(view.painted().size(), 1u);
    EXPECT_EQ(view.painted().front().text, QStringLiteral("below them"));
    EXPECT_NEAR(view.painted().front().baseline, 0.0, 20.0);
}

TEST(SurfaceView, LongOutputScrollsToItsLatestLineAndBackAfterAClear) {
    TextSurface surface(WindowId::Form1);
    SurfaceView view(surface);
    view.resize(600, 200);
    for (int i = 1; i <= 200; ++i) {
        surface.print({Tab{2}, base::from_utf8(std::to_string(i))});
    }
    view.refresh();
    QScrollBar* bar = view.verticalScrollBar();
    EXPECT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    view.grab();
    ASSERT_FALSE(view.painted().empty());
    EXPECT_EQ(view.painted().back().text, QStringLiteral("200"));
    EXPECT_GT(view.painted().front().line, 150);

    surface.clear();
    surface.print({U"top"});
    view.refresh();
    EXPECT_EQ(bar->maximum(), 0);
    view.grab();
    ASSERT_EQ(view.painted().size(), 1u);
    EXPECT_EQ(view.painted().front().line, 1);
}

// No refresh is called here: text printed after the view was built shows at the next grab, and
// after a clear nothing is painted. Form3 text comes out at 9.75 points.
TEST(SurfaceView, APaintShowsTheModelAsItIsNow) {
    TextSurface surface(WindowId::Form3);
    SurfaceView view(surface);
    view.resize(400, 200);
    surface.print({U"0912.05KY"});
    view.grab();
    ASSERT_EQ(view.painted().size(), 1u);
    EXPECT_EQ(view.painted().front().font.pointSizeF(), 9.75);
    surface.clear();
    view.grab();
    EXPECT_TRUE(view.painted().empty());
}

}  // namespace
}  // namespace turvane::gui::test
