#include "app/compare/comparison_window.h"

#include "app/compare/break_even_list.h"
#include "app/compare/cost_chart.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/window_settings.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"

#include <QAction>
#include <QApplication>
#include <QChart>
#include <QElapsedTimer>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QSpinBox>
#include <QStyle>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <algorithm>

#include <cmath>
#include <string>

namespace tariff {

namespace {

const QString kExampleLog = QStringLiteral(TARIFF_EXAMPLES_DIR "/calls.xml");
const QString kExampleTariffs = QStringLiteral(TARIFF_EXAMPLES_DIR "/tariffs.ini");

// Four outgoing calls of 23,818 seconds on 1 and 30 September 2026 at noon
// and 18:00 in Moscow: 95,272 seconds in 30 days, 30 / 30.436875 months,
// 1610.99 minutes a month, whole 1611.
std::string longCallsLog() {
    std::string xml = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n"
                      "<calls count=\"4\">\n";
    for (const char* date : {"1788253200000", "1788274800000", "1790758800000", "1790780400000"})
        xml += std::string("  <call number=\"+79000000001\" duration=\"23818\" date=\"") + date +
               "\" type=\"2\" presentation=\"1\" />\n";
    return xml + "</calls>\n";
}

// Counts the tooltip events a widget gets: the view took the tip away at
// the first, about a second after the pointer came to rest.
class ToolTipEvents : public QObject {
public:
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ToolTip)
            ++count;
        return false;
    }
};

double distance(QColor a, QColor b) {
    return std::hypot(a.red() - b.red(), a.green() - b.green(), a.blue() - b.blue());
}

// How near the colour painted at a point and the pixels above and below it
// comes to colour: a line two pixels wide covers one of the three whole,
// wherever its middle falls.
double nearestColour(const QImage& image, QPoint at, QColor colour) {
    double nearest = 1000;
    for (int dy = -1; dy <= 1; ++dy)
        nearest = std::min(nearest, distance(image.pixelColor(at + QPoint(0, dy)), colour));
    return nearest;
}

} // namespace

// What the chart and the parts under it show, with real keys and the mouse
// at 800×600 and at 1366×768: the lines as they are drawn, tips that stay,
// my minutes past the chart's range, the break-even list's lines whole.
class ComparisonWindowChartTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void linesArePaintedWhereTheModelPutsThem_data();
    void linesArePaintedWhereTheModelPutsThem();
    void aTipStaysWhileThePointerRests_data();
    void aTipStaysWhileThePointerRests();
    void myMinutesPastTheRangeAreShown_data();
    void myMinutesPastTheRangeAreShown();
    void breakEvenLinesAreNeverCutSideways_data();
    void breakEvenLinesAreNeverCutSideways();

private:
    void addSizes();
    // The window resized as far as it goes.
    void resizeTo(QSize size);
    // The chart as it is painted now.
    QImage painted();
    // Replaces a field's text by keys.
    void retype(NumericEdit* field, const QString& text);
    // The tip at a point of the chart's viewport after the pointer came
    // there from off the lines; "" for none.
    QString hoverAt(QPoint at);
    void typeInto(QSpinBox* box, const QString& text);
    void openExampleTariffs();
    void loadLog(const QString& file);
};

void ComparisonWindowChartTest::init() {
    ComparisonTestCase::init();
    WindowSettings settings;
    settings.setCallZone(QStringLiteral("Europe/Moscow"));
}

void ComparisonWindowChartTest::addSizes() {
    QTest::addColumn<QSize>("size");
    QTest::newRow("800×600") << QSize(800, 600);
    QTest::newRow("1366×768") << QSize(1366, 768);
}

void ComparisonWindowChartTest::resizeTo(QSize size) {
    window().resize(size);
    const QSize wanted = size.expandedTo(window().minimumSizeHint());
    QTRY_COMPARE(window().size(), wanted);
}

QImage ComparisonWindowChartTest::painted() {
    CostChart* chart = window().chart();
    chart->viewport()->repaint();
    QImage image = chart->viewport()->grab().toImage();
    // In the viewport's pixels.
    return image.scaled(chart->viewport()->size());
}

void ComparisonWindowChartTest::retype(NumericEdit* field, const QString& text) {
    // As Tab brings it, scrolled into view at 800×600.
    field->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field->hasFocus());
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(field, text);
}

QString ComparisonWindowChartTest::hoverAt(QPoint at) {
    CostChart* chart = window().chart();
    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTest::mouseMove(chart->viewport(), at);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

void ComparisonWindowChartTest::typeInto(QSpinBox* box, const QString& text) {
    QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
}

void ComparisonWindowChartTest::openExampleTariffs() {
    const QString copy = path("tariffs.ini");
    QVERIFY(QFile::copy(kExampleTariffs, copy));
    startWindow({copy});
    QCOMPARE(window().tariffs().size(), std::size_t{4});
}

void ComparisonWindowChartTest::loadLog(const QString& file) {
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), file);
    QTRY_VERIFY_WITH_TIMEOUT(window().myCallsLabel()->isVisible(), 60000);
}

void ComparisonWindowChartTest::linesArePaintedWhereTheModelPutsThem_data() {
    addSizes();
}

// The lines are painted by the chart itself, the current tariff's over the
// others and the rest kept as a picture while it is typed into: the pixels
// follow every keystroke and every choice of tariff.
void ComparisonWindowChartTest::linesArePaintedWhereTheModelPutsThem() {
    QFETCH(QSize, size);
    resizeTo(size);
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    CostChart* chart = window().chart();
    const auto& lines = chart->lines();
    QCOMPARE(lines.size(), std::size_t{2});
    const QColor blue = lines[0].pen.color();
    const QColor orange = lines[1].pen.color();
    // At 800 minutes: 90 $ and 160 $, far apart.
    const int step = CostChart::kSteps * 8 / 10;
    QCOMPARE(lines[0].points[step], QPointF(800, 90));
    QCOMPARE(lines[1].points[step], QPointF(800, 160));
    QTRY_VERIFY(nearestColour(painted(), chart->viewPosition(lines[0].points[step]), blue) < 40);
    QVERIFY(nearestColour(painted(), chart->viewPosition(lines[1].points[step]), orange) < 40);

    // «Двадцать» is the current tariff: 0,2 becomes 0,15, its line at 800
    // minutes 120 $; the other line is painted where it is, whatever the
    // cost axis made of it.
    retype(window().editor()->numberEdit("OutDay"), QStringLiteral("0,15"));
    QCOMPARE(lines[1].points[step], QPointF(800, 120));
    QImage image = painted();
    QVERIFY(nearestColour(image, chart->viewPosition(lines[1].points[step]), orange) < 40);
    QVERIFY(nearestColour(image, chart->viewPosition(QPointF(800, 160)), orange) > 100);
    QVERIFY(nearestColour(image, chart->viewPosition(lines[0].points[step]), blue) < 40);

    // The other tariff chosen and typed into: its line moves, the first
    // one's stays. 10 + 0,05 × 800 = 50 $.
    TariffList* list = window().tariffList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(0)).center());
    retype(window().editor()->numberEdit("OutDay"), QStringLiteral("0,05"));
    QCOMPARE(lines[0].points[step], QPointF(800, 50));
    image = painted();
    QVERIFY(nearestColour(image, chart->viewPosition(lines[0].points[step]), blue) < 40);
    QVERIFY(nearestColour(image, chart->viewPosition(QPointF(800, 90)), blue) > 100);
    QVERIFY(nearestColour(image, chart->viewPosition(lines[1].points[step]), orange) < 40);
}

void ComparisonWindowChartTest::aTipStaysWhileThePointerRests_data() {
    addSizes();
}

// A line's tip and a replay point's stay while the pointer rests on them,
// past the moment the view used to take them away.
void ComparisonWindowChartTest::aTipStaysWhileThePointerRests() {
    QFETCH(QSize, size);
    openExampleTariffs();
    loadLog(kExampleLog);
    resizeTo(size);
    showChart();
    CostChart* chart = window().chart();
    ToolTipEvents events;
    chart->viewport()->installEventFilter(&events);

    // The tip came at once; the pointer rests until the view's own tooltip
    // event has come, and a while longer, as long as Qt takes a tip away
    // in (its hiding waits 300 ms): the tip is still there, unchanged.
    const auto staysAfterTheViewsEvent = [&](const QString& tip) {
        events.count = 0;
        QTRY_VERIFY_WITH_TIMEOUT(events.count > 0, 10000);
        QElapsedTimer rested;
        rested.start();
        do {
            QTest::qWait(20);
            QVERIFY(QToolTip::isVisible());
            QCOMPARE(QToolTip::text(), tip);
        } while (rested.elapsed() <= 500);
    };
    // A line at 500 minutes, away from my minutes' points.
    const QPointF onLine = chart->lines()[3].points[CostChart::kSteps / 2];
    QCOMPARE(onLine.x(), 500.0);
    QString tip;
    QTRY_VERIFY((tip = hoverAt(chart->viewPosition(onLine)), !tip.isEmpty()));
    QVERIFY2(tip.contains(QStringLiteral(" мин: ")), qPrintable(tip));
    staysAfterTheViewsEvent(tip);

    const CostChart::ReplayPoint& point = chart->replayPoints()[1];
    const QString replay = QStringLiteral("Секундный\nМои звонки: 805 мин/мес.\n"
                                          "Модель: 20,5 USD/мес.\nПо звонкам: 20,7 USD/мес.");
    QTRY_COMPARE(hoverAt(chart->viewPosition(point.point)), replay);
    staysAfterTheViewsEvent(replay);

    // Off everything the tip goes.
    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
    chart->viewport()->removeEventFilter(&events);
}

void ComparisonWindowChartTest::myMinutesPastTheRangeAreShown_data() {
    addSizes();
}

// A log of 1611 minutes a month: loading it widens 0–1000 to show them;
// narrowed again, the chart says where they are with an arrow at its edge,
// and their points, not shown, leave the cost axis as it was without them.
// The rows of my minutes are headed whole.
void ComparisonWindowChartTest::myMinutesPastTheRangeAreShown() {
    QFETCH(QSize, size);
    openExampleTariffs();
    resizeTo(size);
    CostChart* chart = window().chart();
    auto* to = window().findChild<QSpinBox*>(QStringLiteral("MinutesTo"));
    QCOMPARE(to->value(), 1000);
    auto* costAxis = qobject_cast<QValueAxis*>(chart->chart()->axes(Qt::Vertical).constFirst());
    const double highWithoutLog = costAxis->max();

    const QString log = path("long.xml");
    test::writeBytes(log.toStdString(), longCallsLog());
    loadLog(log);
    QCOMPARE(to->value(), 1800);
    QCOMPARE(chart->myMinutesLine().size(), 2);
    QCOMPARE(chart->myMinutesLine()[0].x(), 1611.0);
    QVERIFY(!chart->myMinutesArrow());
    QCOMPARE(chart->replayPoints().size(), std::size_t{4});

    typeInto(to, QStringLiteral("1000"));
    QCOMPARE(to->value(), 1000);
    QVERIFY(chart->myMinutesLine().isEmpty());
    QVERIFY(chart->replayPoints().empty());
    QVERIFY(chart->myMinutesArrow());
    QVERIFY(chart->myMinutesArrow()->right);
    QCOMPARE(chart->myMinutesArrow()->text, QStringLiteral("Мои звонки: 1611 мин"));
    // The typed shares again, so the lines are those of before the log.
    press(window().sharesFromLogAction()->shortcut());
    QVERIFY(!window().sharesFromLogAction()->isChecked());
    QCOMPARE(costAxis->max(), highWithoutLog);

    // «1611 модель» and «1611 по звонкам» fit the first column, which the
    // frozen view shows as wide.
    LevelsTable* table = window().levelsTable();
    QCOMPARE(table->item(1, 0)->text(), QStringLiteral("1611 по звонкам"));
    const int margin =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    for (int row = 0; row < 2; ++row) {
        const double needed =
            QFontMetricsF(table->font()).horizontalAdvance(table->item(row, 0)->text()) + margin;
        QVERIFY(needed <= table->visualRect(table->model()->index(row, 0)).width());
    }
    QCOMPARE(table->frozenColumns()->columnWidth(0), table->columnWidth(0));
}

void ComparisonWindowChartTest::breakEvenLinesAreNeverCutSideways_data() {
    addSizes();
    QTest::newRow("1000×650, the window's own") << QSize(1000, 650);
}

// Long names make long lines: each row of the list is tall enough for the
// longest to wrap within the list's width, and none runs off sideways.
void ComparisonWindowChartTest::breakEvenLinesAreNeverCutSideways() {
    QFETCH(QSize, size);
    std::string ini;
    for (int i = 1; i <= 6; ++i)
        ini += "[Длинное имя тарифа " + std::to_string(i) +
               "]\nDecimalSeparator=.\nCurs_Value=30\nAb_Value=" + std::to_string(i * 3) +
               "\nInPoint_Value=60\nOutPoint_Value=60\nOutDay_Value=0." +
               std::to_string(30 - i * 4) + "\n\n";
    const QString file = path("long names.ini");
    test::writeBytes(file.toStdString(), ini);
    startWindow({file});
    resizeTo(size);
    BreakEvenList* list = window().breakEvenList();
    QCOMPARE(list->model()->rowCount(), 15);
    QVERIFY(list->rowLines() >= 2);
    QVERIFY(list->rowLines() <= BreakEvenList::kMostLines);
    const int margin =
        2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
    const QFontMetrics metrics = list->fontMetrics();
    int checked = 0;
    for (int row = 0; row < list->model()->rowCount(); ++row) {
        const QRect rect = list->visualRect(list->model()->index(row, 0));
        if (!list->viewport()->rect().intersects(rect))
            continue;
        ++checked;
        QVERIFY(rect.right() <= list->viewport()->rect().right() + 1);
        const QString line = list->lineText(row);
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, rect.width() - margin, 1 << 20),
                                                   Qt::TextWordWrap, line);
        QVERIFY2(wrapped.height() <= rect.height() && wrapped.width() <= rect.width() - margin,
                 qPrintable(line));
    }
    QVERIFY(checked >= 2);
    // Short names, short rows: «A — B: 100,0 мин» takes one line.
    startWindow();
    resizeTo(size);
    typeTariff(QStringLiteral("A"), kTenPlusTenCents);
    typeTariff(QStringLiteral("B"), kTwentyCents);
    QCOMPARE(window().breakEvenList()->lineText(0), QStringLiteral("A — B: 100,0 мин"));
    QCOMPARE(window().breakEvenList()->rowLines(), 1);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowChartTest; });
}
#include "comparison_window_chart_test.moc"
