// Qt's own texts in Japanese: the file dialogs, the standard buttons and the context menus of
// Qt, from the translations the system installs (Debian qt6-translations-l10n), so that no
// dialog of the program shows "Look in" or "Cancel".
#pragma once

class QCoreApplication;

namespace turvane::gui {

// Installs Qt's Japanese translations into the application; false when they are not installed
// (Qt's texts then stay English, and the program works all the same).
bool install_japanese_translations(QCoreApplication& application);

}  // namespace turvane::gui
