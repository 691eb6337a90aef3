#pragma once

#include "core/tariff/named_tariff.h"

#include <QObject>
#include <QString>
#include <QUndoStack>

class QWidget;

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace tariff {

class ComparisonDocument;

// The comparison's undo history. Each step holds the tariffs and the current
// tariff before and after a change, so undo and redo put back exactly what
// was; a step shares its tariffs before with the step ahead of it. Typing in
// one field of one tariff is one step. The document is modified exactly
// when the history is away from where the comparison was opened or saved.
class ComparisonHistory : public QObject {
    Q_OBJECT

public:
    using Tariffs = std::shared_ptr<const std::vector<NamedTariff>>;

    ComparisonHistory(ComparisonDocument& document, QObject* parent);

    QUndoStack& stack() { return m_stack; }

    // A change the document has just made, as one step named text: current
    // tariffs (ComparisonDocument::kNone: none) before and after it. A step
    // of the same field right after one merges with it ("" never does).
    void record(const QString& text, std::size_t currentBefore, std::size_t currentAfter,
                const std::string& field = {});
    // A new document (new, opened, restored): no steps; modified tells
    // whether it starts unsaved (a restored copy).
    void reset(bool modified);
    // The comparison was saved as it is now.
    void markSaved();
    void undo();
    void redo();
    // Ctrl+Z, Ctrl+Shift+Z and Ctrl+Y in the field go to the comparison's
    // undo and redo: the field's own undo would change the text behind the
    // history.
    void takeUndoKeys(QWidget* field);

    // The field an edit of one tariff's values changed ("" for none), for
    // record(): the tariff's place and the first field that differs.
    static std::string editedField(std::size_t index, const TariffParameters& before,
                                   const TariffParameters& after);
    // The same for its call terms.
    static std::string editedField(std::size_t index, const CallTerms& before,
                                   const CallTerms& after);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // Undo or redo has put tariffs back; current is the tariff to show.
    void restored(std::size_t current);

private:
    friend class ComparisonStep;
    // Called by a step's undo or redo.
    void put(const Tariffs& tariffs, std::size_t current);
    void afterMove();

    ComparisonDocument& m_document;
    QUndoStack m_stack;
    Tariffs m_tariffs; // the document's tariffs as the last step left them
    std::size_t m_current = 0;
};

} // namespace tariff
