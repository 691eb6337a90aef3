#include "compare_window/tariff_editor.h"

#include "window/numeric_edit.h"
#include "window/qt_text.h"
#include "window/tariff_application.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace tariff {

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
        connect(edit, &QLineEdit::textEdited, this, &TariffEditor::valuesEdited);
        connect(edit, &QLineEdit::editingFinished, this, &TariffEditor::valuesEdited);
        m_fields[index++] = edit;
    }
    layout->addStretch(1);
}

void TariffEditor::showTariff(const QString& name, const TariffParameters& params) {
    m_name->setText(name);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        m_fields[i]->setValue(paramFields()[i].valueIn(params));
}

void TariffEditor::setSeparators(const Separators& separators) {
    for (NumericEdit* field : m_fields)
        field->setSeparators(separators);
}

TariffParameters TariffEditor::params() const {
    TariffParameters params;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        paramFields()[i].valueIn(params) = m_fields[i]->value();
    return params;
}

QString TariffEditor::name() const {
    return m_name->text();
}

} // namespace tariff
