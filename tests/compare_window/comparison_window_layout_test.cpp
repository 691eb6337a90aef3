// The comparison window with the example call log loaded, on a small screen
// (800×600) and a laptop's (1366×768): it keeps the size it was given and
// can be made no wider than 800; every control and text of the panel «Мои
// звонки» can be reached; the table shows its frozen columns and at least
// two tariffs' columns; nothing covers anything and no text is cut; F1's
// help comes inside the window. The chart and the panel take turns by a key
// and their tabs when there is no room for both, and the turn chosen is kept.

#include "app/compare/calls_panel.h"
#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/help_panel.h"
#include "app/compare/hour_chart.h"
#include "app/compare/levels_table.h"
#include "app/compare/pane_pair.h"
#include "app/compare/window_settings.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/compare_window/layout_faults.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabBar>
#include <QTableWidget>
#include <QTextBrowser>
#include <QtTest>

#include <string>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

// The tariffs' columns wholly in view beside the frozen ones, the table
// scrolled to its left.
int wholeTariffColumns(LevelsTable& table) {
    table.horizontalScrollBar()->setValue(0);
    const int frozen = table.frozenColumns()->width();
    const int shown = table.viewport()->width();
    int whole = 0;
    for (int column = 1; column + 1 < table.columnCount(); ++column) {
        const int left = table.columnViewportPosition(column);
        if (left >= frozen && left + table.columnWidth(column) <= shown)
            ++whole;
    }
    return whole;
}

} // namespace

class ComparisonWindowLayoutTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void aCallLogFitsTheWindow_data();
    void aCallLogFitsTheWindow();
    void sixDigitMinutesLeaveTwoTariffsInView();
    void theChartAndThePanelTakeTurnsByKeyAndTab();
    void thePanelComesAfterTheChartInTheTabOrder();
    void helpComesInsideTheWindow_data();
    void helpComesInsideTheWindow();

private:
    PanePair* chartArea() { return window().findChild<PanePair*>(QStringLiteral("ChartArea")); }
    PanePair* levelsArea() { return window().findChild<PanePair*>(QStringLiteral("LevelsArea")); }
    void resizeTo(QSize size);
    // «Вид → Мои звонки», by its key.
    QAction* panelKey();
    void openLog(const QString& path);
    // The panel's tab clicked when the chart and the panel are one at a time.
    void showPanel();
    void checkNothingCut(const char* where);
    void checkTableShowsTwoTariffs();
};

void ComparisonWindowLayoutTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
}

void ComparisonWindowLayoutTest::resizeTo(QSize size) {
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
}

QAction* ComparisonWindowLayoutTest::panelKey() {
    for (QAction* action : window().findChildren<QAction*>())
        if (action->shortcut() == QKeySequence(Qt::Key_F9))
            return action;
    return nullptr;
}

void ComparisonWindowLayoutTest::openLog(const QString& path) {
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), path);
    QTRY_VERIFY_WITH_TIMEOUT(window().myCallsLabel()->isVisible(), 60000);
    QVERIFY(panel() != nullptr);
}

void ComparisonWindowLayoutTest::showPanel() {
    if (chartArea()->oneAtATime() && !panel()->isVisible()) {
        QTabBar* tabs = chartArea()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    }
    QTRY_VERIFY(panel()->isVisible());
}

void ComparisonWindowLayoutTest::checkNothingCut(const char* where) {
    // Laid out, with the chart and the labels in their places.
    QTest::qWait(0);
    QApplication::processEvents();
    const QStringList faults = layoutFaults(window());
    QVERIFY2(faults.isEmpty(), qPrintable(QString::fromUtf8(where) + QStringLiteral(":\n") +
                                          faults.join(QLatin1Char('\n'))));
}

void ComparisonWindowLayoutTest::checkTableShowsTwoTariffs() {
    LevelsTable* table = window().levelsTable();
    if (levelsArea()->oneAtATime() && !table->isVisible()) {
        QTabBar* tabs = levelsArea()->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
    }
    QTRY_VERIFY(table->isVisible());
    QVERIFY(table->frozenColumns()->isVisible());
    QCOMPARE(table->frozenColumns()->width(),
             table->columnWidth(0) + table->columnWidth(table->columnCount() - 1));
    QVERIFY2(wholeTariffColumns(*table) >= 2,
             qPrintable(QStringLiteral("table %1 wide, frozen %2")
                            .arg(table->viewport()->width())
                            .arg(table->frozenColumns()->width())));
}

void ComparisonWindowLayoutTest::aCallLogFitsTheWindow_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("sideBySide");
    QTest::newRow("800x600") << QSize(800, 600) << false;
    QTest::newRow("1366x768") << QSize(1366, 768) << true;
}

void ComparisonWindowLayoutTest::aCallLogFitsTheWindow() {
    QFETCH(QSize, size);
    QFETCH(bool, sideBySide);
    resizeTo(size);
    openLog(kExamples + QStringLiteral("/calls.xml"));
    // The log made the window no larger, and it can be made as narrow as a
    // small screen.
    QCOMPARE(window().size(), size);
    QVERIFY2(window().minimumSizeHint().width() <= 800,
             qPrintable(QString::number(window().minimumSizeHint().width())));
    QVERIFY(window().minimumSizeHint().height() <= 600);
    QCOMPARE(chartArea()->sideBySide(), sideBySide);

    // The panel: each of its parts scrolled into view lies inside it and
    // inside the window.
    showPanel();
    checkNothingCut("the panel in view");
    QCOMPARE(panel()->zoneText(), QStringLiteral("Часовой пояс: Europe/Moscow"));
    for (QWidget* part : {static_cast<QWidget*>(panel()->findChild<QLabel*>("CallsZone")),
                          static_cast<QWidget*>(panel()->findChild<QLabel*>("CallsSummary")),
                          static_cast<QWidget*>(panel()->hourChart()),
                          static_cast<QWidget*>(panel()->monthsTable())}) {
        panel()->ensureWidgetVisible(part, 0, 0);
        QApplication::processEvents();
        const QRect inPanel(part->mapTo(panel()->viewport(), QPoint(0, 0)), part->size());
        QVERIFY2(panel()->viewport()->rect().contains(inPanel),
                 qPrintable(describe(part) + QStringLiteral(": ") + describe(inPanel)));
        const QRect inWindow(part->mapTo(&window(), QPoint(0, 0)), part->size());
        QVERIFY2(window().rect().contains(inWindow), qPrintable(describe(part)));
    }
    // The three months, each row whole in the table.
    const QTableWidget* months = panel()->monthsTable();
    QCOMPARE(months->rowCount(), 3);
    for (int row = 0; row < months->rowCount(); ++row)
        for (int column = 0; column < months->columnCount(); ++column)
            QVERIFY(months->viewport()->rect().contains(
                months->visualItemRect(months->item(row, column))));

    // The chart, the ranges and the sentence of my calls.
    showChart();
    checkNothingCut("the chart in view");
    checkTableShowsTwoTariffs();
}

// A log of six-digit minutes a month: the first column widens, and the
// window makes room beside it for two tariffs still.
void ComparisonWindowLayoutTest::sixDigitMinutesLeaveTwoTariffsInView() {
    resizeTo(QSize(800, 600));
    // One day, three calls of a day each: 4,300 minutes in a day, about
    // 131,000 a month.
    const QString log = path("long.xml");
    test::writeBytes(log.toStdString(),
                     "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
                     "<calls count=\"3\">\n"
                     "<call number=\"+79000000001\" duration=\"86000\" date=\"1788254895011\" "
                     "type=\"1\" />\n"
                     "<call number=\"+79000000002\" duration=\"86000\" date=\"1788256895011\" "
                     "type=\"2\" />\n"
                     "<call number=\"+79000000003\" duration=\"86000\" date=\"1788258895011\" "
                     "type=\"2\" />\n"
                     "</calls>\n");
    openLog(log);
    const QString heading = window().levelsTable()->item(1, 0)->text();
    QVERIFY2(heading.indexOf(QLatin1Char(' ')) >= 6, qPrintable(heading));
    QCOMPARE(window().size(), QSize(800, 600));
    QVERIFY(window().minimumSizeHint().width() <= 800);
    checkTableShowsTwoTariffs();
    checkNothingCut("six-digit minutes");
}

// At 800×600 one at a time: F9 and the tabs switch, the choice is kept for
// the next log and the next run; at 1366×768 both in view, F9 not needed.
void ComparisonWindowLayoutTest::theChartAndThePanelTakeTurnsByKeyAndTab() {
    resizeTo(QSize(800, 600));
    QAction* key = panelKey();
    QVERIFY(key != nullptr);
    QVERIFY(!key->isEnabled());
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QVERIFY(chartArea()->oneAtATime());
    QVERIFY(key->isEnabled());
    // What the log holds is shown first; the chart is a key away.
    QVERIFY(panel()->isVisible());
    QVERIFY(key->isChecked());
    press(QKeySequence(Qt::Key_F9));
    QTRY_VERIFY(window().chart()->isVisible());
    QVERIFY(!panel()->isVisible());
    QVERIFY(!key->isChecked());
    press(QKeySequence(Qt::Key_F9));
    QTRY_VERIFY(panel()->isVisible());
    QVERIFY(!window().chart()->isVisible());
    // The chart's tab, by the mouse: kept for the next log.
    showChart();
    QVERIFY(!key->isChecked());
    closeCallLog();
    QTRY_VERIFY(!window().myCallsLabel()->isVisible());
    QVERIFY(!chartArea()->tabBar()->isVisible());
    QVERIFY(!key->isEnabled());
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QVERIFY(window().chart()->isVisible());
    QVERIFY(!panel()->isVisible());

    // And for the next run.
    window().close();
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    resizeTo(QSize(800, 600));
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QVERIFY(window().chart()->isVisible());
    QVERIFY(!panel()->isVisible());

    // Room for both: side by side, without tabs.
    key = panelKey();
    resizeTo(QSize(1366, 768));
    QTRY_VERIFY(chartArea()->sideBySide());
    QVERIFY(panel()->isVisible());
    QVERIFY(window().chart()->isVisible());
    QVERIFY(!chartArea()->tabBar()->isVisible());
    QVERIFY(key->isChecked() || !key->isEnabled());
}

// Made with the first log, the panel is still reached from the chart's range
// by Tab, before the table below, and Tab goes on out of its month table.
void ComparisonWindowLayoutTest::thePanelComesAfterTheChartInTheTabOrder() {
    resizeTo(QSize(1366, 768));
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QTRY_VERIFY(chartArea()->sideBySide());
    press(QKeySequence(Qt::CTRL | Qt::Key_G));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("MinutesFrom"));
    QWidgetList reached;
    for (int i = 0; i < 12 && !reached.contains(window().levelsTable()); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << QApplication::focusWidget();
    }
    const qsizetype months = reached.indexOf(panel()->monthsTable());
    QVERIFY(months >= 0);
    QVERIFY(months < reached.indexOf(window().levelsTable()));
}

void ComparisonWindowLayoutTest::helpComesInsideTheWindow_data() {
    aCallLogFitsTheWindow_data();
}

// F1 with the log loaded: the help beside the chart, inside the window,
// which keeps its size; lines of some words, not a column of letters.
void ComparisonWindowLayoutTest::helpComesInsideTheWindow() {
    QFETCH(QSize, size);
    resizeTo(size);
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                           : &window(),
                    Qt::Key_F1);
    HelpPanel* help = nullptr;
    QTRY_VERIFY((help = window().helpPanel()) != nullptr && help->isVisible());
    QApplication::processEvents();
    QCOMPARE(window().size(), size);
    const QRect shown(help->mapTo(&window(), QPoint(0, 0)), help->size());
    QVERIFY2(window().rect().contains(shown), qPrintable(describe(shown)));
    QVERIFY(help->text()->viewport()->width() >= help->fontMetrics().averageCharWidth() * 25);
    checkNothingCut("with the help");
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowLayoutTest; });
}

#include "comparison_window_layout_test.moc"
