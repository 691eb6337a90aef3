#include "app/compare/tariff_editor.h"

#include "core/calc/number_text.h"
#include "gui/numeric_edit.h"
#include "gui/qt_text.h"
#include "gui/tariff_application.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tariff {

namespace {

// What the log gives a field is found by the one rule that puts the log's
// shares into a tariff: every field starts at -1, a share is never negative.
TariffParameters unset() {
    TariffParameters params;
    for (const ParamField& field : paramFields())
        field.valueIn(params) = -1;
    return params;
}

QTime clockTime(int minutes) {
    return QTime(minutes / 60, minutes % 60);
}

int clockMinutes(const QTimeEdit& edit) {
    const QTime time = edit.time();
    return time.hour() * 60 + time.minute();
}

QTimeEdit* nightEdit(const char* name, const QString& accessible, QWidget* parent) {
    auto* edit = new QTimeEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setAccessibleName(accessible);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setWrapping(true);
    return edit;
}

QSpinBox* graceEdit(std::string_view name, QWidget* parent) {
    auto* edit = new QSpinBox(parent);
    edit->setObjectName(qtText(name));
    edit->setAccessibleName(QStringLiteral("Бесплатны звонки до, секунд"));
    edit->setRange(0, static_cast<int>(CallTerms::kMaxGraceSeconds));
    return edit;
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

    QGroupBox* boxes[3] = {};
    QGridLayout* grids[3] = {};
    for (ParamGroup group : {ParamGroup::General, ParamGroup::Incoming, ParamGroup::Outgoing}) {
        const int g = static_cast<int>(group);
        boxes[g] = new QGroupBox(qtText(paramGroupCaption(group)), this);
        grids[g] = new QGridLayout(boxes[g]);
        grids[g]->setColumnStretch(0, 1);
        layout->addWidget(boxes[g]);
    }

    const TariffParameters logged = withLogShares(unset(), LogShares{});
    std::size_t index = 0;
    for (const ParamField& field : paramFields()) {
        const int g = static_cast<int>(field.group);
        QGridLayout* grid = grids[g];
        const int row = grid->rowCount();
        auto* label = new QLabel(qtText(field.label), boxes[g]);
        label->setWordWrap(true);
        auto* edit = new NumericEdit(field.decimals, field.displayFormat,
                                     &TariffApplication::reportError, boxes[g]);
        edit->setObjectName(qtText(field.name));
        edit->setAccessibleName(qtText(field.label) + QLatin1String(", ") +
                                qtText(field.unitLabel));
        edit->setFixedWidth(edit->fontMetrics().horizontalAdvance(QStringLiteral("0000000000")));
        label->setBuddy(edit);
        auto* unit = new QLabel(qtText(field.unitLabel), boxes[g]);
        grid->addWidget(label, row, 0);
        grid->addWidget(edit, row, 1);
        grid->addWidget(unit, row, 2);
        if (field.valueIn(logged) >= 0) {
            auto* share = new QLabel(boxes[g]);
            share->setObjectName(qtText(field.name) + QStringLiteral("FromLog"));
            share->setForegroundRole(QPalette::PlaceholderText);
            share->setVisible(false);
            grid->addWidget(share, row + 1, 1, 1, 2);
            m_logShares[index] = share;
        }
        connect(edit, &QLineEdit::textEdited, this, &TariffEditor::valuesEdited);
        connect(edit, &QLineEdit::editingFinished, this, &TariffEditor::valuesEdited);
        m_fields[index++] = edit;
    }

    // The night window, under the general values: both directions' night
    // prices apply in it.
    QGridLayout* general = grids[static_cast<int>(ParamGroup::General)];
    QWidget* generalBox = boxes[static_cast<int>(ParamGroup::General)];
    m_nightStart = nightEdit("NightStart", QStringLiteral("Ночь с"), generalBox);
    m_nightEnd = nightEdit("NightEnd", QStringLiteral("Ночь до"), generalBox);
    auto* nightRow = new QHBoxLayout;
    auto* nightLabel = new QLabel(QStringLiteral("Ночь &с"), generalBox);
    nightLabel->setBuddy(m_nightStart);
    auto* untilLabel = new QLabel(QStringLiteral("до"), generalBox);
    untilLabel->setBuddy(m_nightEnd);
    nightRow->addWidget(m_nightStart);
    nightRow->addWidget(untilLabel);
    nightRow->addWidget(m_nightEnd);
    nightRow->addStretch(1);
    const int nightAt = general->rowCount();
    general->addWidget(nightLabel, nightAt, 0);
    general->addLayout(nightRow, nightAt, 1, 1, 2);
    for (QTimeEdit* edit : {m_nightStart, m_nightEnd})
        connect(edit, &QTimeEdit::timeChanged, this, &TariffEditor::termsEdited);

    m_incomingGrace = graceEdit(kIncomingGraceKey, boxes[static_cast<int>(ParamGroup::Incoming)]);
    m_outgoingGrace = graceEdit(kOutgoingGraceKey, boxes[static_cast<int>(ParamGroup::Outgoing)]);
    for (ParamGroup group : {ParamGroup::Incoming, ParamGroup::Outgoing}) {
        const int g = static_cast<int>(group);
        QSpinBox* edit = group == ParamGroup::Incoming ? m_incomingGrace : m_outgoingGrace;
        edit->setFixedWidth(m_fields[0]->width());
        auto* label = new QLabel(QStringLiteral("Бесплатны звонки до"), boxes[g]);
        label->setWordWrap(true);
        label->setBuddy(edit);
        const int row = grids[g]->rowCount();
        grids[g]->addWidget(label, row, 0);
        grids[g]->addWidget(edit, row, 1);
        // In the unit the billing unit is given in.
        grids[g]->addWidget(new QLabel(qtText(findParamField("InPoint")->unitLabel), boxes[g]), row,
                            2);
        connect(edit, &QSpinBox::valueChanged, this, &TariffEditor::termsEdited);
    }
    // Tab takes the 13 values in the calculator's order first, then the
    // terms.
    setTabOrder(m_fields[12], m_nightStart);
    setTabOrder(m_nightStart, m_nightEnd);
    setTabOrder(m_nightEnd, m_incomingGrace);
    setTabOrder(m_incomingGrace, m_outgoingGrace);
    layout->addStretch(1);
}

void TariffEditor::showTariff(const QString& name, const TariffParameters& params,
                              const CallTerms& terms) {
    m_name->setText(name);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setValue(paramFields()[i].valueIn(params));
    // Shown, not edited: nothing to apply.
    const QSignalBlocker start(m_nightStart);
    const QSignalBlocker end(m_nightEnd);
    const QSignalBlocker in(m_incomingGrace);
    const QSignalBlocker out(m_outgoingGrace);
    m_nightStart->setTime(clockTime(terms.nightStartMinute));
    m_nightEnd->setTime(clockTime(terms.nightEndMinute));
    m_incomingGrace->setValue(static_cast<int>(terms.incomingGraceSeconds));
    m_outgoingGrace->setValue(static_cast<int>(terms.outgoingGraceSeconds));
}

void TariffEditor::setSeparators(const Separators& separators) {
    m_decimalSeparator = separators.decimal;
    for (NumericEdit* field : m_fields)
        field->setSeparators(separators);
}

void TariffEditor::showLogShares(const LogShares* shares) {
    const TariffParameters logged = shares != nullptr ? withLogShares(unset(), *shares) : unset();
    for (std::size_t i = 0; i < m_logShares.size(); ++i) {
        QLabel* label = m_logShares[i];
        if (label == nullptr)
            continue;
        const ParamField& field = paramFields()[i];
        if (shares != nullptr)
            label->setText(QStringLiteral("из журнала: ") +
                           qtText(patternText(field.valueIn(logged), field.displayFormat,
                                              m_decimalSeparator)) +
                           QLatin1Char(' ') + qtText(field.unitLabel));
        label->setVisible(shares != nullptr);
    }
}

TariffParameters TariffEditor::params() const {
    TariffParameters params;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        paramFields()[i].valueIn(params) = m_fields[i]->value();
    return params;
}

CallTerms TariffEditor::terms() const {
    CallTerms terms;
    terms.nightStartMinute = clockMinutes(*m_nightStart);
    terms.nightEndMinute = clockMinutes(*m_nightEnd);
    terms.incomingGraceSeconds = static_cast<std::uint32_t>(m_incomingGrace->value());
    terms.outgoingGraceSeconds = static_cast<std::uint32_t>(m_outgoingGrace->value());
    return terms;
}

QString TariffEditor::name() const {
    return m_name->text();
}

} // namespace tariff
