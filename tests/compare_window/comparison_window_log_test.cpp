// My calls in the comparison window: a call log opened with Ctrl+L, the
// panel «Мои звонки» in the figures `tariff-report usage` prints for the same
// files, a file that is no call log, closing the log, a long read that
// leaves the window answering, and nothing of the log kept in the settings.

#include "app/compare/calls_panel.h"
#include "app/compare/comparison_window.h"
#include "app/compare/hour_chart.h"
#include "app/compare/tariff_list.h"
#include "app/compare/window_settings.h"
#include "gui/file_dialog.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QComboBox>
#include <QDropEvent>
#include <QFile>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QProgressBar>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTimer>
#include <QUrl>
#include <QtTest>

#include <string>
#include <utility>
#include <vector>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

// `tariff-report usage --zone Europe/Moscow docs/examples/calls.xml
// docs/examples/tariffs.ini`, whose lines the panel shows (the skipped ones
// counted as the panel words them), with the Russian decimal comma the tests'
// window uses.
const QStringList kExampleTexts = {
    QStringLiteral("Период: 2026-09-01 — 2026-11-30, 91 дн. (2,99 мес.)"),
    QStringLiteral("Входящие: звонков 193, 464,1 мин/мес."),
    QStringLiteral("Исходящие: звонков 177, 341,2 мин/мес."), QStringLiteral("Доля входящих: 58 %"),
    QStringLiteral("Пропущено: 35 пропущенных, 10 отклонённых, 27 нулевой длительности")};

using HourSpans = std::vector<std::pair<double, double>>;

} // namespace

class ComparisonLogTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void theExampleLogFillsThePanel();
    void theHourLegendNamesEachPartOnceAndWhole_data();
    void theHourLegendNamesEachPartOnceAndWhole();
    void aFileThatIsNoCallLogLeavesEverything();
    void closingTheLogHidesThePanel();
    void anotherZoneReadsTheLogAgain();
    void aDroppedFileOpensAsACallLog();
    void theWindowAnswersWhileALongLogIsRead();
    void theSettingsKeepNothingOfTheLog();

private:
    // Ctrl+L, the path given to the file dialog; no message may come.
    void openLog(const QString& path);
    // File > Закрыть журнал, by the mouse and the menu's key.
    QStringList monthRows();
};

// Each test's window places the calls in Moscow, as --zone Europe/Moscow.
void ComparisonLogTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
}

void ComparisonLogTest::openLog(const QString& path) {
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), path);
    QTRY_VERIFY_WITH_TIMEOUT(panelShown(), 60000);
    QVERIFY(!progress()->isVisible());
}

QStringList ComparisonLogTest::monthRows() {
    QStringList rows;
    const QTableWidget* table = panel()->monthsTable();
    for (int row = 0; row < table->rowCount(); ++row)
        rows << QStringLiteral("%1 %2 %3")
                    .arg(table->item(row, 0)->text(), table->item(row, 1)->text(),
                         table->item(row, 2)->text());
    return rows;
}

void ComparisonLogTest::theExampleLogFillsThePanel() {
    QVERIFY(!panelShown());
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QCOMPARE(panel()->texts(), kExampleTexts);
    QCOMPARE(monthRows(), QStringList({QStringLiteral("2026-09 467,9 339,4"),
                                       QStringLiteral("2026-10 285,9 391,0"),
                                       QStringLiteral("2026-11 633,7 289,9")}));
    // The hour chart's bars, stacked: 00, 15 and 02 of the printed table.
    const HourChart* hours = panel()->hourChart();
    QCOMPARE(hours->incoming()->at(0), 22.6);
    QCOMPARE(hours->outgoing()->at(0), 0.4);
    QCOMPARE(hours->incoming()->at(15), 70.4);
    QCOMPARE(hours->outgoing()->at(15), 51.3);
    QCOMPARE(hours->incoming()->at(2) + hours->outgoing()->at(2), 0.0);
    // Loading the log changes nothing the comparison's file holds.
    QVERIFY(!window().isWindowModified());

    // The first tariff has the default night, 22:00–08:00; «Секундный»
    // its own, 23:00–07:00: choosing it in the list moves the shade.
    QCOMPARE(window().tariffList()->currentRow(), 0);
    QCOMPARE(hours->shadedHours(), (HourSpans{{22, 24}, {0, 8}}));
    press(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_L));
    QTest::keyClick(window().tariffList(), Qt::Key_Down);
    QCOMPARE(window().tariffs()[1].name, std::string("Секундный"));
    QCOMPARE(hours->shadedHours(), (HourSpans{{23, 24}, {0, 7}}));
}

void ComparisonLogTest::theHourLegendNamesEachPartOnceAndWhole_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("800x600") << 800 << 600;
    QTest::newRow("1366x768") << 1366 << 768;
}

// The example tariffs' nights cross midnight, shaded as two bands: the
// legend names the night once, and every name it has is drawn whole.
void ComparisonLogTest::theHourLegendNamesEachPartOnceAndWhole() {
    QFETCH(int, width);
    QFETCH(int, height);
    window().resize(width, height);
    openLog(kExamples + QStringLiteral("/calls.xml"));
    const HourChart* hours = panel()->hourChart();
    QCOMPARE(hours->shadedHours(), (HourSpans{{22, 24}, {0, 8}}));
    const QStringList expected = {QStringLiteral("Ночь тарифа"), QStringLiteral("Входящие"),
                                  QStringLiteral("Исходящие")};
    QCOMPARE(legendNames(*hours), expected);
    QStringList sorted = expected;
    sorted.sort();
    QTRY_COMPARE(drawnLegendTexts(*hours), sorted);

    // Another tariff's night, still across midnight: still one entry.
    QTest::keyClick(window().tariffList(), Qt::Key_Down);
    QCOMPARE(hours->shadedHours(), (HourSpans{{23, 24}, {0, 7}}));
    QCOMPARE(legendNames(*hours), expected);
}

// An error naming the file and the line; the tariffs, the modified mark and
// the log loaded before stay as they were.
void ComparisonLogTest::aFileThatIsNoCallLogLeavesEverything() {
    typeTariff(QStringLiteral("Свой"), kTwentyCents);
    QVERIFY(window().isWindowModified());
    const std::vector<NamedTariff> before = window().tariffs();
    openLog(kExamples + QStringLiteral("/calls.xml"));

    const QString broken = path("broken.xml");
    test::writeBytes(broken.toStdString(), "<contacts/>\n");
    FileDialog::instance().setNextFileName(broken);
    const ModalLog log = whileModal([&] {
        press(QKeySequence(Qt::CTRL | Qt::Key_L));
        QTRY_VERIFY(!progress()->isVisible());
    });
    QCOMPARE(log.texts, QStringList{QStringLiteral("строка 1: это не журнал звонков: ") + broken +
                                    QLatin1Char('.')});
    QCOMPARE(window().tariffs().size(), before.size());
    for (std::size_t i = 0; i < before.size(); ++i)
        QCOMPARE(window().tariffs()[i].name, before[i].name);
    QVERIFY(window().isWindowModified());
    QVERIFY(panelShown());
    QCOMPARE(panel()->texts(), kExampleTexts);
}

void ComparisonLogTest::closingTheLogHidesThePanel() {
    openLog(kExamples + QStringLiteral("/calls.xml"));
    closeCallLog();
    QTRY_VERIFY(!panelShown());
    QVERIFY(!window().isWindowModified());
    // And a log opens again after.
    openLog(kExamples + QStringLiteral("/calls.xml"));
    QCOMPARE(panel()->texts(), kExampleTexts);
}

// «Вид → Часовой пояс…», «UTC» typed: the hours are UTC's, as `tariff-report
// usage --zone UTC` prints them, and the zone is kept.
void ComparisonLogTest::anotherZoneReadsTheLogAgain() {
    openLog(kExamples + QStringLiteral("/calls.xml"));
    const HourChart* hours = panel()->hourChart();
    QCOMPARE(hours->incoming()->at(15), 70.4);

    const ModalLog log = chooseCallZone(QStringLiteral("UTC"));
    QCOMPARE(log.texts, QStringList());
    QTRY_COMPARE(hours->incoming()->at(12), 70.4);
    QCOMPARE(hours->outgoing()->at(12), 51.3);
    QCOMPARE(hours->incoming()->at(21), 22.6);
    QCOMPARE(monthRows(), QStringList({QStringLiteral("2026-09 488,4 339,4"),
                                       QStringLiteral("2026-10 267,1 391,0"),
                                       QStringLiteral("2026-11 631,9 289,9")}));
    QCOMPARE(WindowSettings().callZone(), QStringLiteral("UTC"));
}

// The window's own drag and drop handlers, given one local file.
void ComparisonLogTest::aDroppedFileOpensAsACallLog() {
    QVERIFY(dropFiles({kExamples + QStringLiteral("/calls.xml")}));
    QTRY_VERIFY(panelShown());
    QCOMPARE(panel()->texts(), kExampleTexts);
}

// 200,000 calls: a timer of the window's thread ticks while the progress
// bar shows, which it could not if the read held the event loop.
void ComparisonLogTest::theWindowAnswersWhileALongLogIsRead() {
    constexpr int kCalls = 200000;
    std::string xml = "<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls>\n";
    xml.reserve(static_cast<std::size_t>(kCalls) * 90);
    const long long start = 1788242400000; // 2026-09-01T06:00:00Z
    for (int i = 0; i < kCalls; ++i)
        xml += "  <call number=\"+7900" + std::to_string(1000000 + i % 5000) +
               "\" duration=\"60\" date=\"" + std::to_string(start + 600000LL * i) + "\" type=\"" +
               (i % 2 == 0 ? "1" : "2") + "\" />\n";
    xml += "</calls>\n";
    const QString big = path("big.xml");
    test::writeBytes(big.toStdString(), xml);

    int ticksWhileReading = 0;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (progress()->isVisible())
            ++ticksWhileReading;
    });
    timer.start();
    openLog(big);
    timer.stop();
    QVERIFY(ticksWhileReading > 0);
    QCOMPARE(panel()->texts().at(1), QStringLiteral("Входящие: звонков 100000, 2189,7 мин/мес."));
}

// Only the log's path may be kept: no number and no name from it.
void ComparisonLogTest::theSettingsKeepNothingOfTheLog() {
    const QString calls = kExamples + QStringLiteral("/calls.xml");
    openLog(calls);
    closeCallLog();
    QTRY_VERIFY(!panelShown());
    window().close();
    const QString settings = QString::fromStdString(test::readBytes(settingsFile().toStdString()));
    QVERIFY(settings.contains(calls));

    const QString log = QString::fromStdString(test::readBytes(calls.toStdString()));
    const QRegularExpression attribute(QStringLiteral("(number|contact_name)=\"([^\"]+)\""));
    int checked = 0;
    for (auto match = attribute.globalMatch(log); match.hasNext(); ++checked) {
        QString value = match.next().captured(2);
        value.remove(QLatin1Char('+'));
        QVERIFY2(!settings.contains(value), qPrintable(value));
    }
    QVERIFY(checked > 400);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonLogTest; });
}

#include "comparison_window_log_test.moc"
