// The README's first race done on the desktop program as a new user does it: the demo folder,
// 開催データ↑, 馬データ↑ with the course data computation answered as the README says, race 11,
// R. The table the main screen shows must be the one `turvane-cli import` then `analyse` prints
// (examples/first_race.table): the two front ends agree on the same imports.
#include <fstream>
#include <sstream>

#include "desktop_fixture.hpp"
#include "support/test_paths.hpp"

namespace turvane::gui::test {
namespace {

std::string file_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class FirstRaceOnTheDesktop : public DesktopTest {
  protected:
    void type_into(const char32_t* name, const char* text) {
        QLineEdit* edit = box(name);
        QTest::mouseClick(edit, Qt::LeftButton);
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Backspace);
        QTest::keyClicks(edit, text);
    }

    // The table as shown, in the lines `turvane-cli analyse` prints.
    std::string shown_table() {
        MainWindow& main = desktop_->main_window();
        QString text = main.title_label()->text() + u'\n' + main.header_label()->text() + u'\n';
        for (int i = 0; i < app::kResultRows; ++i) {
            if (main.narrow_cell(i)->isVisible()) {
                text += main.narrow_cell(i)->text() + QStringLiteral(" | ") +
                        main.wide_cell(i)->text() + u'\n';
            }
        }
        return text.toStdString();
    }
};

TEST_F(FirstRaceOnTheDesktop, ShowsTheTableTheCommandLinePrints) {
    const char* demo = std::getenv("TURVANE_DEMO_FOLDER");
    ASSERT_NE(demo, nullptr) << "run by CTest, after the demo folder is made";
    std::filesystem::copy(demo, folder_.path(), std::filesystem::copy_options::recursive);
    clock_ = base::FixedClock({2025, 7, 5});
    open();

    type_into(U"Text1", "2507.05");
    QTest::keyClicks(QApplication::focusWidget(), "fk");
    QTest::mouseClick(button(U"DEN_LOAD"), Qt::LeftButton);

    // The day mode for the day's courses, computed, not shown, merged; the recomputation follows.
    {
        PromptAnswerer answers({type_and_ok(QStringLiteral("D")), type_and_ok(QString()),
                                type_and_ok(QStringLiteral("Y")), type_and_ok(QStringLiteral("N")),
                                type_and_ok(QStringLiteral("Y"))});
        QTest::mouseClick(button(U"K_UMALOAD"), Qt::LeftButton);
        EXPECT_EQ(answers.answered(), 5u);
    }
    EXPECT_TRUE(status_shown().startsWith(QStringLiteral("馬データベースを更新しました。")))
        << status_shown().toStdString();

    type_into(U"Text4", "11");
    std::string table;
    PromptAnswerer menu({[&](QInputDialog& box) {
        table = shown_table();
        cancel()(box);
    }});
    QTest::mouseClick(button(U"KEIBAPLAY"), Qt::LeftButton);
    ASSERT_EQ(menu.answered(), 1u);
    EXPECT_EQ(table, file_text(test_support::examples_folder() / "first_race.table"));
}

}  // namespace
}  // namespace turvane::gui::test
