// A call log read only up to a break, and the exports of a window holding
// a log: the panel «Мои звонки» says in words where reading stopped, and no
// export takes the place of the log or of the comparison's file.

#include "app/compare/calls_panel.h"
#include "app/compare/comparison_window.h"
#include "app/compare/window_settings.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/support/qt_files.h"
#include "tests/window/form_driver.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

#include <filesystem>
#include <string>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);

// Two calls, then a '<' where a name belongs: a break at line 4. In UTC:
// two days, 2 / 30.436875 = 0.07 months; 1 incoming minute is 15.2 a
// month, 2 outgoing ones 30.4; 60 of 180 seconds incoming is 33 %.
constexpr const char* kBrokenLog =
    "<calls>\n"
    "<call date=\"1788242400000\" duration=\"120\" type=\"2\"/>\n"
    "<call date=\"1788328800000\" duration=\"60\" type=\"1\"/>\n"
    "<call date=\"1788415200000\" duration=\"60\" type=\"2\" contact_name=\"<\"/>\n"
    "<call date=\"1788501600000\" duration=\"60\" type=\"2\"/>\n"
    "</calls>\n";

const QStringList kBrokenLogTexts = {
    QStringLiteral("Период: 2026-09-01 — 2026-09-02, 2 дн. (0,07 мес.)"),
    QStringLiteral("Входящие: звонков 1, 15,2 мин/мес."),
    QStringLiteral("Исходящие: звонков 1, 30,4 мин/мес."),
    QStringLiteral("Доля входящих: 33 %"),
    QStringLiteral("Пропущено: 1 нечитаемая запись"),
    QStringLiteral(
        "Журнал прочитан не весь: чтение остановилось на строке 4, звонки после неё не учтены.")};

constexpr const char* kCsvLog = "Date,Duration,Type\n2026-09-01 06:00:00Z,120,outgoing\n";

} // namespace

class ComparisonDamagedLogTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void aLogReadInPartSaysSoInThePanel_data();
    void aLogReadInPartSaysSoInThePanel();
    void noExportReplacesTheLogOrTheComparison();
    void aStartInYear32768IsOnlyUnreadable();

private:
    // Ctrl+L, the path given to the file dialog; no message may come.
    void openLog(const QString& path);
};

void ComparisonDamagedLogTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("UTC"));
    }
    QVERIFY(
        test::writeAll(path("cmp.ini"), test::readAll(kExamples + QStringLiteral("/tariffs.ini"))));
    startWindow({path("cmp.ini")});
}

void ComparisonDamagedLogTest::openLog(const QString& log) {
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), log);
    // A panel already shows the log before: the read is over when the
    // progress bar is gone.
    QTRY_VERIFY_WITH_TIMEOUT(panelShown() && !progress()->isVisible(), 60000);
}

void ComparisonDamagedLogTest::aLogReadInPartSaysSoInThePanel_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::newRow("800x600") << 800 << 600;
    QTest::newRow("1366x768") << 1366 << 768;
}

// The lines as `tariff-report usage` prints them, the last one whole on
// the screen however narrow the panel.
void ComparisonDamagedLogTest::aLogReadInPartSaysSoInThePanel() {
    QFETCH(int, width);
    QFETCH(int, height);
    window().resize(width, height);
    QVERIFY(test::writeAll(path("broken.xml"), kBrokenLog));
    openLog(path("broken.xml"));
    QCOMPARE(panel()->texts(), kBrokenLogTexts);
    const auto* summary = panel()->findChild<QLabel*>(QStringLiteral("CallsSummary"));
    QVERIFY(summary != nullptr);
    QTRY_VERIFY(summary->isVisible());
    QTRY_VERIFY(summary->height() >= summary->heightForWidth(summary->width()));

    // A log read to its end has no such line.
    QVERIFY(test::writeAll(path("whole.csv"), kCsvLog));
    openLog(path("whole.csv"));
    QTRY_COMPARE(panel()->texts().size(), 5);
    QVERIFY(panel()->texts().last().startsWith(QStringLiteral("Пропущено")));
}

// The log and the comparison's file through a link: refused with a message
// before any question, the files as they were; another name is written.
void ComparisonDamagedLogTest::noExportReplacesTheLogOrTheComparison() {
    QVERIFY(test::writeAll(path("calls.csv"), kCsvLog));
    openLog(path("calls.csv"));
    std::filesystem::create_symlink("cmp.ini", path("cmp.png").toStdString());
    const QByteArray comparison = test::readAll(path("cmp.ini"));
    const struct {
        QKeySequence key;
        QString file;
        QString refusal;
    } cases[] = {
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), path("calls.csv"),
         QStringLiteral("Экспорт не записан: «calls.csv» — журнал звонков. Выберите другое имя.")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), path("calls"),
         QStringLiteral("Экспорт не записан: «calls.csv» — журнал звонков. Выберите другое имя.")},
        {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E), path("cmp.png"),
         QStringLiteral("Экспорт не записан: «cmp.png» — файл сравнения. Выберите другое имя.")},
    };
    for (const auto& c : cases) {
        bool dialogShown = false;
        const ModalLog log = pressWithFileNameLogged(c.key, c.file, &dialogShown);
        QVERIFY(dialogShown);
        QCOMPARE(log.texts, QStringList{c.refusal});
    }
    QCOMPARE(test::readAll(path("calls.csv")), QByteArray(kCsvLog));
    QCOMPARE(test::readAll(path("cmp.ini")), comparison);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), path("table.csv"));
    QVERIFY(test::readAll(path("table.csv")).startsWith("minutes,"));
}

// Ctrl+L on such a log crashed the window (and lost its unsaved tariffs):
// now one unreadable entry, and the period is the call's day.
void ComparisonDamagedLogTest::aStartInYear32768IsOnlyUnreadable() {
    typeTariff(QStringLiteral("Свой"), kTwentyCents);
    QVERIFY(test::writeAll(
        path("far.xml"), "<calls>\n<call date=\"971890963200000\" duration=\"60\" type=\"2\"/>\n"
                         "<call date=\"1788242400000\" duration=\"120\" type=\"2\"/>\n</calls>\n"));
    openLog(path("far.xml"));
    QCOMPARE(panel()->texts().first(),
             QStringLiteral("Период: 2026-09-01 — 2026-09-01, 1 дн. (0,03 мес.)"));
    QCOMPARE(panel()->texts().last(), QStringLiteral("Пропущено: 1 нечитаемая запись"));
    QVERIFY(window().isWindowModified());
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonDamagedLogTest; });
}

#include "comparison_window_damaged_log_test.moc"
