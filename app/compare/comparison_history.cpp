#include "app/compare/comparison_history.h"

#include "core/document/comparison_document.h"
#include "core/tariff/tariff_terms.h"

#include <QKeyEvent>
#include <QUndoCommand>
#include <QWidget>

#include <utility>

namespace tariff {

namespace {

// Steps deep enough for an afternoon's work, bounded in memory with
// thousands of tariffs.
constexpr int kUndoLimit = 100;

constexpr int kFieldStep = 1;

// Whether two lists hold the same tariffs, term for term.
bool sameTariffs(const std::vector<NamedTariff>& a, const std::vector<NamedTariff>& b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].name != b[i].name ||
            !ComparisonHistory::editedField(i, a[i].params, b[i].params).empty() ||
            !(a[i].terms == b[i].terms))
            return false;
    return true;
}

} // namespace

class ComparisonStep : public QUndoCommand {
public:
    ComparisonStep(ComparisonHistory& history, const QString& text,
                   ComparisonHistory::Tariffs before, std::size_t currentBefore,
                   ComparisonHistory::Tariffs after, std::size_t currentAfter, std::string field)
        : QUndoCommand(text), m_history(history), m_before(std::move(before)),
          m_after(std::move(after)), m_currentBefore(currentBefore), m_currentAfter(currentAfter),
          m_field(std::move(field)) {}

    int id() const override { return m_field.empty() ? -1 : kFieldStep; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const ComparisonStep*>(other);
        if (next->m_field != m_field || next->m_before != m_after)
            return false;
        m_after = next->m_after;
        m_currentAfter = next->m_currentAfter;
        // Typed and taken back (Escape): no step is left.
        setObsolete(sameTariffs(*m_before, *m_after));
        return true;
    }

    void undo() override { m_history.put(m_before, m_currentBefore); }

    void redo() override {
        // Pushed after the document made the change itself.
        if (!m_done) {
            m_done = true;
            return;
        }
        m_history.put(m_after, m_currentAfter);
    }

private:
    ComparisonHistory& m_history;
    ComparisonHistory::Tariffs m_before;
    ComparisonHistory::Tariffs m_after;
    std::size_t m_currentBefore;
    std::size_t m_currentAfter;
    std::string m_field;
    bool m_done = false;
};

ComparisonHistory::ComparisonHistory(ComparisonDocument& document, QObject* parent)
    : QObject(parent), m_document(document) {
    m_stack.setUndoLimit(kUndoLimit);
    m_tariffs = std::make_shared<const std::vector<NamedTariff>>(m_document.tariffs());
}

void ComparisonHistory::record(const QString& text, std::size_t currentBefore,
                               std::size_t currentAfter, const std::string& field) {
    auto after = std::make_shared<const std::vector<NamedTariff>>(m_document.tariffs());
    Tariffs before = std::exchange(m_tariffs, after);
    m_stack.push(new ComparisonStep(*this, text, std::move(before), currentBefore, std::move(after),
                                    currentAfter, field));
    // A step taken back by the edit that made it leaves the comparison as
    // it was saved, when it was.
    if (m_stack.isClean())
        m_document.setModified(false);
}

void ComparisonHistory::reset(bool modified) {
    m_stack.clear();
    if (modified)
        m_stack.resetClean();
    m_tariffs = std::make_shared<const std::vector<NamedTariff>>(m_document.tariffs());
    m_document.setModified(modified);
}

void ComparisonHistory::markSaved() {
    m_stack.setClean();
}

void ComparisonHistory::put(const Tariffs& tariffs, std::size_t current) {
    m_document.setTariffs(*tariffs);
    m_tariffs = tariffs;
    m_current = current;
}

void ComparisonHistory::undo() {
    if (!m_stack.canUndo())
        return;
    m_stack.undo();
    afterMove();
}

void ComparisonHistory::redo() {
    if (!m_stack.canRedo())
        return;
    m_stack.redo();
    afterMove();
}

void ComparisonHistory::afterMove() {
    m_document.setModified(!m_stack.isClean());
    emit restored(m_current);
}

void ComparisonHistory::takeUndoKeys(QWidget* field) {
    field->installEventFilter(this);
}

bool ComparisonHistory::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Undo) || key->matches(QKeySequence::Redo) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL | Qt::SHIFT, Qt::Key_Z) ||
            key->keyCombination() == QKeyCombination(Qt::CTRL, Qt::Key_Y)) {
            // Not taken by the field: the window's shortcut runs.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

std::string ComparisonHistory::editedField(std::size_t index, const TariffParameters& before,
                                           const TariffParameters& after) {
    for (const TariffTerm& term : inputTerms())
        if (term.valueIn(before) != term.valueIn(after))
            return std::to_string(index) + ':' + std::string(term.name);
    return {};
}

std::string ComparisonHistory::editedField(std::size_t index, const CallTerms& before,
                                           const CallTerms& after) {
    for (const TariffTerm& term : otherTerms())
        if (term.valueIn(before) != term.valueIn(after) ||
            term.prefixesIn(before) != term.prefixesIn(after))
            return std::to_string(index) + ':' + std::string(term.name);
    return {};
}

} // namespace tariff
