#include "app/compare/comparison_window.h"

#include "app/compare/cost_chart.h"
#include "app/compare/folding_box.h"
#include "app/compare/levels_table.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/tariff_list.h"
#include "app/compare/window_settings.h"
#include "gui/numeric_edit.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QSpinBox>
#include <QTimeEdit>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

namespace tariff {

namespace {

const QString kExampleLog = QStringLiteral(TARIFF_EXAMPLES_DIR "/calls.xml");
const QString kExampleTariffs = QStringLiteral(TARIFF_EXAMPLES_DIR "/tariffs.ini");

} // namespace

// My calls in the comparison window, on docs/examples: the example tariffs
// priced on the example log in Europe/Moscow. The figures are what
// `tariff-report usage --zone Europe/Moscow --separator ',' calls.xml
// tariffs.ini` prints: 805 min a month; model / replay in USD Минутный 20,0 /
// 21,7, Секундный 20,5 / 20,7 (the cheapest), Полминутный 21,3 / 22,2,
// Ночной 22,5 / 24,5; in rubles Секундный 1861,2, by 90,6 before Минутный.
class ComparisonWindowCallsTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void termsAreTypedSavedAndReopened();
    void myMinutesAreMarkedOnTheChartAndInTheTable();
    void cheapestForMyCallsFollowsTheCurrency();
    void theCalculatorsTariffIsComparedToo();
    void hoveringAReplayPointNamesTariffModelAndReplay();
    void replayPointsKeepTheirTariffsColours();
    void sharesFromTheLogChangeTheLinesAndBack();
    void nightWindowTypedPricesMyCallsAgain();
    void exportsCarryMyCallsAndNothingOfTheLog();

private:
    // The example tariffs, copied into the test's folder, opened.
    void openExampleTariffs();
    // The example log opened with Ctrl+L, read in Moscow's time.
    void loadExampleLog();
};

void ComparisonWindowCallsTest::openExampleTariffs() {
    const QString copy = path("tariffs.ini");
    QVERIFY(QFile::copy(kExampleTariffs, copy));
    startWindow({copy});
    QCOMPARE(window().tariffs().size(), std::size_t{4});
}

void ComparisonWindowCallsTest::init() {
    ComparisonTestCase::init();
    WindowSettings settings;
    settings.setCallZone(QStringLiteral("Europe/Moscow"));
}

void ComparisonWindowCallsTest::loadExampleLog() {
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), kExampleLog);
    QTRY_VERIFY_WITH_TIMEOUT(window().myCallsLabel()->isVisible(), 60000);
}

// The Tab order follows the editor's boxes: the night window right after the
// title of «Звонки», each grace interval after its direction's night price;
// what is
// typed there is saved under the keys the command line reads and shown
// again when the file is opened.
void ComparisonWindowCallsTest::termsAreTypedSavedAndReopened() {
    typeTariff(QStringLiteral("Ночной"), kTenPlusTenCents);
    TariffEditor* editor = window().editor();
    // The defaults: night 22:00–08:00, no grace.
    QCOMPARE(editor->clockEdit("NightStart")->text(), QStringLiteral("22:00"));
    QCOMPARE(editor->clockEdit("NightEnd")->text(), QStringLiteral("08:00"));

    QTest::mouseClick(editor->wholeEdit("PackageMegabytes"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor->groupBox(EditorGroup::Calls)->titleButton());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor->clockEdit("NightStart"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2130"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor->clockEdit("NightEnd"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0645"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::mouseClick(editor->numberEdit("InNight"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor->wholeEdit("InGraceSeconds"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::mouseClick(editor->numberEdit("OutNight"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor->wholeEdit("OutGraceSeconds"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    const CallTerms& terms = window().tariffs()[0].terms;
    QCOMPARE(terms.nightStartMinute, 21 * 60 + 30);
    QCOMPARE(terms.nightEndMinute, 6 * 60 + 45);
    QCOMPARE(terms.incomingGraceSeconds, 5u);
    QCOMPARE(terms.outgoingGraceSeconds, 12u);
    QVERIFY(window().isWindowModified());

    const QString file = path("ночь.ini");
    pressWithFileName(QKeySequence::Save, file);
    const QByteArray saved = test::readAll(file);
    for (const char* line :
         {"NightStart=21:30\n", "NightEnd=06:45\n", "InGraceSeconds=5\n", "OutGraceSeconds=12\n"})
        QVERIFY2(saved.contains(line), saved.constData());

    startWindow({file});
    QCOMPARE(window().editor()->clockEdit("NightStart")->text(), QStringLiteral("21:30"));
    QCOMPARE(window().editor()->clockEdit("NightEnd")->text(), QStringLiteral("06:45"));
    QCOMPARE(window().editor()->wholeEdit("InGraceSeconds")->value(), 5);
    QCOMPARE(window().editor()->wholeEdit("OutGraceSeconds")->value(), 12);
    QVERIFY(!window().isWindowModified());
}

void ComparisonWindowCallsTest::myMinutesAreMarkedOnTheChartAndInTheTable() {
    openExampleTariffs();
    CostChart* chart = window().chart();
    LevelsTable* table = window().levelsTable();
    // Without a log none of it shows.
    QVERIFY(chart->myMinutesLine().isEmpty());
    QVERIFY(chart->replayPoints().empty());
    QCOMPARE(table->myCallsRows(), 0);
    QCOMPARE(table->item(0, 0)->text(), QStringLiteral("10"));
    QVERIFY(window().myCallsLabel()->isHidden());
    QVERIFY(!window().sharesFromLogAction()->isEnabled());

    loadExampleLog();
    QVERIFY(!chart->myMinutesLine().isEmpty());
    QCOMPARE(chart->myMinutesLine().size(), 2);
    QCOMPARE(chart->myMinutesLine().at(0).x(), 805.0);
    QCOMPARE(chart->myMinutesLine().at(1).x(), 805.0);
    // The line spans the cost axis.
    const QList<QAbstractAxis*> costAxes = chart->chart()->axes(Qt::Vertical);
    QCOMPARE(costAxes.size(), 1);
    const auto* costAxis = qobject_cast<QValueAxis*>(costAxes[0]);
    QCOMPARE(chart->myMinutesLine().at(0).y(), costAxis->min());
    QCOMPARE(chart->myMinutesLine().at(1).y(), costAxis->max());

    // One point per tariff on the line, in its line's colour, at its replay.
    const double replays[] = {21.7, 20.7, 22.2, 24.5};
    QCOMPARE(chart->replayPoints().size(), std::size_t{4});
    for (std::size_t t = 0; t < 4; ++t) {
        const CostChart::ReplayPoint& point = chart->replayPoints()[t];
        QCOMPARE(point.tariff, t);
        QCOMPARE(point.point.x(), 805.0);
        QVERIFY2(std::abs(point.point.y() - replays[t]) < 0.05,
                 qPrintable(QString::number(point.point.y())));
        QCOMPARE(point.colour, chart->lines()[t].pen.color());
    }

    // The two rows of my minutes come first, the levels after them.
    QCOMPARE(table->myCallsRows(), 2);
    QCOMPARE(table->rowCount(), 102);
    // Each row names and marks its own cheapest: by the model Минутный.
    const QStringList model{"805 модель", "20,0", "20,5", "21,3", "22,5", "Минутный"};
    const QStringList replay{"805 по звонкам", "21,7", "20,7", "22,2", "24,5", "Секундный"};
    for (int column = 0; column < 6; ++column) {
        QCOMPARE(table->item(0, column)->text(), model[column]);
        QCOMPARE(table->item(1, column)->text(), replay[column]);
    }
    QVERIFY(table->item(1, 2)->data(LevelsTable::kCheapestRole).toBool());
    QVERIFY(!table->item(1, 1)->data(LevelsTable::kCheapestRole).toBool());
    QVERIFY(table->item(0, 1)->data(LevelsTable::kCheapestRole).toBool());
    QVERIFY(!table->item(0, 2)->data(LevelsTable::kCheapestRole).toBool());
    QCOMPARE(table->item(2, 0)->text(), QStringLiteral("10"));
    // Their headings are shown whole.
    QVERIFY(table->columnWidth(0) >=
            table->fontMetrics().horizontalAdvance(table->item(1, 0)->text()));
}

void ComparisonWindowCallsTest::cheapestForMyCallsFollowsTheCurrency() {
    openExampleTariffs();
    loadExampleLog();
    QLabel* label = window().myCallsLabel();
    QVERIFY(label->isVisible());
    QCOMPARE(label->text(), QStringLiteral("Для ваших звонков дешевле всего: Секундный — 20,7 "
                                           "USD/мес., на 1,0 USD/мес. дешевле, чем Минутный."));

    press(QKeySequence(Qt::CTRL | Qt::Key_2));
    QCOMPARE(label->text(), QStringLiteral("Для ваших звонков дешевле всего: Секундный — 1861,2 "
                                           "руб./мес., на 90,6 руб./мес. дешевле, чем Минутный."));
    QCOMPARE(window().levelsTable()->item(1, 2)->text(), QStringLiteral("1861,2"));
    QCOMPARE(window().levelsTable()->item(0, 1)->text(), QStringLiteral("1802,3"));
    press(QKeySequence(Qt::CTRL | Qt::Key_1));

    closeCallLog();
    QVERIFY(label->isHidden());
    QVERIFY(window().chart()->myMinutesLine().isEmpty());
    QVERIFY(window().chart()->replayPoints().empty());
    QCOMPARE(window().levelsTable()->rowCount(), 100);
    QVERIFY(!window().sharesFromLogAction()->isEnabled());
}

// The calculator's tariff, read from its settings when the log is loaded:
// as Минутный it costs what Минутный does; without Минутный's fee of 4 it is
// 3,0 a month cheaper than the cheapest (`tariff-report usage` ranks such a
// tariff 17,7 against Секундный's 20,7).
void ComparisonWindowCallsTest::theCalculatorsTariffIsComparedToo() {
    const std::string minuteTariff =
        "Curs_Value=90\r\nInTotal_Value=50\r\nInPoint_Value=60\r\nInDay_Value=0\r\n"
        "InNight_Value=0\r\nInNightProc_Value=10\r\nInFree_Value=0\r\nOutPoint_Value=60\r\n"
        "OutDay_Value=0,05\r\nOutNight_Value=0,03\r\nOutNightProc_Value=10\r\nOutFree_Value=0\r\n";
    test::writeBytes(calculatorFile().toStdString(), "[TForm1]\r\nAb_Value=4\r\n" + minuteTariff);
    openExampleTariffs();
    loadExampleLog();
    QLabel* label = window().myCallsLabel();
    QCOMPARE(label->text(),
             QStringLiteral("Для ваших звонков дешевле всего: Секундный — 20,7 USD/мес., на 1,0 "
                            "USD/мес. дешевле, чем Минутный, и на 1,0 USD/мес. дешевле тарифа "
                            "калькулятора."));

    test::writeBytes(calculatorFile().toStdString(), "[TForm1]\r\nAb_Value=0\r\n" + minuteTariff);
    closeCallLog();
    loadExampleLog();
    QCOMPARE(label->text(),
             QStringLiteral("Для ваших звонков дешевле всего: Секундный — 20,7 USD/мес., на 1,0 "
                            "USD/мес. дешевле, чем Минутный; тариф калькулятора на 3,0 USD/мес. "
                            "дешевле."));
}

void ComparisonWindowCallsTest::hoveringAReplayPointNamesTariffModelAndReplay() {
    openExampleTariffs();
    loadExampleLog();
    showChart();
    CostChart* chart = window().chart();
    const CostChart::ReplayPoint& point = chart->replayPoints()[1];
    // Moved onto it again until the chart has placed its new points.
    const auto hover = [&] {
        QTest::mouseMove(chart->viewport(), QPoint(5, 5));
        QTest::mouseMove(chart->viewport(), chart->viewPosition(point.point));
        return QToolTip::text();
    };
    QTRY_COMPARE(hover(), QStringLiteral("Секундный\nМои звонки: 805 мин/мес.\n"
                                         "Модель: 20,5 USD/мес.\nПо звонкам: 20,7 USD/мес."));
    QTest::mouseMove(chart->viewport(), QPoint(5, 5));
    QTRY_VERIFY(!QToolTip::isVisible());
}

// A tariff that fails loses its point; the others keep their colours, which
// stay their lines'.
void ComparisonWindowCallsTest::replayPointsKeepTheirTariffsColours() {
    openExampleTariffs();
    loadExampleLog();
    CostChart* chart = window().chart();
    std::vector<QColor> colours;
    for (const CostChart::ReplayPoint& point : chart->replayPoints())
        colours.push_back(point.colour);
    QCOMPARE(colours.size(), std::size_t{4});

    // Секундный's outgoing billing unit 0.
    TariffList* list = window().tariffList();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualItemRect(list->item(1)).center());
    NumericEdit* unit = window().editor()->numberEdit("OutPoint");
    unit->setFocus(Qt::TabFocusReason);
    unit->selectAll();
    QTest::keyClick(unit, Qt::Key_0);
    QCOMPARE(chart->lines().size(), std::size_t{3});
    QCOMPARE(chart->replayPoints().size(), std::size_t{3});
    for (std::size_t k = 0; k < 3; ++k) {
        const CostChart::ReplayPoint& point = chart->replayPoints()[k];
        QCOMPARE(point.tariff, chart->lines()[k].tariff);
        QCOMPARE(point.colour, colours[point.tariff]);
        QCOMPARE(point.colour, chart->lines()[k].pen.color());
    }
}

// Минутный at 100 minutes (the table's tenth level), by hand from its
// values (fee 4, outgoing 0,05 by day and 0,03 by night a minute, incoming
// free): typed shares, 50 % incoming and 10 % at night: 4 + 50 × (0,9 ×
// 0,05 + 0,1 × 0,03) = 6,4; the log's, 58 % incoming and 13 % at night:
// 4 + 42 × (0,87 × 0,05 + 0,13 × 0,03) = 5,9908, shown 6,0.
void ComparisonWindowCallsTest::sharesFromTheLogChangeTheLinesAndBack() {
    openExampleTariffs();
    LevelsTable* table = window().levelsTable();
    QCOMPARE(table->item(9, 0)->text(), QStringLiteral("100"));
    QCOMPARE(table->item(9, 1)->text(), QStringLiteral("6,4"));
    TariffEditor* editor = window().editor();
    QLabel* incomingFromLog = editor->logShareLabel("InTotal");
    QVERIFY(incomingFromLog != nullptr);
    QVERIFY(incomingFromLog->isHidden());
    QVERIFY(editor->logShareLabel("Curs") == nullptr);

    loadExampleLog();
    QAction* fromLog = window().sharesFromLogAction();
    QVERIFY(fromLog->isEnabled());
    QVERIFY(fromLog->isChecked());
    QCOMPARE(table->item(2 + 9, 0)->text(), QStringLiteral("100"));
    QCOMPARE(table->item(2 + 9, 1)->text(), QStringLiteral("6,0"));
    // The chart's line follows: 100 minutes is its tenth step of 0–1000.
    const QList<QPointF>* line = &window().chart()->lines()[0].points;
    QCOMPARE(line->at(10).x(), 100.0);
    QVERIFY(std::abs(line->at(10).y() - 5.9908) < 1e-6);
    // The editor keeps the typed share and shows the log's beside it.
    QCOMPARE(editor->numberEdit("InTotal")->text(), QStringLiteral("50"));
    QVERIFY(incomingFromLog->isVisible());
    QCOMPARE(incomingFromLog->text(), QStringLiteral("из журнала: 58 %"));
    QCOMPARE(editor->logShareLabel("InNightProc")->text(), QStringLiteral("из журнала: 13 %"));

    press(fromLog->shortcut());
    QVERIFY(!fromLog->isChecked());
    QCOMPARE(table->item(2 + 9, 1)->text(), QStringLiteral("6,4"));
    QVERIFY(std::abs(line->at(10).y() - 6.4) < 1e-6);
    QVERIFY(!window().isWindowModified());

    press(fromLog->shortcut());
    QVERIFY(fromLog->isChecked());
    QCOMPARE(table->item(2 + 9, 1)->text(), QStringLiteral("6,0"));
}

// Минутный's night typed as 23:00–07:00: the command line on the example
// tariffs with those two keys added to Минутный prints its night shares 10 %
// and 9 %, model 20,3 and replay 22,0, and Секундный 1,3 cheaper.
void ComparisonWindowCallsTest::nightWindowTypedPricesMyCallsAgain() {
    openExampleTariffs();
    loadExampleLog();
    TariffEditor* editor = window().editor();
    QCOMPARE(editor->nameEdit()->text(), QStringLiteral("Минутный"));
    QTest::mouseClick(editor->wholeEdit("PackageMegabytes"), Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), editor->clockEdit("NightStart"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2300"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("0700"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);

    QCOMPARE(editor->logShareLabel("InNightProc")->text(), QStringLiteral("из журнала: 10 %"));
    QCOMPARE(editor->logShareLabel("OutNightProc")->text(), QStringLiteral("из журнала: 9 %"));
    LevelsTable* table = window().levelsTable();
    QCOMPARE(table->item(0, 1)->text(), QStringLiteral("20,3"));
    QCOMPARE(table->item(1, 1)->text(), QStringLiteral("22,0"));
    QCOMPARE(window().myCallsLabel()->text(),
             QStringLiteral("Для ваших звонков дешевле всего: Секундный — 20,7 USD/мес., на 1,3 "
                            "USD/мес. дешевле, чем Минутный."));
    QVERIFY(window().isWindowModified());
}

// The CSV gets the table's two rows of my minutes and the panel's summary,
// the chart files the marker of my minutes (its legend entry); no number or
// name from the log goes into either. With the shares from the log (on once
// a log is loaded) the CSV names each tariff's, as `tariff-report usage
// --format csv` prints them: incoming 58 % for all, night incoming 13, 10,
// 10, 19 and outgoing 13, 9, 6, 25, grace 0. Closing the log takes them out
// again.
void ComparisonWindowCallsTest::exportsCarryMyCallsAndNothingOfTheLog() {
    openExampleTariffs();
    loadExampleLog();
    QVERIFY(window().sharesFromLogAction()->isChecked());
    const QString csv = path("mine.csv");
    const QString svg = path("mine.svg");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), svg);

    QStringList records = QString::fromUtf8(test::readAll(csv)).split(QStringLiteral("\r\n"));
    QCOMPARE(records.size(), 3 + 5 + 100 + 6 + 1); // the last one empty, after the final CR LF
    QCOMPARE(records[0],
             QStringLiteral("minutes,Минутный,Секундный,Полминутный,Ночной,cheapest,currency"));
    QCOMPARE(records[1], QStringLiteral("805 модель,\"20,0\",\"20,5\",\"21,3\",\"22,5\",,usd"));
    QCOMPARE(records[2],
             QStringLiteral("805 по звонкам,\"21,7\",\"20,7\",\"22,2\",\"24,5\",Секундный,usd"));
    QCOMPARE(records.mid(3, 5), QStringList({QStringLiteral("incomingShare,58,58,58,58,,"),
                                             QStringLiteral("nightShareIncoming,13,10,10,19,,"),
                                             QStringLiteral("nightShareOutgoing,13,9,6,25,,"),
                                             QStringLiteral("graceShareIncoming,0,0,0,0,,"),
                                             QStringLiteral("graceShareOutgoing,0,0,0,0,,")}));
    QVERIFY(records[8].startsWith(QStringLiteral("10,")));
    const QStringList withLogShares = records.mid(8, 100);

    // The typed shares: no shares named, and other costs at the levels.
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_J));
    QVERIFY(!window().sharesFromLogAction()->isChecked());
    // Written anew: replacing a file is asked, elsewhere.
    QVERIFY(QFile::remove(csv));
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);
    records = QString::fromUtf8(test::readAll(csv)).split(QStringLiteral("\r\n"));
    QCOMPARE(records.size(), 3 + 100 + 6 + 1);
    QVERIFY(records[3].startsWith(QStringLiteral("10,")));
    QVERIFY(records.mid(3, 100) != withLogShares);
    QCOMPARE(records.mid(103),
             QStringList({QString(),
                          QStringLiteral("\"Период: 2026-09-01 — 2026-11-30, 91 дн. (2,99 мес.)\""),
                          QStringLiteral("\"Входящие: звонков 193, 464,1 мин/мес.\""),
                          QStringLiteral("\"Исходящие: звонков 177, 341,2 мин/мес.\""),
                          QStringLiteral("Доля входящих: 58 %"),
                          QStringLiteral("\"Пропущено: 35 пропущенных, 10 отклонённых, 27 нулевой "
                                         "длительности\""),
                          QString()}));
    const QByteArray picture = test::readAll(svg);
    QVERIFY(picture.contains("Мои звонки"));
    // The log's numbers and contacts, such as its first call's.
    for (const QByteArray& exported : {test::readAll(csv), picture})
        for (const char* fromLog : {"+7900", "79000000010", "Офис", "Костя"})
            QVERIFY2(!exported.contains(fromLog), fromLog);

    closeCallLog();
    QVERIFY(QFile::remove(csv) && QFile::remove(svg));
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_E), svg);
    QVERIFY(test::readAll(csv).startsWith("minutes,Минутный,Секундный,Полминутный,Ночной,cheapest,"
                                          "currency\r\n10,"));
    QVERIFY(!test::readAll(csv).contains("Период"));
    QVERIFY(!test::readAll(svg).contains("Мои звонки"));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowCallsTest; });
}

#include "comparison_window_calls_test.moc"
