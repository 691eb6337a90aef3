#pragma once

#include "compare/compared_tariff.h"
#include "compare/tariff_file.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <span>
#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace tariff {

class WindowSettings;

// The file under the comparison window's comparison: which file it is, and
// whether that file holds more than the comparison (the calculator's
// settings, other sections or keys, lines that are not INI), which saving
// over it would lose, so that it is saved only under another name; opening,
// adding and saving through the file dialogs; the recent files; and the
// recovery copy of a comparison whose session was ended from outside with
// changes unsaved. Errors are thrown as Error naming the file; the window
// shows them.
class ComparisonFile : public QObject {
    Q_OBJECT

public:
    ComparisonFile(QWidget* window, WindowSettings& settings, char decimalSeparator);

    // Empty for a new comparison.
    const QString& path() const { return m_path; }
    // The file's name without its folder, or "новое сравнение".
    QString displayName() const;
    // The folder the file dialogs open in.
    QString folder() const;
    QMenu* recentMenu() const { return m_recentMenu; }

    // Asks for an existing file; empty when cancelled.
    QString askForFile(const QString& caption) const;

    // Reads the file of a comparison being opened, which becomes the
    // comparison's file. The notices end with one saying that it can only be
    // saved under another name when it holds more than tariffs (or is a
    // settings file).
    TariffFileContents open(const QString& path);
    // Reads a file whose tariffs are added; a file without tariffs is an
    // error too.
    TariffFileContents readTariffs(const QString& path) const;
    // Shows what the reader mended or guessed in the file, if anything.
    void showNotices(const QString& path, const std::vector<std::string>& notices) const;
    // A new comparison: no file.
    void clear();

    // Ctrl+S: into the file, or by saveAs for a new comparison and for a file
    // that may only be saved under another name. false when cancelled.
    bool save(std::span<const NamedTariff> tariffs);
    // Asks for the file, offering "NAME (сравнение).ini" beside a file that
    // may only be saved under another name. Refuses the calculator's and
    // this program's settings files and such a file itself, however spelled.
    bool saveAs(std::span<const NamedTariff> tariffs);

    // Writes the tariffs to the comparison's recovery copy (made the first
    // time in WindowSettings::recoveryFolder()), with the file they belong
    // to. The copy stays until the comparison is saved or dropped.
    void keepForRecovery(std::span<const NamedTariff> tariffs);
    // Offers the copies earlier sessions left, one at a time: restore one,
    // remove it (and go on to the next) or decide later. The copy to
    // restore, or "".
    QString chooseRecoveryCopy();
    // Reads a copy as the comparison, which gets the file it belonged to and
    // keeps the copy.
    std::vector<NamedTariff> restore(const QString& copy);
    void removeRecoveryCopy(const QString& copy);
    // The comparison has been dropped unsaved: its recovery copy goes.
    void dropRecoveryCopy();

signals:
    // A recent file was chosen from the menu.
    void recentFileChosen(const QString& path);

private:
    void saveTo(const QString& path, std::span<const NamedTariff> tariffs);
    QString proposedName() const;
    QStringList recoveryCopies() const;
    // The name of the comparison a copy holds, as displayName() gave it.
    QString recoveredName(const QString& copy) const;
    QString claimRecoveryCopy() const;
    void rememberFile(const QString& path);
    void updateRecentMenu();

    QWidget* m_window;
    WindowSettings& m_settings;
    char m_decimalSeparator;
    QString m_path;
    bool m_saveAsOnly = false;
    QString m_recoveryCopy; // the copy this comparison is kept in, if any
    QMenu* m_recentMenu;
};

} // namespace tariff
