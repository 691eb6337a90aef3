#include "app/compare/comparison_panes.h"

#include "app/compare/beside_or_below.h"
#include "app/compare/break_even_list.h"
#include "app/compare/cost_chart.h"
#include "app/compare/left_out_label.h"
#include "app/compare/levels_table.h"
#include "app/compare/message_bar.h"
#include "app/compare/months_view.h"
#include "app/compare/my_calls_label.h"
#include "app/compare/pane_pair.h"
#include "app/compare/ranges_label.h"
#include "app/compare/tariff_colours.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/usage_profile_fields.h"
#include "core/compare/tariff_comparison.h"
#include "core/compare/tariff_problem.h"
#include "core/formats/usage_months.h"
#include "core/usage/usage_report.h"
#include "gui/qt_text.h"
#include "gui/tariff_application.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <vector>

namespace tariff {

namespace {

// The pane of the hint and, once there is a tariff, the editor. Its width is
// the editor's from the start (about 47 digits: the fields, their units and
// the labels on one or two lines), so nothing moves when the editor comes.
class EditorPane : public QStackedWidget {
public:
    using QStackedWidget::QStackedWidget;

    QSize sizeHint() const override {
        return {fontMetrics().horizontalAdvance(QString(47, QLatin1Char('0'))),
                QStackedWidget::sizeHint().height()};
    }
};

} // namespace

ComparisonPanes::ComparisonPanes(MinutesRange range, const TypedProfile& profile,
                                 const Separators& separators, QWidget* parent)
    : QSplitter(Qt::Horizontal, parent), m_separators(separators), m_range(range) {
    auto* left = new QWidget(this);
    auto* leftLayout = new QVBoxLayout(left);
    m_list = new TariffList(left);
    m_list->setMaximumHeight(160);
    leftLayout->addWidget(m_list);
    // Until there is a tariff the pane says how to add one; the editor is
    // made with the first tariff (its 40 widgets are a good part of the work
    // of showing the window).
    m_editorPane = new EditorPane(left);
    m_noTariffs = new QLabel(m_editorPane);
    m_noTariffs->setObjectName(QStringLiteral("NoTariffs"));
    m_noTariffs->setTextFormat(Qt::PlainText);
    m_noTariffs->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_noTariffs->setMargin(8);
    // Wrapped, so the hint never makes the pane wider than a small screen
    // leaves it.
    m_noTariffs->setWordWrap(true);
    m_noTariffs->setForegroundRole(QPalette::PlaceholderText);
    m_editorPane->addWidget(m_noTariffs);
    leftLayout->addWidget(m_editorPane, 1);

    auto* right = new QSplitter(Qt::Vertical, this);
    createChartPane(right, profile);
    // Below the chart: the levels, and beside them (or under a tab of their
    // own, when there is no room) every pair's break-even.
    m_levelsArea = new PanePair(QStringLiteral("Стоимость по уровням"),
                                QStringLiteral("Точки безубыточности"), right);
    m_levelsArea->setObjectName(QStringLiteral("LevelsArea"));
    m_table = new LevelsTable(m_levelsArea);
    auto* breakEvensPane = new QWidget(m_levelsArea);
    auto* breakEvensLayout = new QVBoxLayout(breakEvensPane);
    breakEvensLayout->setContentsMargins(0, 0, 0, 0);
    auto* breakEvensLabel = new QLabel(QStringLiteral("Точки &безубыточности:"), breakEvensPane);
    m_breakEvens = new BreakEvenList(breakEvensPane);
    breakEvensLabel->setBuddy(m_breakEvens);
    breakEvensLayout->addWidget(breakEvensLabel);
    breakEvensLayout->addWidget(m_breakEvens, 1);
    m_levelsArea->setFirst(m_table);
    m_levelsArea->setSecond(breakEvensPane);
    // «По месяцам» is a tab beside the levels while plan tariffs are priced
    // by months; without it the tab bar hides and the levels look as ever.
    auto* lower = new QWidget(right);
    auto* lowerLayout = new QVBoxLayout(lower);
    lowerLayout->setContentsMargins(0, 0, 0, 0);
    lowerLayout->setSpacing(0);
    m_lowerTabs = new QTabBar(lower);
    m_lowerTabs->setObjectName(QStringLiteral("LowerTabs"));
    m_lowerTabs->setExpanding(false);
    m_lowerTabs->setDrawBase(true);
    m_lowerTabs->addTab(QStringLiteral("Стоимость по уровням"));
    m_lowerTabs->addTab(QStringLiteral("По месяцам"));
    m_lowerTabs->hide();
    m_months = new MonthsView(lower);
    m_months->hide();
    lowerLayout->addWidget(m_lowerTabs);
    lowerLayout->addWidget(m_levelsArea, 1);
    lowerLayout->addWidget(m_months, 1);
    connect(m_months, &MonthsView::billingDayChosen, this, &ComparisonPanes::billingDayChosen);
    connect(m_lowerTabs, &QTabBar::currentChanged, this, [this](int tab) {
        m_levelsArea->setVisible(tab == 0);
        m_months->setVisible(tab == 1);
        emit monthsChoiceChanged();
    });
    right->setStretchFactor(0, 3);
    right->setStretchFactor(1, 2);
    setStretchFactor(0, 0);
    setStretchFactor(1, 1);

    connect(m_list, &QListWidget::currentRowChanged, this, [this] { emit currentChanged(); });
    connect(m_from, &QSpinBox::valueChanged, this,
            [this](int from) { emit rangeEdited(withFrom(m_range, from)); });
    connect(m_to, &QSpinBox::valueChanged, this,
            [this](int to) { emit rangeEdited(withTo(m_range, to)); });
    connect(m_profile, &UsageProfileFields::profileEdited, this, &ComparisonPanes::profileEdited);
}

// Above the table: a notice when there is one; the chart with its range of
// minutes and the usage profile, the cheapest ranges in words and what the
// model leaves out, beside it (or under a tab of its own) the panel «Мои
// звонки» while a log is loaded; the sentence of my calls, seen with either.
void ComparisonPanes::createChartPane(QSplitter* right, const TypedProfile& profile) {
    auto* chartSide = new QWidget(right);
    auto* sideLayout = new QVBoxLayout(chartSide);
    m_chartArea = new PanePair(QStringLiteral("График"), QStringLiteral("Мои звонки"), chartSide);
    m_chartArea->setObjectName(QStringLiteral("ChartArea"));
    m_chartArea->setSecondShown(false);
    sideLayout->addWidget(m_chartArea, 1);
    auto* chartPane = new QWidget(m_chartArea);
    auto* chartLayout = new QVBoxLayout(chartPane);
    chartLayout->setContentsMargins(0, 0, 0, 0);
    QWidget* rangeBoxes = createRangeBoxes(chartPane);
    m_profile = new UsageProfileFields(m_separators, chartPane);
    m_profile->setProfile(profile);
    chartLayout->addWidget(new BesideOrBelow(rangeBoxes, m_profile, chartPane));
    m_chart = new CostChart(chartPane);
    // Room for the axes and a few lines; on a low screen the table below
    // keeps its rows.
    m_chart->setMinimumHeight(220);
    chartLayout->addWidget(m_chart, 1);
    m_ranges = new RangesLabel(chartPane);
    chartLayout->addWidget(m_ranges);
    m_leftOut = new LeftOutLabel(chartPane);
    chartLayout->addWidget(m_leftOut);
    m_chartArea->setFirst(chartPane);
    m_myCalls = new MyCallsLabel(chartSide);
    sideLayout->addWidget(m_myCalls);
    m_monthsWon = new QLabel(chartSide);
    m_monthsWon->setObjectName(QStringLiteral("MonthsWonLine"));
    m_monthsWon->setAccessibleName(QStringLiteral("Дешевле всего по месяцам"));
    m_monthsWon->setTextFormat(Qt::PlainText);
    m_monthsWon->setWordWrap(true);
    m_monthsWon->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    m_monthsWon->hide();
    sideLayout->addWidget(m_monthsWon);
    // Above the rest, but made last: its close button comes after the
    // range's boxes in the Tab order.
    m_messages = new MessageBar(chartSide);
    sideLayout->insertWidget(0, m_messages);
}

QWidget* ComparisonPanes::createRangeBoxes(QWidget* parent) {
    auto* boxes = new QWidget(parent);
    auto* rangeRow = new QHBoxLayout(boxes);
    rangeRow->setContentsMargins(0, 0, 0, 0);
    m_from = new QSpinBox(boxes);
    m_to = new QSpinBox(boxes);
    for (QSpinBox* box : {m_from, m_to}) {
        box->setSingleStep(100);
        box->setSuffix(QStringLiteral(" мин"));
        // The range changes when a number is complete (Enter, leaving the
        // box, a step), not at each digit: "1500" typed into «до» would pass
        // 1 on the way and take «от» along.
        box->setKeyboardTracking(false);
        box->setCorrectionMode(QAbstractSpinBox::CorrectToNearestValue);
    }
    m_from->setRange(0, MinutesRange::kMax - 1);
    m_to->setRange(1, MinutesRange::kMax);
    m_from->setObjectName(QStringLiteral("MinutesFrom"));
    m_from->setAccessibleName(QStringLiteral("График от, минут"));
    m_to->setObjectName(QStringLiteral("MinutesTo"));
    m_to->setAccessibleName(QStringLiteral("График до, минут"));
    m_from->setValue(m_range.from);
    m_to->setValue(m_range.to);
    auto* fromLabel = new QLabel(QStringLiteral("Г&рафик от"), boxes);
    fromLabel->setBuddy(m_from);
    auto* toLabel = new QLabel(QStringLiteral("д&о"), boxes);
    toLabel->setBuddy(m_to);
    rangeRow->addWidget(fromLabel);
    rangeRow->addWidget(m_from);
    rangeRow->addWidget(toLabel);
    rangeRow->addWidget(m_to);
    return boxes;
}

QLabel* ComparisonPanes::rangesLabel() const {
    return m_ranges;
}

QLabel* ComparisonPanes::leftOutLabel() const {
    return m_leftOut;
}

QLabel* ComparisonPanes::myCallsLabel() const {
    return m_myCalls;
}

void ComparisonPanes::setRange(MinutesRange range) {
    m_range = range;
    const QSignalBlocker quietFrom(m_from);
    const QSignalBlocker quietTo(m_to);
    m_from->setValue(range.from);
    m_to->setValue(range.to);
}

void ComparisonPanes::setHint(const QString& text) {
    m_noTariffs->setText(text);
}

TariffEditor& ComparisonPanes::ensureEditor() {
    if (m_editor != nullptr)
        return *m_editor;
    m_editorScroll = new QScrollArea(m_editorPane);
    m_editorScroll->setWidgetResizable(true);
    m_editor = new TariffEditor(m_editorScroll);
    m_editor->setSeparators(m_separators);
    m_editorScroll->setWidget(m_editor);
    m_editorPane->addWidget(m_editorScroll);
    // Made after the rest of the window, the fields would come last in the
    // Tab order: they go between the list and the chart's range instead.
    m_editorScroll->setFocusPolicy(Qt::NoFocus);
    QWidget* top = window();
    QWidgetList fields;
    for (QWidget* field = top->nextInFocusChain(); field != top; field = field->nextInFocusChain())
        if (m_editor->isAncestorOf(field) && (field->focusPolicy() & Qt::TabFocus) != 0 &&
            field->focusProxy() == nullptr)
            fields << field;
    QWidget* previous = m_list;
    for (QWidget* field : fields) {
        setTabOrder(previous, field);
        previous = field;
    }
    setTabOrder(previous, m_from);
    emit editorMade(m_editor);
    return *m_editor;
}

void ComparisonPanes::showComparison(const TariffComparison& comparison, Currency currency,
                                     const UsageReport* usage, const PricedTariff* calculatorTariff,
                                     std::optional<std::size_t> only) {
    const char decimal = m_separators.decimal;
    std::vector<TariffList::Entry> entries;
    entries.reserve(comparison.tariffs().size());
    m_problems.clear();
    m_problems.reserve(comparison.tariffs().size());
    for (const ComparedTariff& tariff : comparison.tariffs()) {
        TariffList::Entry entry{qtText(tariff.name()), std::nullopt,
                                lookOf(tariff, entries.size())};
        std::optional<TariffProblem> problem;
        if (tariff.error()) {
            // What to change, where the rule behind the error is known.
            problem = knownProblem(tariff.params(), *tariff.error());
            entry.error =
                TariffApplication::errorText(qtText(problem ? problem->text : *tariff.error()));
        }
        entries.push_back(std::move(entry));
        m_problems.push_back(std::move(problem));
    }
    m_list->setEntries(entries);
    if (only) {
        m_chart->showTariff(comparison, *only, currency, m_range.from, m_range.to, decimal, usage);
        m_table->showTariff(comparison, *only, currency, decimal, usage);
    } else {
        m_chart->showComparison(comparison, currency, m_range.from, m_range.to, decimal, usage);
        m_table->showComparison(comparison, currency, decimal, usage);
    }
    m_ranges->showComparison(comparison, currency, decimal);
    m_leftOut->showComparison(comparison);
    m_breakEvens->showComparison(comparison, currency, decimal);
    m_myCalls->showUsage(usage, calculatorTariff, currency, decimal);
    showMonths(comparison, currency, usage);
    if (comparison.tariffs().empty()) {
        m_editorPane->setCurrentWidget(m_noTariffs);
    } else {
        ensureEditor();
        m_editorPane->setCurrentWidget(m_editorScroll);
    }
    // The list keeps its current row where it can, or takes the first.
    const int current = currentRow(comparison.tariffs().size());
    if (m_editor != nullptr)
        m_editor->setEnabled(current >= 0);
    const bool shown = usage != nullptr && current >= 0 &&
                       static_cast<std::size_t>(current) < usage->tariffs.size();
    showLogShares(shown ? &usage->tariffs[static_cast<std::size_t>(current)].shares : nullptr);
    if (m_editor != nullptr)
        m_editor->showLogUse(usage);
    showProblem();
}

// With plan tariffs priced by months: «По месяцам» under its tab, and the
// line of the months won under the sentence of my calls.
void ComparisonPanes::showMonths(const TariffComparison& comparison, Currency currency,
                                 const UsageReport* usage) {
    const bool byMonths = usage != nullptr && usage->billingDay.has_value();
    const std::optional<std::string> won =
        byMonths ? monthsWonLine(*usage, currency) : std::nullopt;
    m_monthsWon->setText(won ? qtText(*won) : QString());
    m_monthsWon->setVisible(won.has_value());
    if (!byMonths) {
        if (m_monthsShown) {
            m_monthsShown = false;
            m_lowerTabs->setCurrentIndex(0);
            m_lowerTabs->hide();
            emit monthsChoiceChanged();
        }
        return;
    }
    std::vector<std::size_t> looks;
    for (std::size_t i = 0; i < comparison.tariffs().size(); ++i)
        looks.push_back(lookOf(comparison.tariffs()[i], i));
    m_months->showUsage(*usage, looks, currency, m_separators.decimal);
    if (!m_monthsShown) {
        m_monthsShown = true;
        m_lowerTabs->show();
        emit monthsChoiceChanged();
    }
}

bool ComparisonPanes::monthsShown() const {
    return m_monthsShown;
}

bool ComparisonPanes::monthsChosen() const {
    return m_monthsShown && m_lowerTabs->currentIndex() == 1;
}

void ComparisonPanes::chooseMonths(bool chosen) {
    if (!monthsShown())
        return;
    m_lowerTabs->setCurrentIndex(chosen ? 1 : 0);
    if (chosen)
        m_months->table()->setFocus(Qt::ShortcutFocusReason);
}

// The fields of the current tariff's problem marked in the editor.
void ComparisonPanes::showProblem() {
    if (m_editor == nullptr)
        return;
    const int current = currentRow(m_problems.size());
    const std::optional<TariffProblem>* problem =
        current >= 0 ? &m_problems[static_cast<std::size_t>(current)] : nullptr;
    if (problem != nullptr && problem->has_value())
        m_editor->markFields((*problem)->fields,
                             TariffApplication::errorText(qtText((*problem)->text)));
    else
        m_editor->markFields({}, QString());
}

int ComparisonPanes::currentRow(std::size_t count) const {
    const int row = m_list->currentRow();
    return row >= 0 && row < static_cast<int>(count) ? row : -1;
}

void ComparisonPanes::showLogShares(const LogShares* shares) {
    if (m_editor != nullptr)
        m_editor->showLogShares(shares);
}

void ComparisonPanes::showTariff(const NamedTariff* tariff, const LogShares* shares) {
    if (tariff == nullptr) {
        if (m_editor != nullptr) {
            m_editor->showTariff(QString(), TariffParameters{}, CallTerms{});
            m_editor->showLogShares(nullptr);
            m_editor->setEnabled(false);
        }
        return;
    }
    ensureEditor().showTariff(qtText(tariff->name), tariff->params, tariff->terms);
    m_editor->showLogShares(shares);
    m_editor->setEnabled(true);
    showProblem();
}

void ComparisonPanes::focusList() {
    m_list->setFocus(Qt::ShortcutFocusReason);
}

void ComparisonPanes::focusRange() {
    m_from->setFocus(Qt::ShortcutFocusReason);
}

void ComparisonPanes::focusName() {
    if (m_editor == nullptr)
        return;
    m_editor->nameEdit()->setFocus(Qt::ShortcutFocusReason);
    m_editor->nameEdit()->selectAll();
    // Focus given by a key does not scroll as Tab does.
    m_editorScroll->ensureWidgetVisible(m_editor->nameEdit());
}

} // namespace tariff
