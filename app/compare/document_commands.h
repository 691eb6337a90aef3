#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <cstddef>
#include <string>
#include <vector>

class QWidget;

namespace tariff {

class ComparisonDocument;
class ComparisonFile;
class ComparisonHistory;
class TariffCommands;

// The commands on the comparison as a whole: a new one, open, add the
// tariffs of a file, save, restore what an ended session kept. Unsaved
// changes are never dropped without asking; errors are thrown as Error
// naming the file, but for save and the recovery, which show their own.
class DocumentCommands : public QObject {
    Q_OBJECT

public:
    DocumentCommands(QWidget& window, ComparisonDocument& document, ComparisonFile& file,
                     ComparisonHistory& history, const TariffCommands& tariffs);

    // With unsaved changes asks whether to save them: true when saved or to
    // be dropped (their recovery copy goes then), false when cancelled.
    bool mayDiscard();
    void newComparison();
    // Asks for the file, after mayDiscard().
    void open();
    // The file as the comparison, without asking.
    void openFile(const QString& path);
    // A recent file chosen, after mayDiscard(); one that is gone is offered
    // to be taken out of the list.
    void openRecent(const QString& path);
    // Asks for the file.
    void add();
    void addFromFile(const QString& path);
    // The first as the comparison, the others' tariffs added; errors go to
    // the error display.
    void openFiles(const QStringList& paths);
    // Ctrl+S (into the file, or asking for one when it must) or Save As;
    // false when cancelled or refused.
    bool save(bool as);
    void offerRecovery();
    // Unsaved changes, if any, written to the recovery copy; false when that
    // failed (the error shown).
    bool keepForRecovery();

signals:
    // The tariffs changed: they are to be shown with the tariff at current
    // (ComparisonDocument::kNone: none) as the current one.
    void changed(std::size_t current);
    // Another file or the same one saved: the title and the modified mark.
    void fileChanged();
    // What the reader mended or guessed in a file opened or added, to be
    // shown without stopping the work.
    void noticed(const QString& text);

private:
    // The document has been replaced (new, opened, restored).
    void showReplaced();
    void tellNotices(const QString& path, const std::vector<std::string>& notices);

    QWidget& m_window;
    ComparisonDocument& m_document;
    ComparisonFile& m_file;
    ComparisonHistory& m_history;
    const TariffCommands& m_tariffs;
};

} // namespace tariff
