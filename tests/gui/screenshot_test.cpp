// Screenshots of the main screen and the management window, and the check that their Japanese
// texts are drawn with a face that has the glyphs (no empty boxes in place of characters).
#include <QAbstractButton>
#include <QCheckBox>
#include <QFontInfo>
#include <QImage>
#include <QRawFont>

#include "desktop_fixture.hpp"
#include "gui/surface_view.hpp"
#include "screen/window_clean.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

using screen::Tab;
using screen::WindowId;

// Characters of the text that the font's own glyphs do not cover.
QString missing_glyphs(const QFont& font, const QString& text) {
    // QRawFont::fromFont gives the one face actually loaded, and supportsCharacter checks only
    // that face's glyphs with no fallback. A character another font would draw still counts as
    // missing. Spaces and control codes are skipped.
    const QRawFont raw = QRawFont::fromFont(font);
    QString missing;
    for (const uint code : text.toUcs4()) {
        if (code > U' ' && !raw.supportsCharacter(code)) {
            // Each code point is appended alone, so the result lists exactly the uncovered
            // characters.
            missing += QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1);
        }
    }
    return missing;
}

// One shown text with the font it is drawn in; where is the widget's object name, or "surface",
// used only in failure messages.
struct ShownText {
    QString text;
    QFont font;
    QString where;
};

// The texts a window's widgets show, with the face each is drawn in.
std::vector<ShownText> shown_texts(QWidget& window) {
    std::vector<ShownText> texts;
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        // Hidden widgets draw nothing, so their texts are not checked.
        if (!widget->isVisible()) {
            continue;
        }
        QString text;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            text = label->text();
        } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
            text = button->text();
        } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
            text = edit->text();
        }
        // An "&" is taken out before checking, so access-key markers are not counted as drawn
        // characters.
        text.remove(QLatin1Char('&'));
        if (!text.isEmpty()) {
            texts.push_back({text, widget->font(), widget->objectName()});
        }
    }
    // Text painted on a model window's surface does not belong to any child widget. It is taken
    // from the surface view's record of painted runs.
    if (auto* model_window = qobject_cast<ModelWindow*>(&window)) {
        if (SurfaceView* surface = model_window->surface_view()) {
            for (const SurfaceView::PaintedRun& run : surface->painted()) {
                texts.push_back({run.text, run.font, QStringLiteral("surface")});
            }
        }
    }
    return texts;
}

void expect_japanese_glyphs(QWidget& window) {
    int japanese = 0;
    for (const ShownText& shown : shown_texts(window)) {
        const QString family = QFontInfo(shown.font).family();
        EXPECT_TRUE(family.startsWith(QLatin1String("IPA")))
            << shown.where.toStdString() << " drawn in " << family.toStdString();
        EXPECT_EQ(missing_glyphs(shown.font, shown.text), QString())
            << shown.where.toStdString() << ": " << shown.text.toStdString();
        for (const QChar c : shown.text) {
            // Code points from U+3000 up cover the CJK punctuation, kana, kanji and full-width
            // forms. Requiring more than 20 makes sure Japanese text was actually found and
            // checked, not just an empty window.
            japanese += c.unicode() >= 0x3000 ? 1 : 0;
        }
    }
    EXPECT_GT(japanese, 20);
}

void save_screenshot(QWidget& window, const char* name) {
    // Scroll bars come and go on queued events.
    QCoreApplication::processEvents();
    const QImage image = window.grab().toImage();
    ASSERT_FALSE(image.isNull());
    const QString path = QString::fromStdString(test_support::test_output_folder().string() + "/") +
                         QLatin1String(name);
    ASSERT_TRUE(image.save(path)) << path.toStdString();
}

// What a race analysis leaves on the main screen, put into the models directly: the title, the
// header and rows of the table, and a few printed lines in colour.
void fill_like_an_analysis(app::Form1& form) {
    form.title_line =
        U"    第11R　　(G1)  有馬記念   *2500M (内A)       馬場状態 =2    展開指数 =-3";
    form.header_line =
        U"(順位)(馬   名)        (馬番)(騎手)(重量)(近走)(脚   質) (3F)(推定タイム)"
        U"(類距離)(コース)(芝最高)(重馬場)(注)";
    form.table_labels_visible = true;
    const char32_t* names[] = {U"ドリームジャーニー", U"ブエナビスタ",   U"エアシェイディ",
                               U"マツリダゴッホ",     U"フォゲッタブル", U"ミヤビランベリ"};
    for (int i = 0; i < 6; ++i) {
        app::ResultRow& row = form.rows[static_cast<std::size_t>(i)];
        // The narrow cell holds the rank and horse name; the wide cell holds the remaining
        // columns, including "↑" and "☆", which the glyph check also covers.
        row.narrow = U" " + base::from_utf8(std::to_string(i + 1)) + U"   " + names[i];
        row.wide = U"  " + base::from_utf8(std::to_string(i + 3)) +
                   U"   池添   57.0  2↑    12  -3     1   2分30秒5   98.7  101.2   99.9   97.0 ☆";
        row.visible = true;
    }
}

// A horse's record printed on the main screen below its controls, in colour.
void print_like_a_record(app::Form1& form) {
    // Clearing first leaves only these lines on the surface. The foreground is set back to 0 after
    // each coloured line, so the plain lines stay uncoloured.
    screen::CLEAN(form.surface);
    form.surface.setForeColor(1);
    form.surface.print({Tab{3}, U"ドリームジャーニー", Tab{24}, U"牡", Tab{28},
                        U"父 ステイゴールド", Tab{50}, U"母父 メジロマックイーン"});
    form.surface.setForeColor(0);
    form.surface.print({Tab{3}, U"日付", Tab{12}, U"場", Tab{16}, U"距離", Tab{24}, U"着", Tab{30},
                        U"タイム", Tab{40}, U"指数"});
    const char32_t* runs[] = {U"0912.27", U"0911.01", U"0910.11", U"0906.28"};
    for (int i = 0; i < 4; ++i) {
        form.surface.print({Tab{3}, runs[i], Tab{12}, U"NA", Tab{16}, U"*25", Tab{24},
                            base::from_utf8(std::to_string(i + 1)), Tab{30}, U"2.30.0", Tab{40},
                            1012.5f - 10.0f * static_cast<float>(i)});
    }
    form.surface.setForeColor(4);
    form.surface.print({Tab{3}, U"※ 注目馬ノート ☆ 0912.27 有馬記念 ｼﾊﾞ 良"});
    form.surface.setForeColor(0);
}

TEST_F(DesktopTest, ScreenshotsOfTheMainScreenAndTheManagementWindow) {
    open_on("basic");
    QTest::mouseClick(box(U"Text2"), Qt::LeftButton);
    QTest::keyClicks(box(U"Text2"), "NA");
    fill_like_an_analysis(program().form1);
    // The models were changed directly, so render() is needed for the widgets to show them before
    // the grab.
    desktop_->render();
    MainWindow& main = desktop_->main_window();
    save_screenshot(main, "Form1.png");
    expect_japanese_glyphs(main);

    // Hiding the table labels and rows leaves the printed record as the main content of the second
    // screenshot.
    program().form1.table_labels_visible = false;
    for (app::ResultRow& row : program().form1.rows) {
        row.visible = false;
    }
    print_like_a_record(program().form1);
    desktop_->render();
    save_screenshot(main, "Form1_record.png");
    expect_japanese_glyphs(main);

    QTest::mouseClick(button(U"DB管理"), Qt::LeftButton);
    ManagementWindow& management = desktop_->management_window();
    // The management window's surface gets two printed lines, so its screenshot and glyph check
    // include surface text.
    screen::TOPSPACE(program().form4.surface);
    program().form4.surface.print({Tab{5}, U"コースデータを計算します。"});
    program().form4.surface.print({Tab{5}, U"0912.05KY  *****"});
    desktop_->render();
    save_screenshot(management, "Form4.png");
    expect_japanese_glyphs(management);
}

TEST_F(DesktopTest, ScreenshotsOfTheSmallerWindows) {
    open_on("basic");
    QTest::mouseClick(button(U"特記メモ"), Qt::LeftButton);
    save_screenshot(desktop_->notebook_window(), "Form2.png");
    expect_japanese_glyphs(desktop_->notebook_window());

    app::Program& p = program();
    // The progress and reference windows are shown by setting their models' visible flags, and
    // filled by printing. The empty print calls add blank lines before the text.
    p.form3.visible = true;
    p.form3.surface.print({});
    p.form3.surface.print({Tab{3}, U"0912.05KY", Tab{14}, U"**********"});
    p.form7.visible = true;
    p.form7.caption = U"参考レース実績";
    p.form7.surface.print({});
    p.form7.surface.print({});
    p.form7.surface.print({Tab{10}, U"< 当レース出走馬が２頭以上出走した最近の特別レースの実績 >"});
    desktop_->render();
    // Both windows are saved as screenshots, but only the reference window goes through the glyph
    // check.
    save_screenshot(desktop_->progress_window(), "Form3.png");
    save_screenshot(desktop_->reference_window(), "Form7.png");
    expect_japanese_glyphs(desktop_->reference_window());
    EXPECT_EQ(desktop_->reference_window().windowTitle(), QStringLiteral("参考レース実績"));
}

}  // namespace
}  // namespace turvane::gui::test
