#pragma once

#include <QString>

class QCoreApplication;

namespace tariff {

// The folder Qt's own translations are installed in (Debian's
// qt6-translations-l10n puts them there).
QString qtTranslationsFolder();

// Qt's own texts (the standard buttons, the file dialogs, the context menus
// of text fields) in Russian like the rest of the windows: installs Qt's
// Russian translation, qtbase_ru.qm, from the folder. Returns whether it was
// there and installed; without it nothing changes and Qt's texts stay
// English. The program's own texts are not translated: they are Russian
// already, and the error texts are exact.
bool installQtRussian(QCoreApplication& application,
                      const QString& folder = qtTranslationsFolder());

} // namespace tariff
