#include "app/compare/tariff_editor.h"

#include "app/compare/escape_takes_back.h"
#include "core/calc/number_text.h"
#include "core/tariff/tariff_terms.h"
#include "gui/numeric_edit.h"
#include "gui/qt_text.h"
#include "gui/tariff_application.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <algorithm>
#include <span>
#include <stdexcept>
#include <string>

namespace tariff {

namespace {

// A field to change, as the tariff list's message says.
const QColor kMarkedTint(255, 205, 205);
constexpr char kMarkedProperty[] = "markedToChange";

// What the log gives a field is found by the one rule that puts the log's
// shares into a tariff: every field starts at -1, a share is never negative.
TariffParameters unset() {
    TariffParameters params;
    for (const TariffTerm& term : inputTerms())
        term.valueIn(params) = -1;
    return params;
}

bool isNumber(const TariffTerm& term) {
    return term.kind == TermKind::Decimal || term.kind == TermKind::Money;
}

QString editorLabel(const TariffTerm& term) {
    return qtText(term.editorLabel.empty() ? term.caption : term.editorLabel);
}

// The name a screen reader gives the field: its caption and its unit in
// full.
QString spokenName(const TariffTerm& term) {
    if (term.unit.empty())
        return qtText(term.caption);
    return qtText(term.caption) + QLatin1String(", ") +
           qtText(term.unitWords.empty() ? term.unit : term.unitWords);
}

// A group box of the editor and the grid of its rows: caption, field, unit.
struct TermBox {
    TermGroup group;
    QGroupBox* box = nullptr;
    QGridLayout* grid = nullptr;
};

TermBox& boxOf(std::vector<TermBox>& boxes, TermGroup group) {
    for (TermBox& box : boxes)
        if (box.group == group)
            return box;
    throw std::logic_error("a tariff term in a group the editor has no box for");
}

} // namespace

TariffEditor::TariffEditor(QWidget* parent) : QWidget(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);

    auto* nameRow = new QFormLayout;
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TariffName"));
    m_name->setAccessibleName(QStringLiteral("Название тарифа"));
    auto* nameLabel = new QLabel(QStringLiteral("&Название"), this);
    nameLabel->setBuddy(m_name);
    nameRow->addRow(nameLabel, m_name);
    layout->addLayout(nameRow);
    connect(m_name, &QLineEdit::editingFinished, this, [this] { emit nameEdited(m_name->text()); });
    // Escape takes back what was typed in a field or while renaming.
    m_takeBack = new EscapeTakesBack(this);
    m_takeBack->watch(m_name);

    std::vector<TermBox> boxes;
    for (TermGroup group : {TermGroup::General, TermGroup::Incoming, TermGroup::Outgoing}) {
        auto* box = new QGroupBox(qtText(termGroupCaption(group)), this);
        auto* grid = new QGridLayout(box);
        grid->setColumnStretch(0, 1);
        layout->addWidget(box);
        boxes.push_back({group, box, grid});
    }

    const TariffParameters logged = withLogShares(unset(), LogShares{});
    const std::span<const TariffTerm> terms = tariffTerms();
    QHBoxLayout* line = nullptr; // the row the next term may join
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const TariffTerm& term = terms[i];
        const TermBox& box = boxOf(boxes, term.group);
        const bool joined = i + 1 < terms.size() && terms[i + 1].joinsPreviousRow;
        auto* label = new QLabel(editorLabel(term), box.box);
        QWidget* field = makeField(term, box.box);
        label->setBuddy(field);
        TermEdit edit{&term, field, nullptr};
        if (term.joinsPreviousRow) {
            line->addWidget(label);
            line->addWidget(field);
            if (!joined)
                line->addStretch(1);
        } else {
            const int row = box.grid->rowCount();
            box.grid->addWidget(label, row, 0);
            if (joined) {
                // A line of fields: kept short, its label is not wrapped.
                line = new QHBoxLayout;
                line->addWidget(field);
                box.grid->addLayout(line, row, 1, 1, 2);
            } else {
                label->setWordWrap(true);
                box.grid->addWidget(field, row, 1);
                if (!term.unit.empty())
                    box.grid->addWidget(new QLabel(qtText(term.unit), box.box), row, 2);
            }
            if (term.isInput() && term.valueIn(logged) >= 0) {
                auto* share = new QLabel(box.box);
                share->setObjectName(qtText(term.name) + QStringLiteral("FromLog"));
                share->setForegroundRole(QPalette::PlaceholderText);
                share->setVisible(false);
                box.grid->addWidget(share, row + 1, 1, 1, 2);
                edit.logShare = share;
            }
        }
        m_edits.push_back(edit);
    }
    layout->addStretch(1);
    // Tab goes as the eye does: box by box, row by row («Ночь с … до» after
    // «Абонентская плата»), not in the table's order.
    QWidget* previous = m_name;
    for (const TermBox& box : boxes)
        for (const TermEdit& edit : m_edits)
            if (edit.term->group == box.group) {
                setTabOrder(previous, edit.widget);
                previous = edit.widget;
            }
}

QWidget* TariffEditor::makeField(const TariffTerm& term, QWidget* parent) {
    QWidget* field = nullptr;
    if (isNumber(term)) {
        auto* edit = new NumericEdit(term.decimals, term.displayFormat(),
                                     &TariffApplication::reportError, parent);
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        // "0.02" and "0,02" are the same price whatever the locale.
        edit->setEitherDecimalKey(true);
        edit->setEscapeTakesBackTheEdit(true);
        if (m_fieldWidth == 0)
            m_fieldWidth = edit->width();
        if (term.isInput()) {
            connect(edit, &QLineEdit::textEdited, this, &TariffEditor::valuesEdited);
            connect(edit, &QLineEdit::editingFinished, this, &TariffEditor::valuesEdited);
        } else {
            connect(edit, &QLineEdit::textEdited, this, &TariffEditor::termsEdited);
            connect(edit, &QLineEdit::editingFinished, this, &TariffEditor::termsEdited);
        }
        field = edit;
    } else if (term.kind == TermKind::ClockTime) {
        auto* edit = new QTimeEdit(parent);
        edit->setDisplayFormat(QStringLiteral("HH:mm"));
        edit->setWrapping(true);
        connect(edit, &QTimeEdit::timeChanged, this, &TariffEditor::termsEdited);
        m_takeBack->watch(edit);
        field = edit;
    } else if (term.kind == TermKind::Currency) {
        auto* edit = new QComboBox(parent);
        for (int code : {kUsd, kRub})
            edit->addItem(qtText(currencyText(code)));
        connect(edit, &QComboBox::currentIndexChanged, this, &TariffEditor::termsEdited);
        m_takeBack->watch(edit);
        field = edit;
    } else if (term.kind == TermKind::Prefixes) {
        // Digits and what a phone number is written with, comma-separated.
        auto* edit = new QLineEdit(parent);
        edit->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QStringLiteral("[0-9 +()\\-,]*")), edit));
        connect(edit, &QLineEdit::editingFinished, this, &TariffEditor::termsEdited);
        m_takeBack->watch(edit, [this] { emit termsEdited(); });
        field = edit;
    } else {
        auto* edit = new QSpinBox(parent);
        edit->setRange(static_cast<int>(term.smallest), static_cast<int>(term.largest));
        if (m_fieldWidth != 0)
            edit->setFixedWidth(m_fieldWidth);
        connect(edit, &QSpinBox::valueChanged, this, &TariffEditor::termsEdited);
        m_takeBack->watch(edit);
        field = edit;
    }
    field->setObjectName(qtText(term.name));
    field->setAccessibleName(spokenName(term));
    return field;
}

Extended TariffEditor::fieldValue(const TermEdit& edit) {
    if (isNumber(*edit.term))
        return static_cast<NumericEdit*>(edit.widget)->value();
    if (edit.term->kind == TermKind::ClockTime) {
        const QTime time = static_cast<QTimeEdit*>(edit.widget)->time();
        return time.hour() * 60 + time.minute();
    }
    if (edit.term->kind == TermKind::Currency)
        return static_cast<QComboBox*>(edit.widget)->currentIndex();
    if (edit.term->kind == TermKind::Prefixes)
        return edit.term->defaultValue; // its prefixes: fieldPrefixes
    return static_cast<QSpinBox*>(edit.widget)->value();
}

NumberPrefixes TariffEditor::fieldPrefixes(const TermEdit& edit) {
    // An item without a digit ("7916,,") is no prefix: the others stand.
    NumberPrefixes prefixes;
    for (const QString& item : static_cast<QLineEdit*>(edit.widget)->text().split(QLatin1Char(',')))
        if (std::optional<NumberPrefixes> digits = numberPrefixes(item.toStdString()))
            prefixes.insert(prefixes.end(), digits->begin(), digits->end());
    return prefixes;
}

void TariffEditor::showValue(const TermEdit& edit, Extended value) {
    if (isNumber(*edit.term)) {
        static_cast<NumericEdit*>(edit.widget)->setValue(value);
    } else if (edit.term->kind == TermKind::ClockTime) {
        const int minutes = static_cast<int>(value);
        static_cast<QTimeEdit*>(edit.widget)->setTime(QTime(minutes / 60, minutes % 60));
    } else if (edit.term->kind == TermKind::Currency) {
        static_cast<QComboBox*>(edit.widget)->setCurrentIndex(static_cast<int>(value));
    } else if (edit.term->kind != TermKind::Prefixes) {
        static_cast<QSpinBox*>(edit.widget)->setValue(static_cast<int>(value));
    }
}

void TariffEditor::showTariff(const QString& name, const TariffParameters& params,
                              const CallTerms& terms) {
    m_name->setText(name);
    for (const TermEdit& edit : m_edits) {
        if (edit.term->isInput()) {
            showValue(edit, edit.term->valueIn(params));
        } else {
            // Shown, not edited: nothing to apply.
            const QSignalBlocker blocker(edit.widget);
            showValue(edit, edit.term->valueIn(terms));
            if (edit.term->kind == TermKind::Prefixes)
                static_cast<QLineEdit*>(edit.widget)
                    ->setText(qtText(prefixesText(edit.term->prefixesIn(terms))));
        }
    }
    m_takeBack->takeShownValues();
}

void TariffEditor::setSeparators(const Separators& separators) {
    m_decimalSeparator = separators.decimal;
    for (const TermEdit& edit : m_edits)
        if (auto* field = qobject_cast<NumericEdit*>(edit.widget))
            field->setSeparators(separators);
}

void TariffEditor::showLogShares(const LogShares* shares) {
    const TariffParameters logged = shares != nullptr ? withLogShares(unset(), *shares) : unset();
    for (const TermEdit& edit : m_edits) {
        if (edit.logShare == nullptr)
            continue;
        const TariffTerm& term = *edit.term;
        if (shares != nullptr)
            edit.logShare->setText(QStringLiteral("из журнала: ") +
                                   qtText(patternText(term.valueIn(logged), term.displayFormat(),
                                                      m_decimalSeparator)) +
                                   QLatin1Char(' ') + qtText(term.unit));
        edit.logShare->setVisible(shares != nullptr);
    }
}

void TariffEditor::markFields(const std::vector<std::string_view>& names, const QString& why) {
    for (const TermEdit& edit : m_edits) {
        QWidget* field = edit.widget;
        const bool marked = std::find(names.begin(), names.end(), edit.term->name) != names.end();
        if (marked == field->property(kMarkedProperty).toBool())
            continue;
        field->setProperty(kMarkedProperty, marked);
        QPalette palette = field->parentWidget()->palette();
        if (marked)
            palette.setColor(QPalette::Base, kMarkedTint);
        field->setPalette(palette);
        field->setToolTip(marked ? why : QString());
        field->setAccessibleDescription(marked ? why : QString());
    }
}

TariffParameters TariffEditor::params() const {
    TariffParameters params;
    for (const TermEdit& edit : m_edits)
        if (edit.term->isInput())
            edit.term->valueIn(params) = fieldValue(edit);
    return params;
}

CallTerms TariffEditor::terms() const {
    CallTerms terms;
    for (const TermEdit& edit : m_edits)
        if (edit.term->kind == TermKind::Prefixes)
            edit.term->setPrefixesIn(terms, fieldPrefixes(edit));
        else if (!edit.term->isInput())
            edit.term->setIn(terms, fieldValue(edit));
    return terms;
}

QString TariffEditor::name() const {
    return m_name->text();
}

std::vector<QWidget*> TariffEditor::termEdits() const {
    std::vector<QWidget*> edits;
    for (const TermEdit& edit : m_edits)
        edits.push_back(edit.widget);
    return edits;
}

const TariffEditor::TermEdit* TariffEditor::find(std::string_view term) const {
    for (const TermEdit& edit : m_edits)
        if (edit.term->name == term)
            return &edit;
    return nullptr;
}

QWidget* TariffEditor::termEdit(std::string_view term) const {
    const TermEdit* edit = find(term);
    return edit != nullptr ? edit->widget : nullptr;
}

NumericEdit* TariffEditor::numberEdit(std::string_view term) const {
    return qobject_cast<NumericEdit*>(termEdit(term));
}

QTimeEdit* TariffEditor::clockEdit(std::string_view term) const {
    return qobject_cast<QTimeEdit*>(termEdit(term));
}

QSpinBox* TariffEditor::wholeEdit(std::string_view term) const {
    return qobject_cast<QSpinBox*>(termEdit(term));
}

QLabel* TariffEditor::logShareLabel(std::string_view term) const {
    const TermEdit* edit = find(term);
    return edit != nullptr ? edit->logShare : nullptr;
}

} // namespace tariff
