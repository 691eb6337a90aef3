#include "app/compare/columns_dialog.h"

#include "app/compare/comparison_window.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tariff {

namespace {

struct AskedColumn {
    CsvColumn column;
    const char* label; // with the letter Alt takes
};

// The columns the window prices a log by, in the order a user looks for
// them; the SIM is the command line's alone.
constexpr AskedColumn kAsked[] = {
    {CsvColumn::Start, "&Начало звонка (дата и время)"},
    {CsvColumn::Date, "&Дата (когда время отдельно)"},
    {CsvColumn::Time, "&Время (когда дата отдельно)"},
    {CsvColumn::Duration, "Д&лительность"},
    {CsvColumn::End, "&Окончание (когда нет длительности)"},
    {CsvColumn::Direction, "Н&аправление (входящий, исходящий)"},
    {CsvColumn::Number, "Н&омер (необязательно)"},
    {CsvColumn::Service, "&Служба (необязательно)"},
};

std::size_t slot(CsvColumn column) {
    return static_cast<std::size_t>(column);
}

} // namespace

ColumnsDialog::ColumnsDialog(const QString& fileName, const QString& why,
                             const QStringList& headings,
                             const std::array<std::string, kCsvColumnCount>& chosen,
                             QWidget* parent)
    : QDialog(parent) {
    setObjectName(QStringLiteral("CsvColumnsDialog"));
    setWindowTitle(QString::fromUtf8(ComparisonWindow::kTitle));
    auto* layout = new QVBoxLayout(this);
    auto* intro = new QLabel(
        QStringLiteral("В журнале «%1» не найдены столбцы звонков (%2). Укажите, в каком столбце "
                       "что записано.")
            .arg(fileName, why),
        this);
    intro->setObjectName(QStringLiteral("ColumnsWhy"));
    intro->setTextFormat(Qt::PlainText);
    intro->setWordWrap(true);
    layout->addWidget(intro);
    QStringList quoted;
    for (const QString& heading : headings)
        if (!heading.trimmed().isEmpty())
            quoted << QStringLiteral("«%1»").arg(heading);
    auto* shown = new QLabel(
        QStringLiteral("Заголовки столбцов в файле: ") + quoted.join(QStringLiteral(", ")), this);
    shown->setObjectName(QStringLiteral("ColumnsHeadings"));
    shown->setTextFormat(Qt::PlainText);
    shown->setWordWrap(true);
    layout->addWidget(shown);

    auto* form = new QFormLayout;
    for (const AskedColumn& asked : kAsked) {
        auto* box = new QComboBox(this);
        box->addItem(QStringLiteral("— нет —"), QString());
        for (const QString& heading : headings)
            if (!heading.trimmed().isEmpty())
                box->addItem(heading, heading);
        const QString before = QString::fromStdString(chosen[slot(asked.column)]);
        if (const int at = box->findData(before); !before.isEmpty() && at >= 0)
            box->setCurrentIndex(at);
        auto* label = new QLabel(QString::fromUtf8(asked.label), this);
        label->setBuddy(box);
        box->setAccessibleName(label->text().remove(QLatin1Char('&')));
        form->addRow(label, box);
        m_boxes[slot(asked.column)] = box;
        connect(box, &QComboBox::currentIndexChanged, this, [this] { enableOk(); });
    }
    layout->addLayout(form);
    m_buttons =
        new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("&Прочитать"));
    layout->addWidget(m_buttons);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    enableOk();
}

std::array<std::string, kCsvColumnCount> ColumnsDialog::chosen() const {
    std::array<std::string, kCsvColumnCount> headings{};
    for (std::size_t c = 0; c < kCsvColumnCount; ++c)
        if (m_boxes[c] != nullptr)
            headings[c] = m_boxes[c]->currentData().toString().toStdString();
    return headings;
}

// The reader needs a start, a duration or an end, and a direction.
void ColumnsDialog::enableOk() {
    const auto named = [this](CsvColumn column) {
        return !m_boxes[slot(column)]->currentData().toString().isEmpty();
    };
    const bool start =
        named(CsvColumn::Start) || (named(CsvColumn::Date) && named(CsvColumn::Time));
    const bool length = named(CsvColumn::Duration) || named(CsvColumn::End);
    m_buttons->button(QDialogButtonBox::Ok)
        ->setEnabled(start && length && named(CsvColumn::Direction));
}

std::optional<std::array<std::string, kCsvColumnCount>>
askCsvColumns(QWidget* parent, const QString& fileName, const QString& why,
              const QStringList& headings, const std::array<std::string, kCsvColumnCount>& chosen) {
    ColumnsDialog dialog(fileName, why, headings, chosen, parent);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    return dialog.chosen();
}

} // namespace tariff
