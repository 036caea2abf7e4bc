// Qt's own dialogs speak Japanese once the translations are installed: the standard buttons of
// every message box and the file dialog's texts.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QPushButton>

#include "gui/japanese_translations.hpp"

namespace turvane::gui::test {
namespace {

TEST(JapaneseTranslations, QtsOwnButtonsAndFileDialogSpeakJapanese) {
    ASSERT_TRUE(install_japanese_translations(*QCoreApplication::instance()))
        << "Qt's translations are missing: scripts/setup installs qt6-translations-l10n";
    QDialogButtonBox buttons(QDialogButtonBox::Save | QDialogButtonBox::Cancel);
    EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("キャンセル"));
    EXPECT_EQ(buttons.button(QDialogButtonBox::Save)->text(), QStringLiteral("保存"));
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
}

}  // namespace
}  // namespace turvane::gui::test
