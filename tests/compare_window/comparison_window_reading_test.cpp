// A big call log read in the comparison window: a million calls read while
// the window answers, and a read cancelled by the progress's button or Esc,
// which leaves the comparison as it was.

#include "app/compare/call_log_loader.h"
#include "app/compare/calls_panel.h"
#include "app/compare/comparison_window.h"
#include "app/compare/cost_chart.h"
#include "app/compare/hour_chart.h"
#include "app/compare/window_settings.h"
#include "gui/file_dialog.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/million_calls.h"
#include "tests/support/temp_folder.h"
#include "tests/window/form_driver.h"

#include <QApplication>
#include <QBarSet>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include <string>
#include <utility>
#include <vector>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

// A million calls take some seconds on a loaded machine; the wait is no
// measure of them.
constexpr int kReadWaitMs = 180000;

// test::writeMillionCalls's figures as the window shows them.
constexpr double kMillionIncoming = 18262.1; // minutes a month, at one hour
constexpr double kMillionOutgoing = 9131.1;

const QStringList kMillionTexts = {
    QStringLiteral("Период: 2026-09-01 — 2029-05-27, 1000 дн. (32,85 мес.)"),
    QStringLiteral("Входящие: звонков 500000, 18262,1 мин/мес."),
    QStringLiteral("Исходящие: звонков 500000, 9131,1 мин/мес."),
    QStringLiteral("Доля входящих: 67 %"), QStringLiteral("Пропущено: нет")};

// `tariff-report usage --zone Europe/Moscow` on docs/examples/calls.xml, as
// the panel shows its first lines.
const QString kExampleIncoming = QStringLiteral("Входящие: звонков 193, 464,1 мин/мес.");

using HourSpans = std::vector<std::pair<double, double>>;

} // namespace

class ComparisonReadingTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void aMillionCallsAreReadWhileTheWindowAnswers();
    void aCancelledReadLeavesTheComparison_data();
    void aCancelledReadLeavesTheComparison();
    void aMissingLogIsNamedInAMessage();
    void aZoneChosenDuringAReadPlacesItsCalls_data();
    void aZoneChosenDuringAReadPlacesItsCalls();

private:
    QPushButton* cancelButton() {
        return window().findChild<QPushButton*>(QStringLiteral("CancelCallLog"));
    }
    // The hours of the day whose bars are not empty.
    std::vector<int> talkHours();
};

std::vector<int> ComparisonReadingTest::talkHours() {
    const HourChart* hours = panel()->hourChart();
    std::vector<int> talk;
    for (int hour = 0; hour < 24; ++hour)
        if (hours->incoming()->at(hour) + hours->outgoing()->at(hour) > 0)
            talk.push_back(hour);
    return talk;
}

// The example tariffs, the calls placed in Moscow, as --zone Europe/Moscow.
void ComparisonReadingTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
}

// A timer of the window's thread ticks while the progress bar shows, and a
// key typed then moves the tariff list's choice at once: neither could
// happen if the read held the event loop. Once read, the panel shows the
// million calls and the night of the tariff chosen during the read.
void ComparisonReadingTest::aMillionCallsAreReadWhileTheWindowAnswers() {
    const QString big = path("million.xml");
    test::writeMillionCalls(big.toStdString());
    QCOMPARE(window().tariffList()->currentRow(), 0);

    int ticksWhileReading = 0;
    int rowAfterKey = -1;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (!progress()->isVisible())
            return;
        ++ticksWhileReading;
        if (rowAfterKey < 0) {
            QTest::keyClick(window().tariffList(), Qt::Key_Down);
            rowAfterKey = window().tariffList()->currentRow();
        }
    });
    timer.start();
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), big);
    QTRY_VERIFY_WITH_TIMEOUT(panelShown(), kReadWaitMs);
    timer.stop();

    QVERIFY(ticksWhileReading > 0);
    QCOMPARE(rowAfterKey, 1);
    QVERIFY(!progress()->isVisible());
    QCOMPARE(panel()->texts(), kMillionTexts);
    QVERIFY(window().myCallsLabel()->isVisible());
    // «Секундный», chosen during the read, has its night 23:00–07:00.
    QCOMPARE(panel()->hourChart()->shadedHours(), (HourSpans{{23, 24}, {0, 7}}));
    // All talk at 09 in Moscow.
    QCOMPARE(talkHours(), std::vector<int>{9});
    QCOMPARE(panel()->hourChart()->incoming()->at(9), kMillionIncoming);
    QCOMPARE(panel()->hourChart()->outgoing()->at(9), kMillionOutgoing);
    QVERIFY(!window().isWindowModified());
}

void ComparisonReadingTest::aCancelledReadLeavesTheComparison_data() {
    QTest::addColumn<bool>("byKey");
    QTest::addColumn<bool>("logBefore");
    QTest::newRow("the button clicked") << false << false;
    QTest::newRow("Esc") << true << false;
    QTest::newRow("Esc, the example log loaded before") << true << true;
    QTest::newRow("the button clicked, the example log loaded before") << false << true;
}

// Cancelled while the bar moves: the bar goes, the comparison, its modified
// mark, the panel (or its absence) and the last log kept in the settings are
// as before, and no message comes, not even once the stopped read's thread
// ends (the next read waits for it). A log opened after that reads as usual.
void ComparisonReadingTest::aCancelledReadLeavesTheComparison() {
    QFETCH(bool, byKey);
    QFETCH(bool, logBefore);
    const QString example = kExamples + QStringLiteral("/calls.xml");
    if (logBefore) {
        pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), example);
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(), kReadWaitMs);
    }
    const QString big = path("million.xml");
    test::writeMillionCalls(big.toStdString());
    const std::vector<NamedTariff> before = window().tariffs();
    const QString lastLogBefore = WindowSettings().lastCallLog();

    // What the loader hands the window: only the example log may come.
    QStringList loaded;
    const CallLogLoader* loader = window().findChild<CallLogLoader*>();
    connect(loader, &CallLogLoader::loaded, this,
            [&](const std::shared_ptr<const LoadedLogs>& logs, const CallZone*) {
                for (const std::string& path : logs->paths())
                    loaded << QString::fromStdString(path);
            });

    bool cancelled = false;
    QTimer timer;
    timer.setInterval(1);
    connect(&timer, &QTimer::timeout, this, [&] {
        if (cancelled || !progress()->isVisible() || progress()->value() == 0)
            return;
        cancelled = true;
        if (byKey)
            QTest::keyClick(QApplication::focusWidget() != nullptr ? QApplication::focusWidget()
                                                                   : &window(),
                            Qt::Key_Escape);
        else
            QTest::mouseClick(cancelButton(), Qt::LeftButton);
    });

    const ModalLog log = whileModal([&] {
        timer.start();
        FileDialog::instance().setNextFileName(big);
        press(QKeySequence(Qt::CTRL | Qt::Key_L));
        QVERIFY(progress()->isVisible());
        QTRY_VERIFY_WITH_TIMEOUT(cancelled, kReadWaitMs);
        timer.stop();
        QVERIFY(!progress()->isVisible());
        QVERIFY(!cancelButton()->isVisible());
        // Dropped, not left to end on its own: nothing of it can come.
        QVERIFY(!loader->reading());

        QCOMPARE(window().tariffs().size(), before.size());
        for (std::size_t i = 0; i < before.size(); ++i)
            QCOMPARE(window().tariffs()[i].name, before[i].name);
        QVERIFY(!window().isWindowModified());
        QCOMPARE(WindowSettings().lastCallLog(), lastLogBefore);
        QCOMPARE(panelShown(), logBefore);
        QCOMPARE(window().myCallsLabel()->isVisible(), logBefore);
        QCOMPARE(!window().chart()->myMinutesLine().isEmpty(), logBefore);
        if (logBefore)
            QCOMPARE(panel()->texts().at(1), kExampleIncoming);

        // The next read, of the example log, after the stopped one.
        FileDialog::instance().setNextFileName(example);
        press(QKeySequence(Qt::CTRL | Qt::Key_L));
        QTRY_VERIFY_WITH_TIMEOUT(!progress()->isVisible(), kReadWaitMs);
    });
    QCOMPARE(log.texts, QStringList());
    QCOMPARE(loaded, QStringList{example});
    QVERIFY(panelShown());
    QCOMPARE(panel()->texts().at(1), kExampleIncoming);
    QCOMPARE(WindowSettings().lastCallLog(), example);
}

// What `tariff-compare --calls FILE` does with a file that is not there: a
// message naming it and why, as for a missing tariff file; the comparison
// stays as it was.
void ComparisonReadingTest::aMissingLogIsNamedInAMessage() {
    const QString missing = path("нет.xml");
    const ModalLog log = whileModal([&] {
        window().openCallLog(missing);
        QTRY_VERIFY_WITH_TIMEOUT(!progress()->isVisible(), kReadWaitMs);
    });
    QCOMPARE(log.texts,
             QStringList{QStringLiteral("File not found: ") + missing + QLatin1Char('.')});
    QVERIFY(!panelShown());
    QCOMPARE(window().tariffs().size(), std::size_t{4});
    QVERIFY(!window().isWindowModified());
    QCOMPARE(WindowSettings().lastCallLog(), QString());
}

void ComparisonReadingTest::aZoneChosenDuringAReadPlacesItsCalls_data() {
    QTest::addColumn<bool>("logBefore");
    QTest::newRow("no log before") << false;
    QTest::newRow("the example log loaded before") << true;
}

// UTC chosen while the million calls are read, in Moscow's time: the calls
// shown are that log's, at 06 UTC, whenever the read ends (during the
// dialog or after it), and the log loaded before is replaced as usual.
void ComparisonReadingTest::aZoneChosenDuringAReadPlacesItsCalls() {
    QFETCH(bool, logBefore);
    if (logBefore) {
        pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L),
                          kExamples + QStringLiteral("/calls.xml"));
        QTRY_VERIFY_WITH_TIMEOUT(panelShown(), kReadWaitMs);
    }
    const QString big = path("million.xml");
    test::writeMillionCalls(big.toStdString());
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), big);
    QCOMPARE(chooseCallZone(QStringLiteral("UTC")).texts, QStringList());
    QTRY_VERIFY_WITH_TIMEOUT(!progress()->isVisible() && panelShown(), kReadWaitMs);
    QCOMPARE(panel()->texts(), kMillionTexts);
    QCOMPARE(talkHours(), std::vector<int>{6});
    QCOMPARE(panel()->hourChart()->incoming()->at(6), kMillionIncoming);
    QCOMPARE(WindowSettings().callZone(), QStringLiteral("UTC"));
    QCOMPARE(WindowSettings().lastCallLog(), big);
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonReadingTest; });
}

#include "comparison_window_reading_test.moc"
