#include "app/compare/tariff_editor.h"

#include "app/compare/escape_takes_back.h"
#include "app/compare/folding_box.h"
#include "core/calc/number_text.h"
#include "core/formats/usage_lines.h"
#include "core/tariff/named_tariff.h"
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
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <optional>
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

QString unitText(const TariffTerm& term, int currency) {
    return qtText(term.kind == TermKind::Money ? currencySign(currency) : term.unit);
}

// The name a screen reader gives the field: its caption and its unit in
// full.
QString spokenName(const TariffTerm& term, int currency) {
    const std::string_view unit = term.kind == TermKind::Money ? currencySign(currency)
                                  : term.unitWords.empty()     ? term.unit
                                                               : term.unitWords;
    if (unit.empty())
        return qtText(term.caption);
    return qtText(term.caption) + QLatin1String(", ") + qtText(unit);
}

// A label under a field: what the log gives of it.
QLabel* logLabel(const TariffTerm& term, const char* suffix, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(qtText(term.name) + QLatin1String(suffix));
    // Wrapped within the value's cell rather than widening it.
    label->setWordWrap(true);
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    label->setForegroundRole(QPalette::PlaceholderText);
    label->setVisible(false);
    return label;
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

    const TariffParameters logged = withLogShares(unset(), LogShares{});
    // Tab goes as the eye does: box by box, its title first, then row by
    // row («Ночь с … до» on one), as the editor's order lays them out.
    QWidget* previous = m_name;
    QGridLayout* grid = nullptr;
    TermGroup side = TermGroup::General; // within «Звонки», the direction headed last
    QHBoxLayout* line = nullptr;         // the row the next term may join
    std::vector<QHBoxLayout*> cells;
    const std::span<const TariffTerm* const> terms = editorTerms();
    m_edits.resize(tariffTerms().size());
    for (std::size_t i = 0; i < terms.size(); ++i) {
        const TariffTerm& term = *terms[i];
        if (m_groups.empty() || m_groups.back().group != term.editorGroup) {
            auto* box = new FoldingBox(qtText(editorGroupCaption(term.editorGroup)), this);
            box->setObjectName(QStringLiteral("Group_") + qtText(editorGroupKey(term.editorGroup)));
            connect(box, &FoldingBox::foldedByUser, this, &TariffEditor::foldingChanged);
            layout->addWidget(box);
            m_groups.push_back({term.editorGroup, box});
            grid = new QGridLayout(box->body());
            grid->setContentsMargins(0, 0, 0, 0);
            grid->setColumnStretch(0, 1);
            setTabOrder(previous, box->titleButton());
            previous = box->titleButton();
            side = TermGroup::General;
        }
        QWidget* body = m_groups.back().box->body();
        // Each direction's calls under its caption.
        if (term.editorGroup == EditorGroup::Calls && term.group != TermGroup::General &&
            side != term.group) {
            auto* heading = new QLabel(qtText(termGroupCaption(term.group)), body);
            QFont bold = heading->font();
            bold.setBold(true);
            heading->setFont(bold);
            grid->addWidget(heading, grid->rowCount(), 0, 1, 2);
            side = term.group;
        }
        const bool joined = i + 1 < terms.size() && terms[i + 1]->joinsPreviousRow;
        auto* label = new QLabel(editorLabel(term), body);
        QWidget* field = makeField(term, body);
        label->setBuddy(field);
        setTabOrder(previous, field);
        previous = field;
        TermEdit edit{&term, field};
        if (term.joinsPreviousRow) {
            line->addWidget(label);
            line->addWidget(field);
            if (!joined)
                line->addStretch(1);
        } else {
            const int row = grid->rowCount();
            grid->addWidget(label, row, 0);
            // The value's cell: its field and unit, or a line of fields.
            line = new QHBoxLayout;
            line->addWidget(field);
            if (!joined) {
                label->setWordWrap(true);
                if (!unitText(term, kUsd).isEmpty()) {
                    edit.unit = new QLabel(unitText(term, kUsd), body);
                    edit.unit->setObjectName(qtText(term.name) + QStringLiteral("Unit"));
                    line->addWidget(edit.unit);
                }
                // A list of numbers takes the cell's width, a number its own.
                if (term.kind != TermKind::Prefixes)
                    line->addStretch(1);
            }
            grid->addLayout(line, row, 1);
            cells.push_back(line);
            if (term.isInput() && term.valueIn(logged) >= 0) {
                edit.logShare = logLabel(term, "FromLog", body);
                grid->addWidget(edit.logShare, row + 1, 1);
            }
            if (term.editorGroup == EditorGroup::Package) {
                edit.logUse = logLabel(term, "UseFromLog", body);
                grid->addWidget(edit.logUse, row + 1, 1);
            }
            if (!term.hint.empty()) {
                auto* hint = new QLabel(qtText(term.hint), body);
                hint->setObjectName(qtText(term.name) + QStringLiteral("Hint"));
                hint->setWordWrap(true);
                hint->setForegroundRole(QPalette::PlaceholderText);
                grid->addWidget(hint, grid->rowCount(), 0, 1, 2);
            }
        }
        m_edits[termIndex(term)] = edit;
    }
    layout->addStretch(1);
    // The values' cells of every box as wide as the widest (the night's
    // line), so the fields of all boxes stand one under another.
    // Wide enough for what the log says beside a field on one line too.
    int cellWidth = fontMetrics().horizontalAdvance(QStringLiteral("из журнала: 99999,9 мин/мес."));
    for (const QHBoxLayout* cell : cells)
        cellWidth = std::max(cellWidth, cell->sizeHint().width());
    for (const GroupBox& group : m_groups)
        static_cast<QGridLayout*>(group.box->body()->layout())->setColumnMinimumWidth(1, cellWidth);
    // A set value counted in a folded box's title as it is typed.
    connect(this, &TariffEditor::valuesEdited, this, &TariffEditor::showSetCounts);
    connect(this, &TariffEditor::termsEdited, this, &TariffEditor::showSetCounts);
    connect(static_cast<QComboBox*>(termEdit("Currency")), &QComboBox::currentIndexChanged, this,
            &TariffEditor::showCurrencySigns);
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
    field->setAccessibleName(spokenName(term, kUsd));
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
    showCurrencySigns();
    showSetCounts();
}

void TariffEditor::showCurrencySigns() {
    const int currency = static_cast<QComboBox*>(termEdit("Currency"))->currentIndex();
    for (const TermEdit& edit : m_edits)
        if (edit.term->kind == TermKind::Money) {
            if (edit.unit != nullptr)
                edit.unit->setText(unitText(*edit.term, currency));
            edit.widget->setAccessibleName(spokenName(*edit.term, currency));
        }
}

void TariffEditor::showSetCounts() {
    const NamedTariff shown({}, params(), terms());
    for (const GroupBox& group : m_groups)
        group.box->setSetCount(
            static_cast<int>(std::ranges::count_if(m_edits, [&](const TermEdit& edit) {
                return edit.term->editorGroup == group.group && !edit.term->isDefaultIn(shown);
            })));
}

void TariffEditor::showLogUse(const UsageReport* usage) {
    for (const TermEdit& edit : m_edits) {
        if (edit.logUse == nullptr)
            continue;
        const std::optional<std::string> use =
            usage != nullptr ? packageUseText(*usage, *edit.term, m_decimalSeparator)
                             : std::nullopt;
        if (use)
            edit.logUse->setText(QStringLiteral("из журнала: ") + qtText(*use));
        edit.logUse->setVisible(use.has_value());
    }
}

std::vector<EditorGroup> TariffEditor::foldedGroups() const {
    std::vector<EditorGroup> folded;
    for (const GroupBox& group : m_groups)
        if (group.box->folded())
            folded.push_back(group.group);
    return folded;
}

void TariffEditor::setFoldedGroups(const std::vector<EditorGroup>& groups) {
    for (const GroupBox& group : m_groups)
        group.box->setFolded(std::ranges::find(groups, group.group) != groups.end());
}

FoldingBox* TariffEditor::groupBox(EditorGroup group) const {
    for (const GroupBox& box : m_groups)
        if (box.group == group)
            return box.box;
    return nullptr;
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

QLabel* TariffEditor::unitLabel(std::string_view term) const {
    const TermEdit* edit = find(term);
    return edit != nullptr ? edit->unit : nullptr;
}

QLabel* TariffEditor::logUseLabel(std::string_view term) const {
    const TermEdit* edit = find(term);
    return edit != nullptr ? edit->logUse : nullptr;
}

} // namespace tariff
