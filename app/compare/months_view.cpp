#include "app/compare/months_view.h"

#include "app/compare/months_chart.h"
#include "app/compare/pane_pair.h"
#include "app/compare/tariff_colours.h"
#include "core/formats/usage_months.h"
#include "core/results/cost_text.h"
#include "core/usage/call_period.h"
#include "core/usage/monthly_verdict.h"
#include "gui/qt_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tariff {

namespace {

QLabel* wrappedLabel(const QString& name, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    return label;
}

QTableWidgetItem* cell(const QString& text, bool cheapest, QFont font) {
    auto* item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    item->setData(MonthsView::kCheapestRole, cheapest);
    if (cheapest) {
        font.setBold(true);
        item->setFont(font);
        item->setBackground(cheapestTint());
        item->setToolTip(QStringLiteral("самый дешёвый в месяце"));
    }
    return item;
}

// "01.09": a month's first day, short enough for the chart's axis.
QString shortMonth(const BillingMonth& month) {
    const QString first = QString::fromStdString(dayText(month.first));
    return first.mid(8, 2) + QLatin1Char('.') + first.mid(5, 2);
}

} // namespace

MonthsView::MonthsView(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("MonthsView"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* top = new QHBoxLayout;
    m_day = new QSpinBox(this);
    m_day->setObjectName(QStringLiteral("BillingDay"));
    m_day->setAccessibleName(QStringLiteral("День начала расчётного месяца"));
    m_day->setRange(0, 28);
    // 0: the day of the first tariff that names one, else the 1st, as
    // `tariff-report usage` without --billing-day.
    m_day->setSpecialValueText(QStringLiteral("как в тарифах"));
    m_day->setKeyboardTracking(false);
    m_day->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    auto* dayLabel = new QLabel(QStringLiteral("Расчётный &день:"), this);
    dayLabel->setBuddy(m_day);
    m_heading = wrappedLabel(QStringLiteral("MonthsHeading"), this);
    top->addWidget(dayLabel);
    top->addWidget(m_day);
    top->addWidget(m_heading, 1);
    layout->addLayout(top);

    m_parts = new PanePair(QStringLiteral("Таблица"), QStringLiteral("График по месяцам"), this);
    m_parts->setObjectName(QStringLiteral("MonthsParts"));
    m_table = new QTableWidget(m_parts);
    m_table->setObjectName(QStringLiteral("MonthsTable"));
    m_table->setAccessibleName(QStringLiteral("Стоимость тарифов по расчётным месяцам"));
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->verticalHeader()->setVisible(false);
    m_table->setTabKeyNavigation(false);
    m_chart = new MonthsChart(m_parts);
    m_parts->setFirst(m_table);
    m_parts->setSecond(m_chart);
    layout->addWidget(m_parts, 1);
    m_won = wrappedLabel(QStringLiteral("MonthsWon"), this);
    m_saving = wrappedLabel(QStringLiteral("YearlySaving"), this);
    layout->addWidget(m_won);
    layout->addWidget(m_saving);

    connect(m_day, &QSpinBox::valueChanged, this, [this](int day) {
        emit billingDayChosen(day == 0 ? std::nullopt : std::optional(static_cast<unsigned>(day)));
    });
}

void MonthsView::showBillingDay(std::optional<unsigned> day) {
    const QSignalBlocker quiet(m_day);
    m_day->setValue(day ? static_cast<int>(*day) : 0);
}

void MonthsView::showUsage(const UsageReport& usage, const std::vector<std::size_t>& looks,
                           Currency currency, char decimalSeparator) {
    m_heading->setText(qtText(monthsHeading(usage, currency)));
    const std::optional<std::string> won = monthsWonLine(usage, currency);
    m_won->setText(won ? qtText(*won) : QString());
    m_won->setVisible(won.has_value());
    const std::optional<std::string> saving = yearlySavingLine(usage, currency, decimalSeparator);
    m_saving->setText(saving ? qtText(*saving) : QString());
    m_saving->setVisible(saving.has_value());

    // The tariffs compared by months: those with a cost in every month.
    std::vector<std::size_t> shown;
    for (std::size_t i = 0; i < usage.tariffs.size(); ++i)
        if (!usage.tariffs[i].error && !usage.tariffs[i].months.empty())
            shown.push_back(i);
    const std::size_t months = usage.billingMonths.size();
    m_table->clear();
    m_table->setColumnCount(static_cast<int>(shown.size()) + 1);
    m_table->setRowCount(months == 0 ? 0 : static_cast<int>(months) + 1);
    QStringList headings{QStringLiteral("Месяц")};
    for (const std::size_t i : shown)
        headings << qtText(usage.tariffs[i].name);
    m_table->setHorizontalHeaderLabels(headings);
    std::vector<MonthsChart::Line> lines;
    for (const std::size_t i : shown)
        lines.push_back({i < looks.size() ? looks[i] : i, {}});
    QStringList names;
    for (std::size_t m = 0; m < months; ++m) {
        const BillingMonth& month = usage.billingMonths[m];
        auto* days = new QTableWidgetItem(QString::fromStdString(dayText(month.first)) +
                                          QStringLiteral(" — ") +
                                          QString::fromStdString(dayText(month.last)));
        days->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(static_cast<int>(m), 0, days);
        names << shortMonth(month);
        const std::optional<std::size_t> cheapest = cheapestInMonth(usage.tariffs, m, currency);
        for (std::size_t c = 0; c < shown.size(); ++c) {
            const PricedTariff& tariff = usage.tariffs[shown[c]];
            const bool isCheapest = cheapest == shown[c];
            const QString text = qtText(monthCostText(tariff, m, currency, decimalSeparator));
            m_table->setItem(
                static_cast<int>(m), static_cast<int>(c) + 1,
                cell(isCheapest ? text + QStringLiteral(" *") : text, isCheapest, m_table->font()));
            if (m < tariff.months.size())
                lines[c].costs.push_back(static_cast<double>(tariff.months[m].in(currency)));
        }
    }
    if (months > 0) {
        const int meanRow = static_cast<int>(months);
        auto* mean = new QTableWidgetItem(QStringLiteral("Среднее"));
        mean->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        m_table->setItem(meanRow, 0, mean);
        const std::optional<std::size_t> best = cheapestTariff(usage.tariffs, currency);
        for (std::size_t c = 0; c < shown.size(); ++c) {
            const PricedTariff& tariff = usage.tariffs[shown[c]];
            const bool isBest = best == shown[c];
            const QString text = qtText(costText(tariff.replay(currency), decimalSeparator));
            m_table->setItem(meanRow, static_cast<int>(c) + 1, cell(text, isBest, m_table->font()));
        }
    }
    m_table->resizeColumnsToContents();
    m_chart->showLines(std::move(lines), names);
}

} // namespace tariff
