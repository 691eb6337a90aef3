#include "app/compare/calls_panel.h"

#include "app/compare/hour_chart.h"
#include "core/formats/usage_lines.h"
#include "gui/qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tariff {

namespace {

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

CallsPanel::CallsPanel(QWidget* parent) : QDockWidget(QStringLiteral("Мои звонки"), parent) {
    setObjectName(QStringLiteral("CallsPanel"));
    // Closed with the log («Файл → Закрыть журнал»), not on its own.
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_summary = new QLabel(body);
    m_summary->setObjectName(QStringLiteral("CallsSummary"));
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setWordWrap(true);
    m_summary->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_summary);
    m_hours = new HourChart(body);
    layout->addWidget(m_hours, 3);
    m_months = new QTableWidget(0, 3, body);
    m_months->setObjectName(QStringLiteral("CallsByMonth"));
    m_months->setHorizontalHeaderLabels({QStringLiteral("Месяц"), QStringLiteral("Входящие, мин"),
                                         QStringLiteral("Исходящие, мин")});
    m_months->verticalHeader()->hide();
    m_months->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_months->horizontalHeader()->setStretchLastSection(true);
    m_months->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_months->setAccessibleName(QStringLiteral("Минут по календарным месяцам"));
    layout->addWidget(m_months, 1);
    // Room for the summary's longest line and the 24 hours' labels.
    body->setMinimumWidth(fontMetrics().horizontalAdvance(QString(52, QLatin1Char('0'))));
    setWidget(body);
}

void CallsPanel::showUsage(const UsageReport& report, char decimalSeparator) {
    QStringList lines;
    for (const std::string& line : usageSummaryLines(report, decimalSeparator))
        lines << qtText(line);
    m_summary->setText(lines.join(QLatin1Char('\n')));
    m_hours->showUsage(report);

    const std::vector<MonthTalk>& months = report.summary.byMonth;
    m_months->setRowCount(static_cast<int>(months.size()));
    for (std::size_t i = 0; i < months.size(); ++i) {
        const int row = static_cast<int>(i);
        const MonthTalk& month = months[i];
        m_months->setItem(row, 0, cell(qtText(monthText(month)), Qt::AlignLeft));
        int column = 1;
        for (CallDirection direction : {CallDirection::Incoming, CallDirection::Outgoing})
            m_months->setItem(
                row, column++,
                cell(qtText(monthMinutesText(month, direction, decimalSeparator)), Qt::AlignRight));
    }
}

void CallsPanel::setNightWindow(const CallTerms& terms) {
    m_hours->setNightWindow(terms);
}

void CallsPanel::clearNightWindow() {
    m_hours->clearNightWindow();
}

QStringList CallsPanel::texts() const {
    return m_summary->text().split(QLatin1Char('\n'));
}

} // namespace tariff
