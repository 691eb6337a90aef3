// The comparison window's chart, table and list as tariffs are typed or
// taken from the calculator.
#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/currency.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "core/calc/error.h"
#include "core/compare/tariff_comparison.h"
#include "core/tariff/tariff_terms.h"
#include "core/tariff_file/tariff_file.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QLabel>
#include <QRegularExpression>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include <cmath>

namespace tariff {

class ComparisonWindowTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void emptyComparisonSaysHowToAddATariff();
    void twoTypedTariffsGiveTwoLinesAndOneBreakEven();
    void rublesRankByEachTariffsOwnRate();
    void failingTariffShowsItsMessageAndHasNoLine();
    void chartPointsAreTheCoreCosts();
    void costAxisNumbersHaveTheirStepsDecimals();
    void fromCalculatorAddsItsTariffAndLeavesItsFile();
    void hoveringALineShowsItsTariffMinutesAndCost();
};

// Follows the hint and the editor through empty, filled, emptied and filled again. The two swap
// places: while there is no tariff the hint is visible and the editor is not.
void ComparisonWindowTest::emptyComparisonSaysHowToAddATariff() {
    auto* hint = window().findChild<QLabel*>(QStringLiteral("NoTariffs"));
    QVERIFY(hint != nullptr);
    QVERIFY(hint->isVisible());
    QCOMPARE(hint->text(), QStringLiteral("Тарифов пока нет.\n\n"
                                          "Добавить тариф: Ctrl+T\n"
                                          "Взять тариф из калькулятора: Ctrl+Shift+K\n"
                                          "Открыть файл сравнения: Ctrl+O"));
    // The editor does not exist until the first tariff is there, so editor() must not be
    // dereferenced in a window that has had none. Later it is hidden and kept, not destroyed.
    QVERIFY(window().editor() == nullptr);

    typeTariff(QStringLiteral("Один"), kTwentyCents);
    QVERIFY(!hint->isVisible());
    QVERIFY(window().editor()->isVisible());

    // The last tariff removed from the list: the hint again.
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    press(QKeySequence::Delete);
    QVERIFY(window().tariffs().empty());
    QVERIFY(hint->isVisible());
    QVERIFY(!window().editor()->isVisible());

    // The next tariff is typed into the same editor.
    TariffEditor* editor = window().editor();
    typeTariff(QStringLiteral("Два"), kTenPlusTenCents);
    QCOMPARE(window().editor(), editor);
    // The size of 1 shows that the removed tariff did not come back with the reused editor.
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QCOMPARE(window().tariffs()[0].name, std::string("Два"));
    QVERIFY(editor->isVisible());
}

void ComparisonWindowTest::twoTypedTariffsGiveTwoLinesAndOneBreakEven() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);

    QCOMPARE(window().tariffs().size(), std::size_t{2});
    QCOMPARE(window().chart()->lines().size(), std::size_t{2});
    QCOMPARE(window().chart()->lines()[1].name, QStringLiteral("Двадцать"));

    // 10 $ + 0,1 $ a minute against 0,2 $ a minute: equal where the fee
    // is 0,1 $ a minute's difference, at 10 / 0,1 = 100 minutes.
    const auto& marks = window().chart()->breakEvenMarks();
    QCOMPARE(marks.size(), std::size_t{1});
    QCOMPARE(marks[0].x(), 100.0);
    QCOMPARE(window().chart()->breakEvenLabels()[0]->text(), QStringLiteral("100,0 мин"));
    QCOMPARE(window().rangesLabel()->text(),
             QStringLiteral("Самый дешёвый: 0–100,0 мин: Двадцать; от 100,0 мин: Десять и десять"));

    // The table: the calculator's digits, the cheapest marked.
    LevelsTable* table = window().levelsTable();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("11,0"));
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("2,0"));
    QVERIFY(table->item(0, 2)->data(LevelsTable::kCheapestRole).toBool());
    QVERIFY(table->item(99, 1)->data(LevelsTable::kCheapestRole).toBool());
    QCOMPARE(table->item(99, 3)->text(), QStringLiteral("Десять и десять"));
    QVERIFY(window().isWindowModified());
}

// Each tariff's rubles are its dollars at its own rate, so the rubles can
// rank the tariffs differently. The three tariffs of
// tests/compare/tariff_comparison_test.cpp (the arithmetic is there):
// A = 10 + 0.10 m dollars at 28.5 rubles, B = 20 + 0.15 m at 10 and
// C = 31 + 0.02 m at 28.5. In dollars A is cheapest, then C from 262.5
// minutes; in rubles B (200 + 1.5 m), then C (883.5 + 0.57 m) from
// 683.5 / 0.93 = 734.9 minutes.
void ComparisonWindowTest::rublesRankByEachTariffsOwnRate() {
    typeTariff(
        QStringLiteral("A"),
        {{"Curs", "28,5"}, {"Ab", "10"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,1"}});
    typeTariff(
        QStringLiteral("B"),
        {{"Curs", "10"}, {"Ab", "20"}, {"InPoint", "60"}, {"OutPoint", "60"}, {"OutDay", "0,15"}});
    typeTariff(QStringLiteral("C"), {{"Curs", "28,5"},
                                     {"Ab", "31"},
                                     {"InPoint", "60"},
                                     {"OutPoint", "60"},
                                     {"OutDay", "0,02"}});
    LevelsTable* table = window().levelsTable();
    // Row 9 is 100 minutes, 72 is 730, 73 is 740; column 4 names the cheapest.
    auto cheapestAt = [&](int row) {
        QStringList marked;
        for (int column = 1; column <= 3; ++column)
            if (table->item(row, column)->data(LevelsTable::kCheapestRole).toBool())
                marked << table->horizontalHeaderItem(column)->text();
        return marked.join(QLatin1Char(' ')) + QStringLiteral(" / ") + table->item(row, 4)->text();
    };

    press(QKeySequence(Qt::CTRL | Qt::Key_2));
    QCOMPARE(window().currency(), Currency::rub);
    QCOMPARE(table->item(9, 1)->text(), QStringLiteral("570,0"));
    QCOMPARE(table->item(9, 2)->text(), QStringLiteral("350,0"));
    QCOMPARE(table->item(9, 3)->text(), QStringLiteral("940,5"));
    QCOMPARE(cheapestAt(9), QStringLiteral("B / B"));
    QCOMPARE(cheapestAt(72), QStringLiteral("B / B"));
    QCOMPARE(cheapestAt(73), QStringLiteral("C / C"));
    QCOMPARE(window().rangesLabel()->text(),
             QStringLiteral("Самый дешёвый: 0–734,9 мин: B; от 734,9 мин: C"));
    const auto& marks = window().chart()->breakEvenMarks();
    QCOMPARE(marks.size(), std::size_t{1});
    QCOMPARE(window().chart()->breakEvenLabels()[0]->text(), QStringLiteral("734,9 мин"));
    QVERIFY(std::abs(marks[0].x() - 683.5 / 0.93) < 1e-9);
    // The thick line: B's rubles from 0, C's after the change, which meet
    // in one point (B's cost there is C's: 200 + 1.5 m = 883.5 + 0.57 m).
    const QList<QPointF> envelope = window().chart()->envelope();
    QCOMPARE(envelope.size(), 3);
    const QPointF expected[] = {
        {0, 200}, {683.5 / 0.93, 200 + 1.5 * 683.5 / 0.93}, {1000, 883.5 + 570}};
    for (int k = 0; k < 3; ++k) {
        QVERIFY2(std::abs(envelope[k].x() - expected[k].x()) < 1e-6,
                 qPrintable(QString::number(k)));
        QVERIFY2(std::abs(envelope[k].y() - expected[k].y()) < 1e-6,
                 qPrintable(QString::number(k)));
    }

    press(QKeySequence(Qt::CTRL | Qt::Key_1));
    QCOMPARE(table->item(9, 1)->text(), QStringLiteral("20,0"));
    QCOMPARE(cheapestAt(9), QStringLiteral("A / A"));
    QCOMPARE(cheapestAt(73), QStringLiteral("C / C"));
    QCOMPARE(window().rangesLabel()->text(),
             QStringLiteral("Самый дешёвый: 0–262,5 мин: A; от 262,5 мин: C"));
    QCOMPARE(window().chart()->breakEvenLabels()[0]->text(), QStringLiteral("262,5 мин"));
}

void ComparisonWindowTest::failingTariffShowsItsMessageAndHasNoLine() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    const ModalLog log = whileModal([&] { typeTariff(QStringLiteral("Нули"), kAllZero); });
    QCOMPARE(log.texts, QStringList());

    QCOMPARE(window().tariffList()->item(1)->text(),
             QStringLiteral("Нули\nЕдиница тарификации не может быть 0 с."));
    QCOMPARE(window().chart()->lines().size(), std::size_t{1});
    QCOMPARE(window().chart()->lines()[0].name, QStringLiteral("Десять и десять"));
    QVERIFY(window().chart()->breakEvenMarks().empty());

    // Fixing the billing units brings its line back.
    QTest::mouseClick(
        window().tariffList()->viewport(), Qt::LeftButton, {},
        window().tariffList()->visualItemRect(window().tariffList()->item(1)).center());
    for (const char* unit : {"InPoint", "OutPoint"}) {
        NumericEdit* edit = window().editor()->numberEdit(unit);
        edit->setFocus(Qt::TabFocusReason);
        QTest::keyClicks(edit, QStringLiteral("60"));
    }
    QCOMPARE(window().tariffList()->item(1)->text(), QStringLiteral("Нули"));
    QCOMPARE(window().chart()->lines().size(), std::size_t{2});
}

// A is the worked tariff: a fee of 10 dollars, half the talk outgoing at
// 0.1 a minute by day and 0.05 at night (20 %), 0.09 a minute; half
// incoming at 0.05 a half-minute with 10 % free, also 0.09 a minute. So
// 10 + 0.09 m dollars, and at 28.5 rubles 285 + 2.565 m. B is 0.2 m
// dollars, and at 30 rubles 6 m.
void ComparisonWindowTest::chartPointsAreTheCoreCosts() {
    typeTariff(QStringLiteral("A"), {{"Curs", "28,5"},
                                     {"Ab", "10"},
                                     {"InTotal", "50"},
                                     {"InPoint", "30"},
                                     {"InDay", "0,05"},
                                     {"InNight", "0,05"},
                                     {"InFree", "10"},
                                     {"OutPoint", "60"},
                                     {"OutDay", "0,1"},
                                     {"OutNight", "0,05"},
                                     {"OutNightProc", "20"}});
    typeTariff(QStringLiteral("B"), kTwentyCents);
    struct Line {
        double fee;
        double perMinute;
    };
    const Line dollars[] = {{10, 0.09}, {0, 0.2}};
    const Line rubles[] = {{285, 2.565}, {0, 6}};
    for (Qt::Key currency : {Qt::Key_1, Qt::Key_2}) {
        press(QKeySequence(Qt::CTRL | currency));
        const TariffComparison core(window().tariffs());
        QCOMPARE(window().chart()->lines().size(), std::size_t{2});
        for (const CostChart::TariffLine& line : window().chart()->lines()) {
            const ComparedTariff& tariff = core.tariffs()[line.tariff];
            const Line expected = (currency == Qt::Key_1 ? dollars : rubles)[line.tariff];
            QCOMPARE(line.points.size(), qsizetype{CostChart::kSteps + 1});
            for (const QPointF& point : line.points) {
                // Within the rounding of the six-byte reals the costs are kept in.
                const double cost = expected.fee + expected.perMinute * point.x();
                QVERIFY2(std::abs(point.y() - cost) <= 1e-9 * std::max(1.0, cost),
                         qPrintable(QStringLiteral("%1 minutes: %2, not %3")
                                        .arg(point.x())
                                        .arg(point.y(), 0, 'g', 17)
                                        .arg(cost, 0, 'g', 17)));
            }
            // At the table's levels the points are the table's costs.
            const QPointF hundred = line.points.at(CostChart::kSteps / 10);
            QCOMPARE(hundred.x(), 100.0);
            QCOMPARE(hundred.y(), static_cast<double>(tariff.cost(
                                      9, currency == Qt::Key_1 ? Currency::usd : Currency::rub)));
        }
    }
}

void ComparisonWindowTest::costAxisNumbersHaveTheirStepsDecimals() {
    QChart* chart = window().chart()->chart();
    auto* cost = qobject_cast<QValueAxis*>(chart->axes(Qt::Vertical).constFirst());
    auto* minutes = qobject_cast<QValueAxis*>(chart->axes(Qt::Horizontal).constFirst());
    QVERIFY(cost != nullptr && minutes != nullptr);
    // The decimal comma comes from the chart's locale. The sample number also checks that the
    // thousands are not set apart by a separator.
    QVERIFY(chart->localizeNumbers());
    QCOMPARE(chart->locale().toString(1000.5, 'f', 1), QStringLiteral("1000,5"));

    // Nothing to cost: 0 to 1,5 in steps of 0,5, which whole numbers would
    // print as 0, 0, 1, 2.
    QCOMPARE(cost->max(), 1.5);
    QCOMPARE(cost->labelFormat(), QStringLiteral("%.1f"));
    // Up to 200 $: whole steps.
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    // The cost at 1000 minutes is 0.2 * 1000 = 200 dollars and the axis ends at 400. Its steps are
    // whole numbers now, so the decimal disappears from the format.
    QCOMPARE(cost->max(), 400.0);
    QCOMPARE(cost->labelFormat(), QStringLiteral("%.0f"));
    QCOMPARE(minutes->labelFormat(), QStringLiteral("%.0f"));
}

void ComparisonWindowTest::fromCalculatorAddsItsTariffAndLeavesItsFile() {
    const std::string calculatorFile = folder().file("tariff.INI");
    const std::string bytes =
        "[TForm1]\r\nShowCmd=1\r\nAb_Value=10\r\nCurs_Value=28,75\r\nInPoint_Value=60\r\n"
        "OutPoint_Value=60\r\nOutDay_Value=0,1\r\n";
    test::writeBytes(calculatorFile, bytes);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    QCOMPARE(window().tariffs().size(), std::size_t{1});
    QCOMPARE(window().tariffs()[0].name, std::string("tariff"));
    QVERIFY(window().tariffs()[0].params.exchangeRate == 28.8L);
    QCOMPARE(window().editor()->numberEdit("Curs")->text(), QStringLiteral("28,8"));

    // Saving never goes to the calculator's file.
    const QString own = QString::fromStdString(folder().file("own.ini"));
    pressWithFileName(QKeySequence::Save, own);
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_K));
    QCOMPARE(window().tariffs()[1].name, std::string("tariff (2)"));
    QCOMPARE(test::readBytes(calculatorFile), bytes);
}

// The pointer on a line shows the tariff, the minutes under it and that
// tariff's cost there; off the lines the tip goes away.
void ComparisonWindowTest::hoveringALineShowsItsTariffMinutesAndCost() {
    typeTariff(QStringLiteral("Десять и десять"), kTenPlusTenCents);
    typeTariff(QStringLiteral("Двадцать"), kTwentyCents);
    CostChart* chart = window().chart();
    // 600 minutes: "Двадцать" is not the cheapest there, so its thin line is alone.
    const CostChart::TariffLine& line = chart->lines()[1];
    const QPointF point = line.points.at(CostChart::kSteps * 6 / 10);
    QCOMPARE(point.x(), 600.0);
    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTest::mouseMove(chart->viewport(), chart->viewPosition(point));
    QTRY_VERIFY(QToolTip::isVisible());

    // The minutes are where the pointer is, within a pixel or two of 600.
    const QRegularExpressionMatch whole =
        QRegularExpression(QStringLiteral("\\n(\\d+),0 мин")).match(QToolTip::text());
    QVERIFY2(whole.hasMatch(), qPrintable(QToolTip::text()));
    const int minutes = whole.captured(1).toInt();
    QVERIFY(std::abs(minutes - 600) <= 5);
    // 0,2 $ a minute and no fee: m minutes cost m / 5 dollars, whose tenths
    // are twice the remainder (603 minutes: 120,6).
    QCOMPARE(QToolTip::text(), QStringLiteral("Двадцать\n%1,0 мин: %2,%3 USD/мес.")
                                   .arg(minutes)
                                   .arg(minutes / 5)
                                   .arg(minutes % 5 * 2));

    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
}

} // namespace tariff

// Passes a function that creates the test, not a finished object, so the test is constructed
// inside runFormTests and not before it.
int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowTest; });
}

#include "comparison_window_test.moc"
