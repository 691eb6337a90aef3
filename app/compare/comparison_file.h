#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <string>
#include <vector>

class QMenu;
class QWidget;

namespace tariff {

class ComparisonDocument;
class WindowSettings;

// The file side of the comparison window, over its ComparisonDocument (which
// knows the file, whether it may only be saved under another name, and the
// recovery copy's tariffs): opening, adding and saving through the file
// dialogs; the recent files; and the recovery copies of comparisons whose
// session was ended from outside with changes unsaved, which it makes,
// offers and removes. Errors are thrown as Error naming the file; the window
// shows them.
class ComparisonFile : public QObject {
    Q_OBJECT

public:
    ComparisonFile(QWidget* window, WindowSettings& settings, ComparisonDocument& document);

    // Empty for a new comparison.
    QString path() const;
    // The file's name without its folder, or "новое сравнение".
    QString displayName() const;
    // The folder the file dialogs open in.
    QString folder() const;
    QMenu* recentMenu() const { return m_recentMenu; }

    // A recent file that is gone: says so, and takes it out of the list when
    // the user wants that.
    void offerToForget(const QString& path);

    // Asks for an existing file; empty when cancelled.
    QString askForFile(const QString& caption) const;

    // Opens the file as the comparison (ComparisonDocument::open) and offers
    // it among the recent files; returns the notices to show.
    std::vector<std::string> open(const QString& path);
    // Adds the file's tariffs to the comparison; returns the notices.
    std::vector<std::string> addFrom(const QString& path);
    // What the reader mended or guessed in the file, under the file's name,
    // one notice a line; "" for nothing.
    static QString noticeText(const QString& path, const std::vector<std::string>& notices);

    // Ctrl+S: into the file, or by saveAs for a new comparison and for a file
    // that may only be saved under another name. false when cancelled.
    bool save();
    // Asks for the file, offering "NAME (сравнение).ini" beside a file that
    // may only be saved under another name (among the user's documents for a
    // settings file). The document refuses the calculator's and this
    // program's settings files and such a file itself, however spelled,
    // before the question whether to replace a file.
    bool saveAs();

    // Writes the comparison to its recovery copy (made the first time in
    // WindowSettings::recoveryFolder()), with the file it belongs to. The
    // copy stays until the comparison is saved or dropped.
    void keepForRecovery();
    // Offers the copies earlier sessions left, one at a time: restore one,
    // remove it (asked once more; then on to the next) or decide later. The
    // copy to restore, or "".
    QString chooseRecoveryCopy();
    // Reads a copy as the comparison, which gets the file it belonged to and
    // keeps the copy.
    void restore(const QString& copy);
    void removeRecoveryCopy(const QString& copy);
    // The comparison has been dropped unsaved or saved: its recovery copy
    // goes.
    void dropRecoveryCopy();

signals:
    // A recent file was chosen from the menu.
    void recentFileChosen(const QString& path);

private:
    enum class RecoveryChoice { restore, remove, later };

    void saveTo(const QString& path);
    RecoveryChoice askAboutRecoveryCopy(const QString& copy);
    bool mayRemoveRecoveryCopy(const QString& copy);
    QStringList recoveryCopies() const;
    // The name of the comparison a copy holds, as displayName() gave it.
    QString recoveredName(const QString& copy) const;
    QString claimRecoveryCopy() const;
    void rememberFile(const QString& path);
    void updateRecentMenu();
    void syncSettings();

    QWidget* m_window;
    WindowSettings& m_settings;
    ComparisonDocument& m_document;
    QMenu* m_recentMenu;
};

} // namespace tariff
