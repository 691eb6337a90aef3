#include "app/compare/levels_table.h"

#include "app/compare/tariff_colours.h"

#include "app/compare/shown_name.h"
#include "core/formats/usage_lines.h"
#include "core/results/result_table.h"
#include "gui/qt_text.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace tariff {

namespace {

const QColor kMyCallsTint(225, 235, 250);

// A cell: its text and alignment, whether it is its level's cheapest and
// whether its row is one of my calls. The font and the tint these give are
// made when the view asks: kept in each of the 200,000 cells of 2,000
// tariffs they took most of the window's memory.
class LevelCell : public QTableWidgetItem {
public:
    LevelCell() : QTableWidgetItem(UserType) { setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable); }

    void setLook(Qt::Alignment alignment, bool cheapest, bool mine) {
        m_alignment = alignment;
        m_cheapest = cheapest;
        m_mine = mine;
    }

    QVariant data(int role) const override {
        switch (role) {
        case Qt::TextAlignmentRole:
            return static_cast<int>(m_alignment);
        case Qt::FontRole:
            if (m_cheapest && tableWidget() != nullptr) {
                QFont bold = tableWidget()->font();
                bold.setBold(true);
                return bold;
            }
            break;
        case Qt::BackgroundRole:
            if (m_cheapest)
                return QBrush(cheapestTint());
            if (m_mine)
                return QBrush(kMyCallsTint);
            break;
        case LevelsTable::kCheapestRole:
            return m_cheapest;
        default:
            break;
        }
        return QTableWidgetItem::data(role);
    }

    QTableWidgetItem* clone() const override { return new LevelCell(*this); }

private:
    Qt::Alignment m_alignment = Qt::AlignRight | Qt::AlignVCenter;
    bool m_cheapest = false;
    bool m_mine = false;
};

// Every cell is a LevelCell, made here.
LevelCell* levelCell(QTableWidget& table, int row, int column) {
    QTableWidgetItem* item = table.item(row, column);
    if (item == nullptr) {
        item = new LevelCell;
        table.setItem(row, column, item);
    }
    return static_cast<LevelCell*>(item);
}

constexpr Qt::Alignment kNumberAlignment = Qt::AlignRight | Qt::AlignVCenter;

int tariffColumn(std::size_t tariff) {
    return static_cast<int>(tariff) + 1;
}

} // namespace

LevelsTable::LevelsTable(QWidget* parent) : QTableWidget(parent) {
    setObjectName(QStringLiteral("LevelsTable"));
    setAccessibleName(QStringLiteral("Стоимость по уровням"));
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    // One Tab stop: the arrow keys walk the cells, Tab goes on to the next
    // part of the window instead of through hundreds of cells.
    setTabKeyNavigation(false);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    // By the pixel: the columns pass smoothly under the frozen ones.
    setHorizontalScrollMode(ScrollPerPixel);
    setVerticalScrollMode(ScrollPerPixel);

    // The same cells over the table's left edge, with only the minutes and
    // the cheapest shown (Qt's frozen column example).
    m_frozen = new QTableView(this);
    m_frozen->setObjectName(QStringLiteral("FrozenColumns"));
    m_frozen->setModel(model());
    m_frozen->setSelectionModel(selectionModel());
    m_frozen->setFocusPolicy(Qt::NoFocus);
    m_frozen->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_frozen->verticalHeader()->hide();
    m_frozen->verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    m_frozen->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_frozen->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_frozen->setVerticalScrollMode(ScrollPerPixel);
    m_frozen->setFrameShape(QFrame::NoFrame);
    viewport()->stackUnder(m_frozen);
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this] { placeFrozenColumns(); });
    connect(verticalHeader(), &QHeaderView::sectionResized, this,
            [this](int row, int, int size) { m_frozen->setRowHeight(row, size); });
    connect(verticalScrollBar(), &QAbstractSlider::valueChanged, m_frozen->verticalScrollBar(),
            &QAbstractSlider::setValue);
    connect(m_frozen->verticalScrollBar(), &QAbstractSlider::valueChanged, verticalScrollBar(),
            &QAbstractSlider::setValue);
}

// The cheapest is the last column of the model (as in the CSV) and shown
// second: moved back to the end while columns are added or removed there.
void LevelsTable::setTariffCount(int count) {
    QHeaderView* header = horizontalHeader();
    const int before = columnCount();
    if (before == count + 2)
        return;
    if (before > 2)
        header->moveSection(1, before - 1);
    setColumnCount(count + 2);
    if (count > 0)
        header->moveSection(count + 1, 1);
    for (int column = 0; column < count + 2; ++column)
        m_frozen->setColumnHidden(column, column != 0 && column != count + 1);
}

int LevelsTable::frozenWidth() const {
    return columnCount() < 2 ? 0 : columnWidth(0) + columnWidth(columnCount() - 1);
}

void LevelsTable::placeFrozenColumns() {
    // The columns' widths change the least width the table needs; the
    // window is laid out again only when it did change.
    if (const int least = leastWidth(); least != m_leastWidth) {
        m_leastWidth = least;
        updateGeometry();
    }
    if (columnCount() >= 2) {
        m_frozen->setColumnWidth(0, columnWidth(0));
        m_frozen->setColumnWidth(columnCount() - 1, columnWidth(columnCount() - 1));
    }
    m_frozen->horizontalHeader()->setFixedHeight(horizontalHeader()->height());
    m_frozen->setGeometry(frameWidth(), frameWidth(), frozenWidth(),
                          viewport()->height() + horizontalHeader()->height());
    m_frozen->setVisible(columnCount() >= 2);
}

void LevelsTable::resizeEvent(QResizeEvent* event) {
    QTableWidget::resizeEvent(event);
    placeFrozenColumns();
}

QSize LevelsTable::minimumSizeHint() const {
    const QSize least = QTableWidget::minimumSizeHint();
    return {std::max(least.width(), m_leastWidth), least.height()};
}

int LevelsTable::leastWidth() const {
    const int tariffs = columnCount() - 2;
    if (tariffs <= 0)
        return 0;
    int widest[2] = {0, 0};
    for (int column = 1; column <= tariffs; ++column) {
        const int width = columnWidth(column);
        if (width > widest[0])
            widest[1] = std::exchange(widest[0], width);
        else if (width > widest[1])
            widest[1] = width;
    }
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return frozenWidth() + widest[0] + widest[1] + scrollBar + 2 * frameWidth();
}

// A tariff's cell reached by the keys is scrolled clear of the frozen
// columns, not under them.
void LevelsTable::scrollTo(const QModelIndex& index, ScrollHint hint) {
    QTableWidget::scrollTo(index, hint);
    if (index.column() == 0 || index.column() == columnCount() - 1)
        return;
    const int hidden = frozenWidth() - visualRect(index).left();
    if (hidden > 0)
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - hidden);
}

bool LevelsTable::showHeading(const ComparedTariff& tariff, std::size_t index) {
    // Long names shortened, in full in the tooltip.
    const QString name = QString::fromStdString(tariff.name());
    const QString shown = shownName(name, horizontalHeader()->fontMetrics());
    m_tips[static_cast<qsizetype>(index)] = shown != name ? tipText(name) : QString();
    QString& heading = m_headings[tariffColumn(index)];
    const bool changed = heading != shown;
    heading = shown;
    return changed;
}

void LevelsTable::showCell(int row, int column, const QString& text, bool cheapest, bool mine) {
    LevelCell* cell = levelCell(*this, row, column);
    cell->setLook(kNumberAlignment, cheapest, mine);
    cell->setText(text);
    noteWidth(column, text, cheapest);
}

void LevelsTable::noteWidth(int column, const QString& text, bool bold) {
    // The delegate's margins on both sides, as it draws a cell, and the
    // grid's line, which the column's width counts too.
    const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1) +
                       (showGrid() ? 1 : 0);
    const int width = static_cast<int>(std::ceil(textWidth(text, bold))) + margin;
    int& needed = m_needed[static_cast<std::size_t>(column)];
    needed = std::max(needed, width);
    if (width > columnWidth(column) &&
        std::find(m_tooNarrow.begin(), m_tooNarrow.end(), column) == m_tooNarrow.end())
        m_tooNarrow.push_back(column);
}

// Every text noted and the heading, not only the rows in view as Qt's
// fitting measures them: a row of my minutes scrolled away still fits.
void LevelsTable::fitColumn(int column) {
    setColumnWidth(column, std::max(m_needed[static_cast<std::size_t>(column)],
                                    horizontalHeader()->sectionSizeHint(column)));
}

qreal LevelsTable::textWidth(const QString& text, bool bold) {
    if (font() != m_measuredFont) {
        m_widths[0].clear();
        m_widths[1].clear();
        m_measuredFont = font();
    }
    // Most texts are the same after a keystroke: each is measured once.
    QHash<QString, qreal>& widths = m_widths[bold ? 1 : 0];
    if (const auto known = widths.constFind(text); known != widths.cend())
        return *known;
    if (widths.size() >= kMostWidths)
        widths.clear();
    QFont shown = font();
    shown.setBold(bold);
    return *widths.insert(text, QFontMetricsF(shown).horizontalAdvance(text));
}

void LevelsTable::fitNotedColumns() {
    for (const int column : m_tooNarrow)
        fitColumn(column);
    if (!m_tooNarrow.empty())
        placeFrozenColumns();
    m_tooNarrow.clear();
}

void LevelsTable::showCheapestName(int row, std::optional<std::size_t> cheapest, bool mine) {
    LevelCell* name = levelCell(*this, row, columnCount() - 1);
    name->setLook(Qt::AlignLeft | Qt::AlignVCenter, false, mine);
    name->setText(cheapest ? m_headings[tariffColumn(*cheapest)] : QString());
    noteWidth(columnCount() - 1, name->text(), false);
    name->setToolTip(cheapest ? m_tips[static_cast<qsizetype>(*cheapest)] : QString());
}

// A mark that moved onto or off a cell whose text stayed tells the view
// nothing: both views are painted again.
void LevelsTable::showChanges() {
    setUpdatesEnabled(true);
    viewport()->update();
    m_frozen->viewport()->update();
}

void LevelsTable::showComparison(const TariffComparison& comparison, Currency currency,
                                 char decimalSeparator, const UsageReport* usage) {
    const auto& tariffs = comparison.tariffs();
    const int tariffCount = static_cast<int>(tariffs.size());
    setUpdatesEnabled(false);
    // No rows until there is a tariff to cost.
    const int rows = tariffs.empty() ? 0 : TariffComparison::kLevels;
    if (usage != nullptr && usage->tariffs.size() != tariffs.size())
        usage = nullptr;
    const int myCallsRowsBefore = m_myCallsRows;
    m_myCallsRows = usage != nullptr ? 2 : 0;
    setRowCount(m_myCallsRows + rows);
    setTariffCount(tariffCount);
    m_needed.assign(static_cast<std::size_t>(columnCount()), 0);

    const QStringList headingsBefore = m_headings;
    m_headings = QStringList(tariffCount + 2);
    m_headings.front() = QString::fromStdString(ResultTable::heading(0));
    m_headings.back() = QStringLiteral("Самый дешёвый");
    m_tips = QStringList(tariffCount);
    for (std::size_t t = 0; t < tariffs.size(); ++t)
        showHeading(tariffs[t], t);
    const bool newHeadings = m_headings != headingsBefore;
    if (newHeadings)
        setHorizontalHeaderLabels(m_headings);
    for (int t = 0; t < tariffCount; ++t)
        horizontalHeaderItem(t + 1)->setToolTip(m_tips[t]);

    if (usage != nullptr)
        showMyCalls(*usage, currency, decimalSeparator);
    m_cheapest.assign(static_cast<std::size_t>(rows), std::nullopt);
    for (int row = 1; row <= rows; ++row) {
        const auto level = static_cast<std::size_t>(row - 1);
        const auto cheapest = comparison.cheapest(currency)[level];
        m_cheapest[level] = cheapest;
        const int at = m_myCallsRows + row - 1;
        LevelCell* minutes = levelCell(*this, at, 0);
        minutes->setLook(kNumberAlignment, false, false);
        minutes->setText(QString::fromStdString(ResultTable::levelText(level)));
        noteWidth(0, minutes->text(), false);
        for (std::size_t t = 0; t < tariffs.size(); ++t)
            showCell(at, tariffColumn(t),
                     QString::fromStdString(tariffs[t].cellText(level, currency, decimalSeparator)),
                     cheapest == t, false);
        showCheapestName(at, cheapest, false);
    }
    if (newHeadings) {
        for (int column = 0; column < columnCount(); ++column)
            fitColumn(column);
        m_tooNarrow.clear();
    } else if (m_myCallsRows != myCallsRowsBefore) {
        fitColumn(0); // the rows of my minutes have other headings
    }
    fitNotedColumns();
    placeFrozenColumns();

    showChanges();
}

void LevelsTable::showTariff(const TariffComparison& comparison, std::size_t index,
                             Currency currency, char decimalSeparator, const UsageReport* usage) {
    const auto& tariffs = comparison.tariffs();
    if (usage != nullptr && usage->tariffs.size() != tariffs.size())
        usage = nullptr;
    if (index >= tariffs.size() || columnCount() != static_cast<int>(tariffs.size()) + 2 ||
        m_myCallsRows != (usage != nullptr ? 2 : 0)) {
        showComparison(comparison, currency, decimalSeparator, usage);
        return;
    }
    setUpdatesEnabled(false);
    const bool newHeading = showHeading(tariffs[index], index);
    QTableWidgetItem* heading = horizontalHeaderItem(tariffColumn(index));
    heading->setText(m_headings[tariffColumn(index)]);
    heading->setToolTip(m_tips[static_cast<qsizetype>(index)]);

    // Its column is measured anew, so it narrows too.
    m_needed[static_cast<std::size_t>(tariffColumn(index))] = 0;
    if (usage != nullptr)
        showMyCalls(*usage, currency, decimalSeparator, index);
    for (std::size_t level = 0; level < m_cheapest.size(); ++level) {
        const auto cheapest = comparison.cheapest(currency)[level];
        const auto before = m_cheapest[level];
        const int at = m_myCallsRows + static_cast<int>(level);
        showCell(at, tariffColumn(index),
                 QString::fromStdString(tariffs[index].cellText(level, currency, decimalSeparator)),
                 cheapest == index, false);
        if (before != cheapest) {
            // The marks move: the other tariffs' cells keep their texts.
            if (before && *before != index)
                showCell(at, tariffColumn(*before), item(at, tariffColumn(*before))->text(), false,
                         false);
            if (cheapest && *cheapest != index)
                showCell(at, tariffColumn(*cheapest), item(at, tariffColumn(*cheapest))->text(),
                         true, false);
        }
        if (before != cheapest || cheapest == index)
            showCheapestName(at, cheapest, false);
        m_cheapest[level] = cheapest;
    }
    // The edited tariff's column fits its texts again, narrower too; the
    // others only widen where a mark made a text wider.
    fitColumn(tariffColumn(index));
    m_tooNarrow.erase(std::remove(m_tooNarrow.begin(), m_tooNarrow.end(), tariffColumn(index)),
                      m_tooNarrow.end());
    if (newHeading)
        fitColumn(columnCount() - 1);
    placeFrozenColumns();
    fitNotedColumns();
    showChanges();
}

void LevelsTable::showMyCalls(const UsageReport& usage, Currency currency, char decimalSeparator,
                              std::optional<std::size_t> only) {
    // Each row its own cheapest: the model's estimate and the replay may
    // rank the tariffs otherwise.
    const std::array<std::optional<std::size_t>, 2> cheapest{
        cheapestByModel(usage.tariffs, currency), cheapestTariff(usage.tariffs, currency)};
    const std::array<std::optional<std::size_t>, 2> before = m_cheapestOfMine;
    m_cheapestOfMine = cheapest;
    // Which tariffs' cells are shown again.
    std::vector<std::size_t> shown;
    if (only) {
        for (std::optional<std::size_t> t : {only, before[0], before[1], cheapest[0], cheapest[1]})
            if (t && std::find(shown.begin(), shown.end(), *t) == shown.end())
                shown.push_back(*t);
    } else {
        for (std::size_t t = 0; t < usage.tariffs.size(); ++t)
            shown.push_back(t);
    }
    for (int row = 0; row < 2; ++row) {
        const bool replay = row == 1;
        LevelCell* heading = levelCell(*this, row, 0);
        heading->setLook(kNumberAlignment, false, true);
        heading->setText(qtText(myMinutesHeading(usage, replay)));
        noteWidth(0, heading->text(), false);
        for (std::size_t t : shown) {
            const PricedTariff& priced = usage.tariffs[t];
            showCell(row, tariffColumn(t),
                     qtText(pricedCostText(priced, replay, currency, decimalSeparator)),
                     cheapest[static_cast<std::size_t>(row)] == t, true);
        }
        showCheapestName(row, cheapest[static_cast<std::size_t>(row)], true);
    }
}

} // namespace tariff
