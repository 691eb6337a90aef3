#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QApplication>
#include <QChart>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLineEdit>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace tariff {

namespace {

// 15,2 + 0,0506 a minute: cheaper than ten plus ten cents from 105,3
// minutes (5,2 / 0,0494), so with twenty cents the cheapest changes at 100,0
// and at 105,3 minutes.
const TypedInputs kFifteenPlusFiveCents{
    {"Curs", "30"}, {"Ab", "15,2"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,0506"}};

} // namespace

// What the comparison window's numbers look like: the table's cells whole,
// the chart's minutes range and its axis, the break-even labels apart.
class ComparisonWindowNumbersTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void everyTableCellIsShownWhole();
    void rangeBoxesKeepFromBelowTo();
    void storedRangeOpensAsOneTheBoxesHold_data();
    void storedRangeOpensAsOneTheBoxesHold();
    void breakEvenLabelsCoverNoOther();

private:
    void resizeTo(QSize size);
    QSpinBox* box(const char* name);
    // Selects the box's text with the keyboard, types text and presses key.
    void typeInto(QSpinBox* box, const QString& text, Qt::Key key = Qt::Key_Return);
    // The labels the minutes axis shows, left to right, a blank between.
    QString minutesAxisLabels();
    QString minutesAxisFault(int from, int to);
    void verifyCellsWhole();
    void verifyLabelsApart();
};

void ComparisonWindowNumbersTest::resizeTo(QSize size) {
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
}

QSpinBox* ComparisonWindowNumbersTest::box(const char* name) {
    return window().findChild<QSpinBox*>(QLatin1String(name));
}

void ComparisonWindowNumbersTest::typeInto(QSpinBox* box, const QString& text, Qt::Key key) {
    QTest::mouseClick(box->findChild<QLineEdit*>(), Qt::LeftButton);
    QTRY_VERIFY(box->hasFocus());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(QApplication::focusWidget(), text);
    QTest::keyClick(QApplication::focusWidget(), key);
}

QString ComparisonWindowNumbersTest::minutesAxisLabels() {
    QChart* chart = window().chart()->chart();
    const qreal plotBottom = chart->mapToScene(chart->plotArea().bottomLeft()).y();
    // The axis's labels stand between the plot and the axis's title.
    qreal titleTop = -1;
    const QList<QGraphicsItem*> items = chart->scene()->items();
    for (QGraphicsItem* item : items) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text != nullptr && text->isVisible() &&
            text->toPlainText() == QStringLiteral("Минут в месяц"))
            titleTop = text->sceneBoundingRect().top();
    }
    if (titleTop < 0)
        return QStringLiteral("(no title)");
    std::multimap<qreal, QString> byX;
    for (QGraphicsItem* item : items) {
        auto* text = qgraphicsitem_cast<QGraphicsTextItem*>(item);
        if (text == nullptr || !text->isVisible())
            continue;
        const QRectF at = text->sceneBoundingRect();
        if (at.top() >= plotBottom && at.top() < titleTop)
            byX.emplace(at.center().x(), text->toPlainText());
    }
    QStringList labels;
    for (const auto& [x, label] : byX)
        labels << label;
    return labels.join(QLatin1Char(' '));
}

// Each cell's text in its font and the style's margins on both sides, as the
// table's delegate draws it, is no wider than the cell: no "…".
void ComparisonWindowNumbersTest::verifyCellsWhole() {
    LevelsTable* table = window().levelsTable();
    const int margin =
        2 * (table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, table) + 1);
    QVERIFY(table->rowCount() > 0);
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column) {
            QTableWidgetItem* item = table->item(row, column);
            if (item == nullptr || item->text().isEmpty())
                continue;
            const QFont font = item->data(Qt::FontRole).isValid() ? item->font() : table->font();
            const qreal needed = QFontMetricsF(font).horizontalAdvance(item->text()) + margin;
            const int width = table->visualRect(table->model()->index(row, column)).width();
            QVERIFY2(needed <= width, qPrintable(QStringLiteral("row %1 column %2: \"%3\" needs "
                                                                "%4 pixels of %5")
                                                     .arg(row)
                                                     .arg(column)
                                                     .arg(item->text())
                                                     .arg(needed)
                                                     .arg(width)));
        }
}

void ComparisonWindowNumbersTest::everyTableCellIsShownWhole() {
    resizeTo(QSize(800, 600));
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    verifyCellsWhole();

    // A fee of billions typed into the first tariff: its costs grow longer
    // and the cheapest (bold) moves to the other tariff in every row.
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(0)).center());
    QTRY_COMPARE(window().editor()->nameEdit()->text(), QStringLiteral("Двадцать"));
    NumericEdit* fee = window().editor()->numberEdit("Ab");
    fee->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fee, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fee, QStringLiteral("196400000000"));
    QTest::keyClick(fee, Qt::Key_Tab);
    QVERIFY(window().levelsTable()->item(0, 1)->text().startsWith(QStringLiteral("1964")));
    QVERIFY(window().levelsTable()->item(0, 2)->data(LevelsTable::kCheapestRole).toBool());
    verifyCellsWhole();
    const int wide = window().levelsTable()->columnWidth(1);

    // And back to a short one: the column fits again, not wider.
    fee->setFocus(Qt::TabFocusReason);
    QTest::keyClick(fee, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fee, QStringLiteral("0"));
    QTest::keyClick(fee, Qt::Key_Tab);
    verifyCellsWhole();
    QVERIFY(window().levelsTable()->columnWidth(1) < wide);
}

// What is wrong with the minutes axis over from..to, empty when nothing:
// at least two labels, each a whole number with the same decimals (not cut
// to "1000..."), inside the range, all different and a round step apart
// (1, 2 or 5 times a power of ten), or just the range's two ends; a step
// of a fraction of a minute always divides the range, so it shows its ends.
QString ComparisonWindowNumbersTest::minutesAxisFault(int from, int to) {
    const QString shown = minutesAxisLabels();
    const QStringList labels = shown.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const QString fault = shown + QStringLiteral(" over %1..%2: ").arg(from).arg(to);
    if (labels.size() < 2)
        return fault + QStringLiteral("fewer than two labels");
    const QRegularExpression number(QStringLiteral("^\\d+(,(\\d+))?$"));
    const qsizetype decimals = number.match(labels[0]).captured(2).size();
    std::vector<double> values;
    for (const QString& label : labels) {
        const QRegularExpressionMatch match = number.match(label);
        if (!match.hasMatch() || match.captured(2).size() != decimals)
            return fault + label + QStringLiteral(" is not a number like the first");
        values.push_back(QString(label).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
        if (values.back() < from || values.back() > to)
            return fault + label + QStringLiteral(" is outside the range");
    }
    const double step = values[1] - values[0];
    for (std::size_t i = 1; i < values.size(); ++i)
        if (std::abs(values[i] - values[i - 1] - step) > 1e-6 || step <= 0)
            return fault + QStringLiteral("steps differ or go back");
    const double scale = std::pow(10.0, std::floor(std::log10(step)));
    const double mantissa = step / scale;
    const bool round = std::abs(mantissa - 1) < 1e-6 || std::abs(mantissa - 2) < 1e-6 ||
                       std::abs(mantissa - 5) < 1e-6;
    const bool ends = values.front() == from && values.back() == to;
    if (!round && !(ends && values.size() == 2))
        return fault + QStringLiteral("the step is not round");
    if (decimals > 0 && !ends)
        return fault + QStringLiteral("a fraction of a minute without the ends");
    if (std::abs(step * std::pow(10.0, double(decimals)) -
                 std::round(step * std::pow(10.0, double(decimals)))) > 1e-6)
        return fault + QStringLiteral("too few decimals for the step");
    return {};
}

void ComparisonWindowNumbersTest::rangeBoxesKeepFromBelowTo() {
    resizeTo(QSize(800, 600));
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    QSpinBox* from = box("MinutesFrom");
    QSpinBox* to = box("MinutesTo");
    QTRY_COMPARE(minutesAxisFault(0, 1000), QString());

    typeInto(from, QStringLiteral("500"));
    QCOMPARE(from->value(), 500);
    QCOMPARE(to->value(), 1000);
    // «до» 100 takes «от» along, as far as 0.
    typeInto(to, QStringLiteral("100"));
    QCOMPARE(from->value(), 0);
    QCOMPARE(to->value(), 100);
    QTRY_COMPARE(minutesAxisFault(0, 100), QString());
    QCOMPARE(window().chart()->lines()[0].points.first().x(), 0.0);
    QCOMPARE(window().chart()->lines()[0].points.last().x(), 100.0);

    // 0..0: «до» is at least 1, a minute in tenths.
    typeInto(to, QStringLiteral("0"));
    QCOMPARE(from->value(), 0);
    QCOMPARE(to->value(), 1);
    QTRY_COMPARE(minutesAxisFault(0, 1), QString());
    QVERIFY2(minutesAxisLabels().contains(QStringLiteral("0,")), qPrintable(minutesAxisLabels()));

    // 500 to 501: "500 500 501 501 501" no more.
    typeInto(from, QStringLiteral("500"));
    QCOMPARE(to->value(), 501); // the span of 1 kept
    QTRY_COMPARE(minutesAxisFault(500, 501), QString());

    // Typed digit by digit, "1500" passes 1, 15 and 150: «от» stays until
    // the number is complete.
    typeInto(from, QStringLiteral("1000"), Qt::Key_Tab);
    QCOMPARE(from->value(), 1000);
    QCOMPARE(to->value(), 1001);
    typeInto(to, QStringLiteral("1500"), Qt::Key_Tab);
    QCOMPARE(from->value(), 1000);
    QCOMPARE(to->value(), 1500);

    // A step of «от» past «до» pushes the range along.
    typeInto(from, QStringLiteral("1450"));
    QTest::keyClick(from, Qt::Key_Up);
    QCOMPARE(from->value(), 1550);
    QCOMPARE(to->value(), 1600);
    QTRY_COMPARE(minutesAxisFault(1550, 1600), QString());

    // The last minute the boxes hold, in a small window and a large one.
    typeInto(from, QStringLiteral("999999"));
    QCOMPARE(from->value(), 999999);
    QCOMPARE(to->value(), 1000000);
    QTRY_COMPARE(minutesAxisFault(999999, 1000000), QString());
    QTest::keyClick(from, Qt::Key_Up);
    QCOMPARE(from->value(), 999999);
    resizeTo(QSize(1200, 900));
    QTRY_COMPARE(minutesAxisFault(999999, 1000000), QString());

    // Kept for the next run as shown.
    startWindow();
    QCOMPARE(box("MinutesFrom")->value(), 999999);
    QCOMPARE(box("MinutesTo")->value(), 1000000);
}

void ComparisonWindowNumbersTest::storedRangeOpensAsOneTheBoxesHold_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::newRow("from=1000000, to=-5")
        << QStringLiteral("from=1000000\nto=-5") << 999999 << 1000000;
    QTest::newRow("0..0") << QStringLiteral("from=0\nto=0") << 0 << 1;
    QTest::newRow("500..501") << QStringLiteral("from=500\nto=501") << 500 << 501;
    QTest::newRow("500..100") << QStringLiteral("from=500\nto=100") << 500 << 1500;
    QTest::newRow("words") << QStringLiteral("from=ab\nto=1e3") << 0 << 1000;
    QTest::newRow("beyond any int")
        << QStringLiteral("from=-99999999999\nto=99999999999") << 0 << 1000000;
}

// A range in tariff-compare.INI written by hand or another program opens
// as the boxes would have made it, and the axis names each tick once.
void ComparisonWindowNumbersTest::storedRangeOpensAsOneTheBoxesHold() {
    QFETCH(QString, stored);
    QFETCH(int, from);
    QFETCH(int, to);
    QVERIFY(window().close());
    test::writeBytes(settingsFile().toStdString(), "[Chart]\n" + stored.toStdString() + "\n");
    startWindow();
    resizeTo(QSize(800, 600));
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    QCOMPARE(box("MinutesFrom")->value(), from);
    QCOMPARE(box("MinutesTo")->value(), to);
    QTRY_COMPARE(minutesAxisFault(from, to), QString());
    const QList<QPointF> points = window().chart()->lines()[0].points;
    QCOMPARE(points.first().x(), double(from));
    QCOMPARE(points.last().x(), double(to));
}

void ComparisonWindowNumbersTest::verifyLabelsApart() {
    const auto& labels = window().chart()->breakEvenLabels();
    QCOMPARE(labels.size(), std::size_t{2});
    QCOMPARE(labels[0]->text(), QStringLiteral("100,0 мин"));
    QCOMPARE(labels[1]->text(), QStringLiteral("105,3 мин"));
    QTRY_VERIFY(!labels[0]->sceneBoundingRect().intersects(labels[1]->sceneBoundingRect()));
    for (QGraphicsSimpleTextItem* label : labels) {
        QVERIFY(label->isVisible());
        QVERIFY(window().chart()->sceneRect().contains(label->sceneBoundingRect()));
    }
}

// The cheapest changes at 100,0 and 105,4 minutes: a few pixels apart over
// 1000 minutes, one pixel over a million; the labels stand apart.
void ComparisonWindowNumbersTest::breakEvenLabelsCoverNoOther() {
    resizeTo(QSize(800, 600));
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Пятнадцать и пять"), kFifteenPlusFiveCents);
    verifyLabelsApart();
    typeInto(box("MinutesTo"), QStringLiteral("1000000"));
    QCOMPARE(box("MinutesTo")->value(), 1000000);
    verifyLabelsApart();
    // Larger, then smaller again: placed anew each time the plot changes.
    resizeTo(QSize(1200, 900));
    verifyLabelsApart();
    resizeTo(QSize(800, 600));
    verifyLabelsApart();
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowNumbersTest; });
}

#include "comparison_window_numbers_test.moc"
