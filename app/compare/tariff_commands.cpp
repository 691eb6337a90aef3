#include "app/compare/tariff_commands.h"

#include "app/compare/calculator_tariff.h"
#include "app/compare/comparison_history.h"
#include "app/compare/comparison_panes.h"
#include "app/compare/step_names.h"
#include "app/compare/tariff_editor.h"
#include "core/document/comparison_document.h"
#include "gui/qt_text.h"

#include <QLineEdit>

#include <string>
#include <string_view>

namespace tariff {

namespace {

// The field an edit's step is of: "OutDay" of "2:OutDay".
std::string_view fieldOf(const std::string& step) {
    const std::size_t colon = step.find(':');
    return colon == std::string::npos ? std::string_view()
                                      : std::string_view(step).substr(colon + 1);
}

int listRow(std::size_t index) {
    return index == ComparisonDocument::kNone ? -1 : static_cast<int>(index);
}

} // namespace

TariffCommands::TariffCommands(ComparisonDocument& document, ComparisonHistory& history,
                               ComparisonPanes& panes, char decimalSeparator, QObject* parent)
    : QObject(parent), m_document(document), m_history(history), m_panes(panes),
      m_decimalSeparator(decimalSeparator) {}

int TariffCommands::currentIndex() const {
    return m_panes.currentRow(m_document.tariffs().size());
}

std::size_t TariffCommands::currentTariff() const {
    const int index = currentIndex();
    return index < 0 ? ComparisonDocument::kNone : static_cast<std::size_t>(index);
}

void TariffCommands::add() {
    const std::size_t before = currentTariff();
    // A newcomer's first tariff is the calculator's, or one that has a line.
    const std::size_t added = m_document.addTariff(calculatorTariff(m_decimalSeparator));
    m_history.record(QString::fromUtf8(stepName::kAddTariff), before, added);
    emit changed(added);
    rename();
}

void TariffCommands::duplicate() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const std::size_t copy = m_document.duplicate(static_cast<std::size_t>(index));
    m_history.record(QString::fromUtf8(stepName::kDuplicateTariff), static_cast<std::size_t>(index),
                     copy);
    emit changed(copy);
}

void TariffCommands::remove() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const std::size_t next = m_document.remove(static_cast<std::size_t>(index));
    m_history.record(QString::fromUtf8(stepName::kRemoveTariff), static_cast<std::size_t>(index),
                     next);
    emit changed(next);
}

void TariffCommands::rename() {
    m_panes.focusName();
}

void TariffCommands::move(int by) {
    const int index = currentIndex();
    if (index < 0)
        return;
    const std::size_t moved = m_document.move(static_cast<std::size_t>(index), by);
    if (listRow(moved) == index)
        return;
    m_history.record(QString::fromUtf8(stepName::kMoveTariff), static_cast<std::size_t>(index),
                     moved);
    emit changed(moved);
}

void TariffCommands::applyDrag(int from, int to) {
    if (from < 0 || from >= static_cast<int>(m_document.tariffs().size()))
        return;
    const auto at = static_cast<std::size_t>(from);
    const std::size_t moved = m_document.move(at, to - from);
    if (moved != at)
        m_history.record(QString::fromUtf8(stepName::kMoveTariff), at, moved);
    // The list shows the document again, moved or not.
    emit changed(moved);
}

void TariffCommands::undo() {
    const TariffEditor* editor = m_panes.editor();
    if (editor != nullptr && editor->nameEdit()->hasFocus() && currentIndex() >= 0)
        applyName(editor->name());
    m_history.undo();
}

void TariffCommands::redo() {
    m_history.redo();
}

void TariffCommands::takeTypedName() {
    if (m_panes.editor() != nullptr && currentIndex() >= 0)
        applyName(m_panes.editor()->name());
}

void TariffCommands::applyName(const QString& name) {
    const int index = currentIndex();
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    const std::string before = m_document.tariffs()[at].name;
    const QString unique = qtText(m_document.rename(at, name.toStdString()));
    if (unique != name)
        m_panes.editor()->nameEdit()->setText(unique);
    if (m_document.tariffs()[at].name == before)
        return;
    m_history.record(QString::fromUtf8(stepName::kRenameTariff), at, at);
    emit tariffEdited(at);
}

void TariffCommands::applyValues() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    const TariffParameters before = m_document.tariffs()[at].params;
    if (!m_document.setValues(at, m_panes.editor()->params()))
        return;
    const std::string step =
        ComparisonHistory::editedField(at, before, m_document.tariffs()[at].params);
    m_history.record(fieldEditName(fieldOf(step)), at, at, step);
    emit tariffEdited(at);
}

void TariffCommands::applyTerms() {
    const int index = currentIndex();
    if (index < 0)
        return;
    const auto at = static_cast<std::size_t>(index);
    const CallTerms before = m_document.tariffs()[at].terms;
    if (!m_document.setTerms(at, m_panes.editor()->terms()))
        return;
    const std::string step =
        ComparisonHistory::editedField(at, before, m_document.tariffs()[at].terms);
    m_history.record(fieldEditName(fieldOf(step)), at, at, step);
    emit termsEdited(at);
}

} // namespace tariff
