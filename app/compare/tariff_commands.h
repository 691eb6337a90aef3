#pragma once

#include <QObject>
#include <QString>

#include <cstddef>

namespace tariff {

class ComparisonDocument;
class ComparisonHistory;
class ComparisonPanes;

// The commands on the comparison's tariffs, each one step of the undo
// history: add, duplicate, remove, rename, move (by keys, the menu or a
// drag in the list), the edits typed into the editor, undo and redo. The
// current tariff is the list's. What a command changed is told, for the
// window to show.
class TariffCommands : public QObject {
    Q_OBJECT

public:
    TariffCommands(ComparisonDocument& document, ComparisonHistory& history, ComparisonPanes& panes,
                   char decimalSeparator, QObject* parent);

    // The list's current row as the document's index, -1 for none.
    int currentIndex() const;
    // The same as the history records it (ComparisonDocument::kNone: none).
    std::size_t currentTariff() const;

    // A tariff from the calculator's, or the starter one; its name selected.
    void add();
    void duplicate();
    void remove();
    void rename();
    void move(int by);
    // The list's rows were dragged from one place to another.
    void applyDrag(int from, int to);
    void applyName(const QString& name);
    void applyValues();
    void applyTerms();
    // A name being typed is taken first, so undo undoes it.
    void undo();
    void redo();
    // The name in the editor taken, when there is a current tariff.
    void takeTypedName();

signals:
    // The document changed: it is to be shown with the tariff at current
    // (ComparisonDocument::kNone: none) as the current one.
    void changed(std::size_t current);
    // Only the tariff at index changed (its name or values).
    void tariffEdited(std::size_t index);
    // The same for its call terms.
    void termsEdited(std::size_t index);

private:
    ComparisonDocument& m_document;
    ComparisonHistory& m_history;
    ComparisonPanes& m_panes;
    char m_decimalSeparator;
};

} // namespace tariff
