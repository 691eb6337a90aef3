// «По месяцам» in the comparison window on docs/examples (plans.ini, whose
// tariffs have plan terms, calls.xml, sms.xml) read in Moscow's time: the
// logs opened together by the dialog and by a drop, each told by its
// content; every text of the month table, the months won and the yearly
// saving equal what `tariff-report usage --format json` gives for the same
// files (the program is run); a fee typed into the editor and the billing
// day set in the view price the months again as the command line does with
// the file saved and --billing-day; nothing of the window is cut or covered
// at 800×600 and 1366×768.

#include "app/compare/calls_panel.h"
#include "app/compare/comparison_window.h"
#include "app/compare/months_chart.h"
#include "app/compare/months_view.h"
#include "app/compare/pane_pair.h"
#include "app/compare/tariff_editor.h"
#include "app/compare/window_settings.h"
#include "core/call_log/call_log_texts.h"
#include "gui/file_dialog.h"
#include "gui/numeric_edit.h"
#include "gui/separators.h"
#include "tests/compare_window/comparison_test_case.h"
#include "tests/compare_window/layout_faults.h"

#include <QAction>
#include <QApplication>
#include <QDropEvent>
#include <QFile>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMimeData>
#include <QProcess>
#include <QProgressBar>
#include <QSpinBox>
#include <QTabBar>
#include <QTableWidget>
#include <QtTest>

namespace tariff {

namespace {

const QString kExamples = QStringLiteral(TARIFF_EXAMPLES_DIR);
constexpr int kReadWaitMs = 60000;

} // namespace

class ComparisonWindowMonthsTest : public ComparisonTestCase {
    Q_OBJECT

private slots:
    void init();
    void theMonthsAreTheCommandLines_data();
    void theMonthsAreTheCommandLines();
    void droppedLogsAreReadTogether();
    void anSmsBackupJoinsTheCallsLoaded();
    void freeNumbersAddedLaterAreFoundInTheCalls();
    void aTypedFeeAndPackagePriceTheMonthsAgain();
    void theBillingDayIsSetAndKept();
    void tariffsWithoutPlanTermsHaveNoMonths();
    void aPeriodWithoutAWholeMonthSaysSo();
    void aBillIsRefused();
    void exportsCarryTheMonths();

private:
    // plans.ini copied into the test's folder and opened.
    void openPlans();
    // calls.xml and sms.xml chosen together in the dialog of Ctrl+L.
    void openBothLogs();
    MonthsView* view() { return window().findChild<MonthsView*>(); }
    QTabBar* lowerTabs() { return window().findChild<QTabBar*>(QStringLiteral("LowerTabs")); }
    // The tab of «По месяцам» offered.
    bool monthsOffered() { return lowerTabs()->isVisible(); }
    QAction* monthsKey() { return window().findChild<QAction*>(QStringLiteral("MonthsViewShown")); }
    // Ctrl+M: «По месяцам» comes into view.
    void showMonths();
    // tariff-report usage --format json on the files, in Moscow's time.
    QJsonObject reportJson(const QStringList& files, const char* currency,
                           const QStringList& options = {});
    // Every text of the view against the report's.
    void checkAgainst(const QJsonObject& report, const char* currency);

    QString m_plans;
};

void ComparisonWindowMonthsTest::init() {
    ComparisonTestCase::init();
    {
        WindowSettings settings;
        settings.setCallZone(QStringLiteral("Europe/Moscow"));
    }
    m_plans = path("plans.ini");
    QVERIFY(QFile::copy(kExamples + QStringLiteral("/plans.ini"), m_plans));
    QVERIFY(QFile::setPermissions(m_plans, QFile::ReadOwner | QFile::WriteOwner));
}

void ComparisonWindowMonthsTest::openPlans() {
    startWindow({m_plans});
    QCOMPARE(window().tariffs().size(), std::size_t{6});
}

void ComparisonWindowMonthsTest::openBothLogs() {
    FileDialog::instance().setNextFileNames(
        {kExamples + QStringLiteral("/calls.xml"), kExamples + QStringLiteral("/sms.xml")});
    press(QKeySequence(Qt::CTRL | Qt::Key_L));
    QTRY_VERIFY_WITH_TIMEOUT(monthsOffered(), kReadWaitMs);
}

void ComparisonWindowMonthsTest::showMonths() {
    QVERIFY(monthsKey()->isEnabled());
    press(QKeySequence(Qt::CTRL | Qt::Key_M));
    QTRY_VERIFY(view()->isVisible());
    QVERIFY(monthsKey()->isChecked());
    QCOMPARE(lowerTabs()->currentIndex(), 1);
}

QJsonObject ComparisonWindowMonthsTest::reportJson(const QStringList& files, const char* currency,
                                                   const QStringList& options) {
    QProcess report;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(folder().path()));
    report.setProcessEnvironment(environment);
    const QString separator(QLatin1Char(separatorsFromEnvironment().decimal));
    report.start(QStringLiteral(TARIFF_REPORT_PROGRAM),
                 QStringList{QStringLiteral("usage"), QStringLiteral("--format"),
                             QStringLiteral("json"), QStringLiteral("--zone"),
                             QStringLiteral("Europe/Moscow"), QStringLiteral("--separator"),
                             separator, QStringLiteral("--currency"),
                             QString::fromLatin1(currency)} +
                     options + files);
    if (!report.waitForFinished(60000)) {
        report.kill();
        report.waitForFinished();
        return {};
    }
    return QJsonDocument::fromJson(report.readAllStandardOutput()).object();
}

// The table: a row per month, its days, each tariff's cost in the currency
// as the JSON writes it, "*" after the month's cheapest alone; the line of
// the months won and the saving's ends against the next best.
void ComparisonWindowMonthsTest::checkAgainst(const QJsonObject& report, const char* currency) {
    const QJsonArray months = report.value(QStringLiteral("billingMonths")).toArray();
    QVERIFY(!months.isEmpty());
    QTableWidget* table = view()->table();
    QCOMPARE(table->rowCount(), months.size() + 1); // and the mean
    const QString key = QString::fromLatin1(currency);
    for (int m = 0; m < months.size(); ++m) {
        const QJsonObject month = months[m].toObject();
        QCOMPARE(table->item(m, 0)->text(), month.value(QStringLiteral("from")).toString() +
                                                QStringLiteral(" — ") +
                                                month.value(QStringLiteral("to")).toString());
        const QJsonObject costs = month.value(QStringLiteral("costs")).toObject();
        QCOMPARE(table->columnCount(), costs.size() + 1);
        for (int c = 1; c < table->columnCount(); ++c) {
            const QString name = table->horizontalHeaderItem(c)->text();
            QVERIFY2(costs.contains(name), qPrintable(name));
            const bool cheapest = month.value(QStringLiteral("cheapest")).toString() == name;
            const QString expected = costs.value(name).toObject().value(key).toString() +
                                     (cheapest ? QStringLiteral(" *") : QString());
            QCOMPARE(table->item(m, c)->text(), expected);
            QCOMPARE(table->item(m, c)->data(MonthsView::kCheapestRole).toBool(), cheapest);
        }
    }
    const QJsonObject won = report.value(QStringLiteral("cheapestInMonths")).toObject();
    const QString wonLine = QStringLiteral("Дешевле всего в %1 из %2 месяцев: %3")
                                .arg(won.value(QStringLiteral("months")).toInt())
                                .arg(won.value(QStringLiteral("of")).toInt())
                                .arg(won.value(QStringLiteral("name")).toString());
    QCOMPARE(view()->wonLabel()->text(), wonLine);
    // Beside the sentence under the chart, the same line.
    QLabel* beside = window().findChild<QLabel*>(QStringLiteral("MonthsWonLine"));
    QCOMPARE(beside->text(), wonLine);
    const QJsonObject saving = report.value(QStringLiteral("yearlySaving")).toObject();
    const QString savingText = view()->savingLabel()->text();
    QVERIFY2(savingText.contains(QStringLiteral(": от %1 до %2 ")
                                     .arg(saving.value(QStringLiteral("min")).toString(),
                                          saving.value(QStringLiteral("max")).toString())),
             qPrintable(savingText));
    // The chart: a line per tariff, a point per month.
    const auto& lines = view()->chart()->lines();
    QCOMPARE(lines.size(), static_cast<std::size_t>(table->columnCount() - 1));
    for (const MonthsChart::Line& line : lines)
        QCOMPARE(line.costs.size(), static_cast<std::size_t>(months.size()));
}

void ComparisonWindowMonthsTest::theMonthsAreTheCommandLines_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("rubles");
    QTest::newRow("800x600, dollars") << QSize(800, 600) << false;
    QTest::newRow("800x600, rubles") << QSize(800, 600) << true;
    QTest::newRow("1366x768, rubles") << QSize(1366, 768) << true;
}

// Opened with the dialog's multi-selection; the panel names both files and
// counts the SMS; the view and the line beside the sentence say what the
// command line says, and at either size nothing is cut or covered, with the
// levels or the months in view.
void ComparisonWindowMonthsTest::theMonthsAreTheCommandLines() {
    QFETCH(QSize, size);
    QFETCH(bool, rubles);
    openPlans();
    window().resize(size);
    QTRY_COMPARE(window().size(), size);
    if (rubles)
        press(QKeySequence(Qt::CTRL | Qt::Key_2));
    openBothLogs();
    QVERIFY(window().findChild<QLabel*>(QStringLiteral("MonthsWonLine"))->isVisible());
    QCOMPARE(panel()->filesText(),
             QStringLiteral("Журнал звонков: calls.xml; резервная копия SMS: sms.xml"));
    QStringList faults = layoutFaults(window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    showMonths();
    const char* currency = rubles ? "rub" : "usd";
    checkAgainst(reportJson({kExamples + QStringLiteral("/calls.xml"),
                             kExamples + QStringLiteral("/sms.xml"), m_plans},
                            currency),
                 currency);
    faults = layoutFaults(window());
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QLatin1Char('\n'))));
    // Back to the levels by the same key.
    press(QKeySequence(Qt::CTRL | Qt::Key_M));
    QTRY_VERIFY(!view()->isVisible());
    QVERIFY(!monthsKey()->isChecked());
}

// Both files dropped at once, the SMS backup first: told by their content,
// read together, the same months as the command line's.
void ComparisonWindowMonthsTest::droppedLogsAreReadTogether() {
    openPlans();
    QVERIFY(dropFiles(
        {kExamples + QStringLiteral("/sms.xml"), kExamples + QStringLiteral("/calls.xml")}));
    QTRY_VERIFY_WITH_TIMEOUT(monthsOffered(), kReadWaitMs);
    QVERIFY(panel()->texts().join(QLatin1Char('\n')).contains(QStringLiteral("SMS: отправлено")));
    QCOMPARE(panel()->filesText(),
             QStringLiteral("Журнал звонков: calls.xml; резервная копия SMS: sms.xml"));
    showMonths();
    checkAgainst(reportJson({kExamples + QStringLiteral("/calls.xml"),
                             kExamples + QStringLiteral("/sms.xml"), m_plans},
                            "usd"),
                 "usd");
}

// An SMS backup opened alone: without calls it is refused, naming the
// file; opened after the call log, it joins it, and both are priced.
void ComparisonWindowMonthsTest::anSmsBackupJoinsTheCallsLoaded() {
    openPlans();
    const QString sms = kExamples + QStringLiteral("/sms.xml");
    bool shown = false;
    const ModalLog refused = whileModal(
        [&] {
            FileDialog::instance().setNextFileNames({sms});
            press(QKeySequence(Qt::CTRL | Qt::Key_L));
            QTRY_VERIFY_WITH_TIMEOUT(shown, kReadWaitMs);
        },
        [&](QWidget*) {
            shown = true;
            return false;
        });
    QCOMPARE(refused.texts.size(), 1);
    QVERIFY2(refused.texts.front().contains(sms), qPrintable(refused.texts.front()));
    QVERIFY(panel() == nullptr || !panelShown());

    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), kExamples + QStringLiteral("/calls.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(monthsOffered(), kReadWaitMs);
    QCOMPARE(panel()->filesText(), QStringLiteral("Журнал звонков: calls.xml"));
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), sms);
    QTRY_COMPARE_WITH_TIMEOUT(
        panel()->filesText(),
        QStringLiteral("Журнал звонков: calls.xml; резервная копия SMS: sms.xml"), kReadWaitMs);
    showMonths();
    checkAgainst(reportJson({kExamples + QStringLiteral("/calls.xml"), sms, m_plans}, "usd"),
                 "usd");
}

// The logs read before any tariff: the tariffs added from plans.ini bring
// free numbers («Свои бесплатно»), and the calls are read again to find
// them, so that its months are the command line's.
void ComparisonWindowMonthsTest::freeNumbersAddedLaterAreFoundInTheCalls() {
    startWindow();
    FileDialog::instance().setNextFileNames(
        {kExamples + QStringLiteral("/calls.xml"), kExamples + QStringLiteral("/sms.xml")});
    press(QKeySequence(Qt::CTRL | Qt::Key_L));
    QTRY_VERIFY_WITH_TIMEOUT(panel() != nullptr && panelShown(), kReadWaitMs);
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_I), m_plans);
    QTRY_VERIFY_WITH_TIMEOUT(monthsOffered(), kReadWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(!progress()->isVisible(), kReadWaitMs);
    showMonths();
    checkAgainst(reportJson({kExamples + QStringLiteral("/calls.xml"),
                             kExamples + QStringLiteral("/sms.xml"), m_plans},
                            "usd"),
                 "usd");
}

// «Поминутный»'s monthly fee and «Пакет 500»'s minutes in the package typed
// over (their fields, keys and all): the months are priced again, as the
// command line prices the file the window saves.
void ComparisonWindowMonthsTest::aTypedFeeAndPackagePriceTheMonthsAgain() {
    openPlans();
    press(QKeySequence(Qt::CTRL | Qt::Key_2));
    openBothLogs();
    showMonths();
    int column = -1;
    QTableWidget* table = view()->table();
    for (int c = 1; c < table->columnCount(); ++c)
        if (table->horizontalHeaderItem(c)->text() == QStringLiteral("Поминутный"))
            column = c;
    QVERIFY(column > 0);
    const QString before = table->item(0, column)->text();
    window().tariffList()->setCurrentRow(4);
    QCOMPARE(window().tariffs()[4].name, std::string("Поминутный"));
    NumericEdit* fee = window().editor()->numberEdit("Ab");
    QTest::mouseClick(fee, Qt::LeftButton);
    QTest::keyClick(fee, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(fee, QStringLiteral("250"));
    QTest::keyClick(fee, Qt::Key_Tab);
    QTRY_VERIFY(table->item(0, column)->text() != before);
    const QString packageBefore = table->item(1, 1)->text();
    QCOMPARE(table->horizontalHeaderItem(1)->text(), QStringLiteral("Пакет 500"));
    window().tariffList()->setCurrentRow(0);
    QSpinBox* minutes = window().editor()->wholeEdit("OutPackageMinutes");
    QTest::mouseClick(minutes, Qt::LeftButton);
    QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(minutes, QStringLiteral("100"));
    QTest::keyClick(minutes, Qt::Key_Tab);
    QTRY_VERIFY(table->item(1, 1)->text() != packageBefore);
    press(QKeySequence(Qt::CTRL | Qt::Key_S));
    QTRY_VERIFY(!window().isWindowModified());
    checkAgainst(reportJson({kExamples + QStringLiteral("/calls.xml"),
                             kExamples + QStringLiteral("/sms.xml"), m_plans},
                            "rub"),
                 "rub");
}

// The day typed into the view's box: the months start on the 15th, as
// --billing-day 15 has them; the setting keeps the day for the next window,
// and 0 («как в тарифах») gives it back to the tariffs.
void ComparisonWindowMonthsTest::theBillingDayIsSetAndKept() {
    openPlans();
    openBothLogs();
    showMonths();
    QSpinBox* day = view()->dayBox();
    QCOMPARE(day->value(), 0);
    QTest::mouseClick(day, Qt::LeftButton);
    QTest::keyClick(day, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(day, QStringLiteral("15"));
    QTest::keyClick(day, Qt::Key_Return);
    QTRY_COMPARE(view()->table()->item(0, 0)->text().left(10), QStringLiteral("2026-09-15"));
    const QStringList files{kExamples + QStringLiteral("/calls.xml"),
                            kExamples + QStringLiteral("/sms.xml"), m_plans};
    checkAgainst(reportJson(files, "usd", {QStringLiteral("--billing-day"), QStringLiteral("15")}),
                 "usd");
    QCOMPARE(WindowSettings().billingDay(), std::optional<unsigned>(15));

    startWindow({m_plans});
    openBothLogs();
    showMonths();
    QCOMPARE(view()->dayBox()->value(), 15);
    checkAgainst(reportJson(files, "usd", {QStringLiteral("--billing-day"), QStringLiteral("15")}),
                 "usd");
    QTest::mouseClick(view()->dayBox(), Qt::LeftButton);
    QTest::keyClick(view()->dayBox(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(view()->dayBox(), QStringLiteral("0"));
    QTest::keyClick(view()->dayBox(), Qt::Key_Return);
    QTRY_COMPARE(view()->table()->item(0, 0)->text().left(10), QStringLiteral("2026-09-01"));
    QCOMPARE(WindowSettings().billingDay(), std::nullopt);
    checkAgainst(reportJson(files, "usd"), "usd");
}

// The calculator's kind of tariffs: no months, no tab, no line, the key off.
void ComparisonWindowMonthsTest::tariffsWithoutPlanTermsHaveNoMonths() {
    startWindow({kExamples + QStringLiteral("/tariffs.ini")});
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), kExamples + QStringLiteral("/calls.xml"));
    QTRY_VERIFY_WITH_TIMEOUT(window().myCallsLabel()->isVisible(), kReadWaitMs);
    QVERIFY(!monthsOffered());
    QVERIFY(!window().findChild<QLabel*>(QStringLiteral("MonthsWonLine"))->isVisible());
    QVERIFY(!monthsKey()->isEnabled());
}

// Ten days of calls: no whole billing month, the plan tariffs' error as the
// command line gives it, in the view and beside the sentence.
void ComparisonWindowMonthsTest::aPeriodWithoutAWholeMonthSaysSo() {
    const QString log = path("ten-days.xml");
    QFile file(log);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version='1.0' encoding='UTF-8' standalone='yes' ?>\n<calls>\n"
               "<call number=\"+79001234567\" duration=\"120\" date=\"1788242400000\" "
               "type=\"2\" />\n"
               "<call number=\"+79001234567\" duration=\"60\" date=\"1789106400000\" "
               "type=\"1\" />\n</calls>\n");
    file.close();
    openPlans();
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::Key_L), log);
    QTRY_VERIFY_WITH_TIMEOUT(monthsOffered(), kReadWaitMs);
    const QJsonObject report = reportJson({log, m_plans}, "usd");
    QVERIFY(report.value(QStringLiteral("billingMonths")).toArray().isEmpty());
    QVERIFY(report.value(QStringLiteral("cheapestInMonths")).isNull());
    QCOMPARE(window().findChild<QLabel*>(QStringLiteral("MonthsWonLine"))->text(),
             QStringLiteral("в периоде нет ни одного целого расчётного месяца."));
    showMonths();
    QCOMPARE(view()->table()->rowCount(), 0);
    QCOMPARE(view()->headingLabel()->text(),
             QStringLiteral("Расчётные месяцы с 1-го числа: в периоде нет ни одного целого "
                            "расчётного месяца."));
    QVERIFY(!view()->savingLabel()->isVisible());
}

// A bill given with the logs: the reader's message naming the file, and the
// logs loaded before stay.
void ComparisonWindowMonthsTest::aBillIsRefused() {
    openPlans();
    openBothLogs();
    const QString bill = kExamples + QStringLiteral("/bill.csv");
    bool boxShown = false;
    const ModalLog log = whileModal(
        [&] {
            FileDialog::instance().setNextFileNames(
                {bill, kExamples + QStringLiteral("/calls.xml")});
            press(QKeySequence(Qt::CTRL | Qt::Key_L));
            // The read ends on its thread; its error comes after.
            QTRY_VERIFY_WITH_TIMEOUT(boxShown, kReadWaitMs);
        },
        [&](QWidget*) {
            boxShown = true;
            return false; // logged and closed as any box
        });
    QCOMPARE(log.texts.size(), 1);
    QVERIFY2(log.texts.front().contains(
                 QString::fromUtf8(call_log_text::kBill.data(), call_log_text::kBill.size())),
             qPrintable(log.texts.front()));
    QVERIFY(log.texts.front().contains(bill));
    QVERIFY(monthsOffered());
    QVERIFY(panel()->texts().join(QLatin1Char('\n')).contains(QStringLiteral("SMS: отправлено")));
}

// With «По месяцам» in front the CSV export is the command line's usage CSV
// for the same files, byte for byte (the tariffs, then a row per tariff per
// month); the PDF prints the months' table and its verdict in the command
// line's words, and neither carries a number from the log.
void ComparisonWindowMonthsTest::exportsCarryTheMonths() {
    openPlans();
    openBothLogs();
    showMonths();
    const QString csv = path("months.csv");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C), csv);
    QFile written(csv);
    QVERIFY(written.open(QIODevice::ReadOnly));
    const QByteArray bytes = written.readAll();
    const QString separator(QLatin1Char(separatorsFromEnvironment().decimal));
    const QStringList files{kExamples + QStringLiteral("/calls.xml"),
                            kExamples + QStringLiteral("/sms.xml"), m_plans};
    const std::optional<QByteArray> expected = programOutput(
        QStringLiteral(TARIFF_REPORT_PROGRAM),
        QStringList{QStringLiteral("usage"), QStringLiteral("--format"), QStringLiteral("csv"),
                    QStringLiteral("--zone"), QStringLiteral("Europe/Moscow"),
                    QStringLiteral("--separator"), separator} +
            files);
    QVERIFY(expected.has_value());
    QCOMPARE(bytes, *expected);
    QVERIFY(bytes.contains("2026-09-01"));
    QVERIFY(!bytes.contains("+7") && !bytes.contains("7900"));

    const QString pdf = path("months.pdf");
    pressWithFileName(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P), pdf);
    const std::optional<QByteArray> text = programOutput(
        QStringLiteral(TARIFF_PDFTOTEXT), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    QVERIFY(text.has_value());
    const QString printed = QString::fromUtf8(*text).simplified();
    const std::optional<QByteArray> report = programOutput(
        QStringLiteral(TARIFF_REPORT_PROGRAM),
        QStringList{QStringLiteral("usage"), QStringLiteral("--zone"),
                    QStringLiteral("Europe/Moscow"), QStringLiteral("--separator"), separator} +
            files);
    QVERIFY(report.has_value());
    int verdicts = 0;
    for (const QString& line : QString::fromUtf8(*report).split(QLatin1Char('\n'))) {
        if (line.startsWith(QStringLiteral("Расчётные месяцы с")) ||
            line.startsWith(QStringLiteral("Самый дешёвый в среднем")) ||
            line.startsWith(QStringLiteral("Экономия за год"))) {
            ++verdicts;
            QVERIFY2(printed.contains(line.simplified()), qPrintable(line));
        }
    }
    QCOMPARE(verdicts, 3);
    QVERIFY(!printed.contains(QStringLiteral("7900")));
}

} // namespace tariff

int main(int argc, char** argv) {
    return tariff::runFormTests(argc, argv, [] { return new tariff::ComparisonWindowMonthsTest; });
}

#include "comparison_window_months_test.moc"
