#include "app/compare/calls_panel.h"

#include "app/compare/hour_chart.h"
#include "core/formats/usage_lines.h"
#include "gui/qt_text.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tariff {

namespace {

// Rows the month table shows before it scrolls: a year of calls.
constexpr int kShownMonths = 12;

QTableWidgetItem* cell(const QString& text, Qt::Alignment alignment) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

QLabel* textLine(const char* name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

CallsPanel::CallsPanel(QWidget* parent) : QScrollArea(parent) {
    setObjectName(QStringLiteral("CallsPanel"));
    setAccessibleName(QStringLiteral("Мои звонки"));
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    auto* body = new QWidget(this);
    auto* layout = new QVBoxLayout(body);
    m_files = textLine("CallsFiles", body);
    layout->addWidget(m_files);
    m_zone = textLine("CallsZone", body);
    layout->addWidget(m_zone);
    m_summary = textLine("CallsSummary", body);
    layout->addWidget(m_summary);
    m_hours = new HourChart(body);
    layout->addWidget(m_hours, 1);
    m_months = new QTableWidget(0, 3, body);
    m_months->setObjectName(QStringLiteral("CallsByMonth"));
    m_months->setHorizontalHeaderLabels({QStringLiteral("Месяц"), QStringLiteral("Входящие, мин"),
                                         QStringLiteral("Исходящие, мин")});
    m_months->verticalHeader()->hide();
    m_months->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_months->horizontalHeader()->setStretchLastSection(true);
    m_months->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop, as the levels table: Tab goes on instead of cell by cell.
    m_months->setTabKeyNavigation(false);
    m_months->setAccessibleName(QStringLiteral("Минут по календарным месяцам"));
    // The panel is never narrower than its three columns.
    m_months->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    layout->addWidget(m_months);
    setWidget(body);
    // The hour chart's 24 hours and its legend whole, the months' three
    // columns: beside the chart only when there is room for that.
    setMinimumWidth(fontMetrics().averageCharWidth() * 62);
}

void CallsPanel::showFiles(const QStringList& callLogs, const QStringList& smsBackups) {
    QStringList parts;
    if (!callLogs.isEmpty())
        parts << (callLogs.size() == 1 ? QStringLiteral("Журнал звонков: ")
                                       : QStringLiteral("Журналы звонков: ")) +
                     callLogs.join(QStringLiteral(", "));
    if (!smsBackups.isEmpty())
        parts << (smsBackups.size() == 1 ? QStringLiteral("резервная копия SMS: ")
                                         : QStringLiteral("резервные копии SMS: ")) +
                     smsBackups.join(QStringLiteral(", "));
    m_files->setText(parts.join(QStringLiteral("; ")));
}

QString CallsPanel::filesText() const {
    return m_files->text();
}

QSize CallsPanel::sizeHint() const {
    return {fontMetrics().averageCharWidth() * 70, QScrollArea::sizeHint().height()};
}

void CallsPanel::showUsage(const UsageReport& report, char decimalSeparator) {
    m_zone->setText(qtText(zoneLine(report)));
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
    fitMonthsTable();
}

// As tall as its months, up to a year's: the hour chart keeps the rest.
void CallsPanel::fitMonthsTable() {
    m_months->resizeColumnsToContents();
    const int rows = std::min(m_months->rowCount(), kShownMonths);
    int height = m_months->horizontalHeader()->sizeHint().height() + 2 * m_months->frameWidth();
    for (int row = 0; row < rows; ++row)
        height += m_months->rowHeight(row);
    m_months->setFixedHeight(height);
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

QString CallsPanel::zoneText() const {
    return m_zone->text();
}

} // namespace tariff
